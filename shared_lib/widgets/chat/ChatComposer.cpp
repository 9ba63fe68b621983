/*
 * Builds the composer: an optional strip of quick-reply buttons in a frameless scroll area with
 * both scroll bars hidden, then a row holding the photo button, the growing text field and the
 * send button. Every control only emits a signal. A chip sends its own text, the send button and
 * the field's Enter send the field's text, and the photo button asks for a photo. All of it is
 * restyled from the theme now and on every theme change. setBusy disables the buttons and chips,
 * but the field stays enabled, so its submission checks m_busy when it fires.
 */
#include "shared_lib/widgets/chat/ChatComposer.h"

#include "platform/ui/UiTheme.h"
#include "shared_lib/widgets/chat/ChatComposerField.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisq::shared {

namespace {
// Fixed height of the quick-reply scroll area, which shows no scroll bar in either direction.
constexpr int kRepliesHeight = 36;
constexpr int kReplyGap = 6;
constexpr int kRowGap = 8;
// The round buttons take the field's one-line height, so with a single line of text all three
// controls have the same height.
constexpr int kButtonSize = ChatComposerField::kOneLineHeight;
constexpr double kFieldFontSize = 14;
constexpr double kReplyFontSize = 12.5;
// The send, photo and busy marks are text glyphs; setBusy swaps the send glyph for the busy one
// and back.
const QString kSendGlyph = QStringLiteral("\u27A4");
const QString kPhotoGlyph = QStringLiteral("\u25A3");
const QString kBusyGlyph = QStringLiteral("\u2026");
} // namespace

ChatComposer::ChatComposer(const ChatStrings &strings, const QStringList &quickReplies,
                           QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // The top margin and the spacing are both kRowGap. The reply strip, when present, sits one gap
    // below the top and one gap above the input row; without it, the input row is one gap down.
    column->setContentsMargins(0, kRowGap, 0, 0);
    column->setSpacing(kRowGap);
    // With no quick replies no strip is built and m_replies stays empty, so setBusy and applyStyle
    // loop over nothing.
    if (!quickReplies.isEmpty()) {
        auto *strip = new QWidget(this);
        auto *row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(kReplyGap);
        for (const QString &reply : quickReplies) {
            auto *chip = new QPushButton(reply, strip);
            chip->setCursor(Qt::PointingHandCursor);
            // The reply is captured by value, so each chip keeps sending its own text.
            connect(chip, &QPushButton::clicked, this,
                    [this, reply] { Q_EMIT sendQuickReply(reply); });
            row->addWidget(chip);
            m_replies.append(chip);
        }
        // The trailing stretch packs the chips to the left at their natural width when they need
        // less than the strip's width.
        row->addStretch();
        auto *scroller = new QScrollArea(this);
        scroller->setWidget(strip);
        // The strip is resized with the viewport, which gives the stretch the leftover width.
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFixedHeight(kRepliesHeight);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(scroller);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(kRowGap);
    m_photo = new QToolButton(this);
    m_photo->setText(kPhotoGlyph);
    m_photo->setToolTip(strings.attachPhoto);
    m_photo->setAccessibleName(strings.attachPhoto);
    m_photo->setFixedSize(kButtonSize, kButtonSize);
    connect(m_photo, &QToolButton::clicked, this, &ChatComposer::pickPhoto);
    m_field = new ChatComposerField(kMaxLength, this);
    m_field->setPlaceholderText(strings.inputHint);
    connect(m_field, &ChatComposerField::submitted, this, [this] {
        // The field is never disabled while busy, so Enter is dropped here instead.
        if (!m_busy)
            Q_EMIT sendText(m_field->text());
    });
    m_send = new QToolButton(this);
    m_send->setText(kSendGlyph);
    m_send->setToolTip(strings.sendLabel);
    m_send->setAccessibleName(strings.sendLabel);
    m_send->setFixedSize(kButtonSize, kButtonSize);
    // No busy check is needed here: setBusy disables this button.
    connect(m_send, &QToolButton::clicked, this, [this] { Q_EMIT sendText(m_field->text()); });
    // The buttons stay on the field's last line as it grows.
    row->addWidget(m_photo, 0, Qt::AlignBottom);
    row->addWidget(m_field, 1);
    row->addWidget(m_send, 0, Qt::AlignBottom);
    column->addLayout(row);
    applyStyle();
    // The theme connection uses this widget as context, so it ends when the composer is destroyed.
    connect(ui::UiTheme::instance(), &ui::UiTheme::changed, this, &ChatComposer::applyStyle);
}

void ChatComposer::setBusy(bool busy)
{
    m_busy = busy;
    m_photo->setEnabled(!busy);
    m_send->setEnabled(!busy);
    m_send->setText(busy ? kBusyGlyph : kSendGlyph);
    for (QPushButton *chip : std::as_const(m_replies))
        chip->setEnabled(!busy);
}

void ChatComposer::applyStyle()
{
    const ui::UiStyle &style = ui::UiTheme::style();
    // Colours go into the style sheets as #AARRGGBB, keeping their alpha.
    const auto hex = [](const QColor &c) { return c.name(QColor::HexArgb); };
    m_field->setFont(ui::UiTheme::bodyFont(kFieldFontSize));
    m_field->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 18px; padding: 0 6px; }")
            .arg(hex(style.surface), hex(style.onSurface), hex(style.outline)));
    // One template serves both round buttons: primary colours for send, surface colours for photo.
    // A disabled button draws its glyph in the outline colour.
    const QString round =
        QStringLiteral("QToolButton { background: %1; color: %2; border: none;"
                       " border-radius: 18px; } QToolButton:disabled { color: %3; }");
    m_send->setStyleSheet(round.arg(hex(style.primary), hex(style.onPrimary), hex(style.outline)));
    m_photo->setStyleSheet(round.arg(hex(style.surface), hex(style.onSurface), hex(style.outline)));
    for (QPushButton *chip : std::as_const(m_replies)) {
        // Chips use the smaller reply size at weight 500.
        chip->setFont(ui::UiTheme::bodyFont(kReplyFontSize, 500));
        chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2;"
                                           " border: 1px solid %3; border-radius: 15px;"
                                           " padding: 5px 12px; }")
                                .arg(hex(style.surface), hex(style.onSurface), hex(style.outline)));
    }
}

} // namespace brisq::shared

/*
 * Builds the card for one tour step: an icon disc, a title, a rich-text body, progress dots and a
 * footer of buttons. The style's centred flag picks one of two layouts. In the centred layout the
 * dots sit above the footer; in the other they sit inside it. The card forwards its buttons'
 * clicks as skipClicked and nextClicked. Label colours are set at construction and again on every
 * palette or style change.
 */
#include "apps/pro/tour/CoachMarkCard.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/tour/TourTexts.h"
#include "apps/pro/tour/CoachButton.h"
#include "apps/pro/tour/CoachProgressDots.h"
#include "apps/pro/widgets/common/LabelText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brisq::app {

namespace {

// The step's icon in a disc of its soft colour.
class IconDisc : public QWidget {
public:
    IconDisc(const st::CoachCardStyle &style, const CoachMarkStep &step, QWidget *parent)
        : QWidget(parent)
        , m_style(style)
        , m_icon(step.icon)
        , m_accent(step.accent)
        , m_soft(step.soft)
    {
        setObjectName(QStringLiteral("coachIconDisc"));
        setFixedSize(style.disc, style.disc);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto &c = AppThemeColors::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c.*m_soft);
        p.drawEllipse(QRectF(rect()));
        // The icon is centred in the disc: a 40 px disc with a 20 px icon insets each side by 10.
        const double inset = (m_style.disc - m_style.icon) / 2.0;
        m_icon.paint(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset), c.*m_accent);
    }

private:
    // Held by reference, so the style passed in must outlive the disc.
    const st::CoachCardStyle &m_style;
    Glyph m_icon;
    // These are pointers to members, not colours. Each paint reads them from the current theme, so
    // the disc follows a theme switch without being rebuilt.
    QColor AppThemeColors::*m_accent;
    QColor AppThemeColors::*m_soft;
};

// Makes a word-wrapping label that only shows text: NoTextInteraction turns off selection and link
// activation.
QLabel *wrappedLabel(const QString &name, const QFont &font, Qt::Alignment alignment,
                     QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

CoachMarkCard::CoachMarkCard(const st::CoachCardStyle &style, const CoachMarkStep &step,
                             int index, int count, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_step(step)
    , m_last(index >= count - 1)
{
    setObjectName(QStringLiteral("coachMarkCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.padding, style.padding, style.padding, style.padding);
    column->setSpacing(0);

    // Centred cards stack the text under the disc. Left-aligned cards centre it vertically, so a
    // short title sits level with the disc beside it.
    const Qt::Alignment textAlignment =
        style.centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter;
    m_title = wrappedLabel(QStringLiteral("coachTitle"), style.title.font(), textAlignment, this);
    m_title->setText(step.title);
    m_body = wrappedLabel(QStringLiteral("coachBody"), style.body.font(), textAlignment, this);
    m_body->setTextFormat(Qt::RichText);
    // The body is passed through paragraphHtml to get the style's line height, which is why the
    // label uses rich text.
    m_body->setText(paragraphHtml(step.body, m_body->font(), style.bodyLineHeight));
    auto *disc = new IconDisc(style, step, this);

    if (style.centred) {
        column->addWidget(disc, 0, Qt::AlignHCenter);
        column->addSpacing(style.titleGap);
        column->addWidget(m_title);
        // Half the title gap separates the title from the body.
        column->addSpacing(style.titleGap / 2);
        column->addWidget(m_body);
        column->addSpacing(style.footerGap);
        auto *dots = new CoachProgressDots(count, index, this);
        column->addWidget(dots, 0, Qt::AlignHCenter);
        column->addSpacing(style.footerGap);
    } else {
        auto *head = new QHBoxLayout;
        head->setSpacing(style.titleGap);
        head->addWidget(disc);
        head->addWidget(m_title, 1);
        column->addLayout(head);
        column->addSpacing(style.titleGap);
        column->addWidget(m_body);
        column->addSpacing(style.footerGap);
    }
    // The footer comes last in both layouts. applyColors must run after both labels exist, because
    // it sets their text colours.
    column->addWidget(makeFooter(index, count));
    applyColors();
}

// The last step (index >= count - 1, which includes any count of 0 or less) gets no skip button,
// and its primary button reads gotItLabel. Every other step gets skip, then next.
QWidget *CoachMarkCard::makeFooter(int index, int count)
{
    const auto &s = st::coachMark;
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With stretch 1 the dots take the free width, pushing the buttons to the right edge.
    if (!m_style.centred)
        row->addWidget(new CoachProgressDots(count, index, footer), 1, Qt::AlignVCenter);
    if (!m_last) {
        auto *skip = new CoachButton(CoachButton::Kind::Skip, common::skipLabel(), footer);
        skip->setObjectName(QStringLiteral("coachSkip"));
        connect(skip, &QAbstractButton::clicked, this, &CoachMarkCard::skipClicked);
        row->addWidget(skip);
        row->addSpacing(s.skipGap);
    }
    // Here the stretch falls between skip and next, so skip stays left and next goes right.
    if (m_style.centred)
        row->addStretch(1);
    const QString primaryText = m_last ? tourtext::gotItLabel() : common::nextLabel();
    auto *next = new CoachButton(CoachButton::Kind::Primary, primaryText, footer);
    next->setObjectName(QStringLiteral("coachNext"));
    connect(next, &QAbstractButton::clicked, this, &CoachMarkCard::nextClicked);
    row->addWidget(next);
    return footer;
}

void CoachMarkCard::applyColors()
{
    const auto &c = AppThemeColors::of(this);
    setLabelTextColor(m_title, c.textPrimary);
    // The body's faded text, made opaque over the card's surface.
    const double a = m_style.bodyOpacity;
    // For example, with bodyOpacity 0.6, a text channel of 0 over a surface channel of 1 gives 0 ×
    // 0.6 + 1 × 0.4 = 0.4.
    const QColor body = QColor::fromRgbF(
        float(c.textPrimary.redF() * a + c.surface.redF() * (1 - a)),
        float(c.textPrimary.greenF() * a + c.surface.greenF() * (1 - a)),
        float(c.textPrimary.blueF() * a + c.surface.blueF() * (1 - a)));
    setLabelTextColor(m_body, body);
}

void CoachMarkCard::changeEvent(QEvent *event)
{
    // A theme switch re-applies the palette: the labels take the new text colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColors();
    QWidget::changeEvent(event);
}

} // namespace brisq::app

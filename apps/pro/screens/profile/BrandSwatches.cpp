/*
 * Provides the painted pieces of the brand colour editor and sideStrip, which lays widgets in a
 * fixed-height, horizontally scrolling row. ColourSwatch is a round colour button that can show a
 * selection ring and check. AccentCard shows a theme's day and night accents, and AmbianceCard
 * shows a small page in an ambiance's colours. ColourRow combines a current swatch, the vivid
 * palette, a wheel that opens the full picker and a contrast warning, and sends every choice as
 * chosen(). Each setter only stores its state and calls update(); the owner feeds that state back
 * after the form changes.
 */
#include "apps/pro/screens/profile/BrandSwatches.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/FullColorPickerSheet.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"
#include "apps/pro/widgets/duruvav/KitStyle.h"
#include "shared_lib/profile/BrandChoice.h"
#include "shared_lib/theme/AccessiblePalette.h"
#include "shared_lib/theme/AppFonts.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

constexpr char32_t kNightGlyph = 0xE51C; // "dark_mode"
const st::BrandColoursStyle &s = st::brandColours;

// Draws the kit check icon as an s.check square centred on the given point.
void paintCheck(QPainter &p, const QPointF &centre, const QColor &colour)
{
    const double half = s.check / 2.0;
    paintKitIcon(p, KitIcon::Check, QRectF(centre - QPointF(half, half), QSizeF(s.check, s.check)),
                 colour);
}

} // namespace

// The items are reparented into the inner row. The fixed height and the hidden vertical scroll bar
// leave only horizontal scrolling.
QScrollArea *sideStrip(const QList<QWidget *> &items, int height, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(height);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(s.cardGap);
    for (QWidget *item : items)
        layout->addWidget(item, 0, Qt::AlignTop);
    // The trailing stretch keeps a short list packed to the left instead of spread across the
    // strip.
    layout->addStretch(1);
    scroll->setWidget(row);
    return scroll;
}

ColourSwatch::ColourSwatch(const QColor &colour, int size, QWidget *parent)
    : QAbstractButton(parent)
    , m_colour(colour)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    // The tooltip is the constructor's colour in upper-case hex, such as "#1A2B3C", and is set
    // only here.
    setToolTip(colour.name(QColor::HexRgb).toUpper());
}

void ColourSwatch::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ColourSwatch::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of();
    // The 2-pixel inset leaves room for the selection ring's wider pen around the circle.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(m_selected ? QPen(c.textPrimary, s.selectedRing) : QPen(c.border, 1));
    p.setBrush(m_colour);
    p.drawEllipse(box);
    if (m_selected)
        paintCheck(p, box.center(), shared::onBrandColor(m_colour));
}

AccentCard::AccentCard(const shared::BrandAccent &accent, const QString &label, QWidget *parent)
    : QAbstractButton(parent)
    , m_accent(accent)
{
    setText(label);
    setFixedSize(s.accentCardWidth, s.accentCardHeight);
    setCursor(Qt::PointingHandCursor);
}

void AccentCard::setApplied(bool applied)
{
    m_applied = applied;
    update();
}

void AccentCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(m_applied ? QPen(m_accent.accent, 1.5) : QPen(c.border, 1));
    // An applied card takes the theme's own accent for its border, label and check, with a wash of
    // that accent at alpha s.appliedWash as its fill.
    p.setBrush(m_applied ? kit::withAlpha(m_accent.accent, s.appliedWash) : c.surface);
    p.drawRoundedRect(box, s.cardRadius, s.cardRadius);
    const double top = s.cardPadding;
    const QRectF day(s.cardPadding, top, s.dot, s.dot);
    // The night dot sits one dot width plus 4 pixels to the right of the day dot.
    const QRectF night = day.translated(s.dot + 4, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(m_accent.accent);
    p.drawEllipse(day);
    p.setBrush(m_accent.darkAccent);
    p.drawEllipse(night);
    // The night glyph is centred on the night dot, in the colour onBrandColor picks for the dark
    // accent.
    Glyph::fontGlyph(shared::AppFonts::kIcons, kNightGlyph)
        .paint(p, QRectF(night.center() - QPointF(s.nightIcon / 2.0, s.nightIcon / 2.0),
                         QSizeF(s.nightIcon, s.nightIcon)),
               shared::onBrandColor(m_accent.darkAccent));
    if (m_applied)
        paintCheck(p, QPointF(box.right() - s.cardPadding - s.check / 2.0, day.center().y()),
                   m_accent.accent);
    p.setFont(st::FontStyle(st::Face::Sans, 11, 600).font());
    p.setPen(m_applied ? m_accent.accent : c.textPrimary);
    // The label row sits 6 pixels below the dots, and a long name is elided at the right.
    const QRectF label(s.cardPadding, day.bottom() + 6, box.width() - 2 * s.cardPadding, 18);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(text(), Qt::ElideRight, label.width()));
}

AmbianceCard::AmbianceCard(const shared::BrandAmbiance &ambiance, const QString &label,
                           QWidget *parent)
    : QAbstractButton(parent)
    , m_ambiance(ambiance)
{
    setText(label);
    setFixedSize(s.ambianceCardWidth, s.ambianceCardHeight);
    setCursor(Qt::PointingHandCursor);
}

void AmbianceCard::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void AmbianceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppThemeColors &c = AppThemeColors::of();
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(m_chosen ? QPen(c.accent, 1.5) : QPen(c.border, 1));
    p.setBrush(m_chosen ? c.accentWash : c.surface);
    p.drawRoundedRect(box, s.cardRadius, s.cardRadius);
    // The small page is 30 pixels high. Two ink bars, 42 and 26 pixels wide, the second at 60 %
    // alpha, stand in for lines of text.
    const QRectF page(s.cardPadding, s.cardPadding, box.width() - 2 * s.cardPadding, 30);
    p.setPen(QPen(kit::withAlpha(m_ambiance.ink, s.ambianceBorder), 1));
    p.setBrush(m_ambiance.background);
    p.drawRoundedRect(page, 6, 6);
    p.fillRect(QRectF(page.left() + 8, page.top() + 10, 42, 3), m_ambiance.ink);
    p.fillRect(QRectF(page.left() + 8, page.top() + 17, 26, 3), kit::withAlpha(m_ambiance.ink, 0.6));
    p.setFont(st::FontStyle(st::Face::Sans, 11, 600).font());
    p.setPen(c.textPrimary);
    // The label stops short of the page's right edge by the check's width plus 4, leaving room for
    // the check.
    const QRectF label(s.cardPadding, page.bottom() + 4, page.width() - s.check - 4, 20);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_chosen)
        paintCheck(p, QPointF(page.right() - s.check / 2.0, label.center().y()), c.accent);
}

ColourRow::ColourRow(const QString &label, const QString &hint, const QColor &shownWhenNone,
                     QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_shownWhenNone(shownWhenNone)
    , m_current(new ColourSwatch(shownWhenNone, s.swatch, this))
    , m_warning(
          themedLabel(common::lowContrastText(), st::font::caption, &AppThemeColors::warning, this))
{
    // The current swatch only displays the colour; clicks pass through it.
    m_current->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(s.swatchGap);
    auto *head = new QHBoxLayout;
    head->setSpacing(s.swatchGap);
    head->addWidget(m_current);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(themedLabel(label, st::font::smallStrong, &AppThemeColors::textPrimary, this));
    texts->addWidget(noteLabel(hint, this));
    head->addLayout(texts, 1);
    column->addLayout(head);

    QList<QWidget *> items;
    for (const QColor &colour : shared::AccessiblePalette::vivid()) {
        // Palette swatches have no parent here; sideStrip reparents them.
        auto *swatch = new ColourSwatch(colour, s.swatch);
        connect(swatch, &QAbstractButton::clicked, this,
                [this, colour] { Q_EMIT chosen(colour); });
        m_swatches.append(swatch);
        items.append(swatch);
    }
    auto *wheel = new ColourSwatch(QColor(Qt::white), s.swatch);
    wheel->setObjectName(QStringLiteral("brandColourWheel"));
    wheel->setToolTip(profile::moreColoursTooltip());
    connect(wheel, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> picking = openPicker(); });
    items.append(wheel);
    column->addWidget(sideStrip(items, s.paletteHeight, this));
    m_warning->setWordWrap(true);
    m_warning->setObjectName(QStringLiteral("brandContrastWarning"));
    column->addWidget(m_warning);
    // Starts with no colour: no swatch selected, the warning hidden and shownWhenNone displayed.
    setColour(std::nullopt);
}

void ColourRow::setColour(const std::optional<QColor> &colour)
{
    m_colour = colour;
    m_current->setColour(colour.value_or(m_shownWhenNone));
    for (ColourSwatch *swatch : std::as_const(m_swatches))
        swatch->setSelected(colour && swatch->colour().rgba() == colour->rgba());
    // The warning shows only when a colour is set and needsContrastWarning holds for it.
    m_warning->setVisible(colour && shared::needsContrastWarning(*colour));
}

bool ColourRow::warningShown() const
{
    // isVisibleTo(this) gives the warning's visibility within the row, even while the row itself
    // is hidden.
    return m_warning->isVisibleTo(this);
}

QCoro::Task<void> ColourRow::openPicker()
{
    // The row can be destroyed while the sheet is open, so the QPointer is checked after the
    // await. Nothing is emitted when the row is gone or no colour came back.
    QPointer<ColourRow> self(this);
    // The row's own contrast rule, so the sheet warns for the colour being chosen as the row
    // will once it is chosen.
    const std::optional<QColor> picked = co_await FullColorPickerSheet::open(
        this, FullColorPickerSheet::ReadsPoorly(&shared::needsContrastWarning), m_colour,
        shared::AccessiblePalette::vivid(), profile::recommendedShadesPrefix() + m_label);
    if (self && picked)
        Q_EMIT chosen(*picked);
}

} // namespace brisq::app::profile

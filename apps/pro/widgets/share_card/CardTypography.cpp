/*
 * Turns the card's text styles into unhinted fonts of one family, sized in logical pixels for the
 * paint device, and measures, elides and draws single lines with them. Every measurement rebuilds
 * the font and its metrics from the style against the same device, so the widths and heights used
 * for layout match what drawLine paints.
 */
#include "apps/pro/widgets/share_card/CardTypography.h"

#include "shared_lib/sharing/ShareCatalogues.h"
#include "shared_lib/sharing/ShareSkin.h"
#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/AppFonts.h"

#include <QPaintDevice>
#include <QPainter>

namespace brisq::app {

namespace {
constexpr double kPointsPerInch = 72.0;

// Any identifier other than the two compared here, an empty one included, gives the sans family.
QString familyOf(const QString &fontId)
{
    if (fontId == shared::share_font::serif)
        return shared::AppFonts::kSerif;
    if (fontId == shared::share_font::mono)
        return shared::AppFonts::kMono;
    return shared::AppFonts::kSans;
}

QFont unhinted(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    // Without hinting, glyph advances do not snap to the device's pixel grid, so text laid out in
    // the preview and in the scaled export breaks and elides at the same places.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
} // namespace

// With a logical DPI of 96, the ratio is 72 / 96 = 0.75: a 20-pixel style becomes a 15-point font,
// which the device renders 20 logical pixels tall.
CardTypography::CardTypography(const QString &fontId, const QPaintDevice *device)
    : m_device(device)
    , m_family(familyOf(fontId))
    // Point sizes follow the device's resolution: a size in pixels stays that many logical
    // pixels on any device, and scales with the painter (QFont's pixel sizes are whole).
    , m_pointsPerPixel(kPointsPerInch / device->logicalDpiY())
{
}

QFont CardTypography::font(const st::CardTextStyle &style) const
{
    QFont font = unhinted(m_family, style.size * m_pointsPerPixel);
    font.setWeight(static_cast<QFont::Weight>(style.weight));
    // Zero leaves the font's default spacing untouched; any other value adds that many pixels
    // between letters, and width() and elided() measure with it.
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

QFont CardTypography::iconFont(double size) const
{
    return unhinted(shared::AppFonts::kIcons, size * m_pointsPerPixel);
}

QFontMetricsF CardTypography::metrics(const QFont &font) const
{
    return QFontMetricsF(font, m_device);
}

double CardTypography::lineHeight(const st::CardTextStyle &style) const
{
    // A positive lineHeight is a multiplier of the size: 1.2 at size 20 gives a 24-pixel line.
    // Zero or less falls back to the metrics' own height.
    if (style.lineHeight > 0)
        return style.lineHeight * style.size;
    return metrics(font(style)).height();
}

double CardTypography::width(const st::CardTextStyle &style, const QString &text) const
{
    return metrics(font(style)).horizontalAdvance(text);
}

QString CardTypography::elided(const st::CardTextStyle &style, const QString &text,
                               double width) const
{
    return metrics(font(style)).elidedText(text, Qt::ElideRight, width);
}

void CardTypography::drawLine(QPainter &painter, const st::CardTextStyle &style, QPointF topLeft,
                              const QString &text, const QColor &ink) const
{
    const QFont f = font(style);
    const QFontMetricsF fm = metrics(f);
    // A taller line box shares its extra room above and below the glyphs as the font's own
    // ascent and descent do.
    const double box = lineHeight(style);
    // For example, an ascent of 16 and a descent of 4 (height 20) in a 30-pixel box puts the
    // baseline at 16 × 30 / 20 = 24. That leaves 8 pixels above the glyphs and 2 below, the same
    // 4:1 ratio as the ascent to the descent.
    const double baseline = fm.ascent() * box / fm.height();
    painter.setFont(f);
    // At an opacity of 1 or more, the ink is used exactly as given.
    painter.setPen(style.opacity < 1 ? shared::withOpacity(ink, style.opacity) : ink);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + baseline), text);
}

} // namespace brisq::app

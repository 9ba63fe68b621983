/*
 * WCAG 2.0 luminance and contrast helpers, plus the ready-made brand accents and page ambiances.
 * kBrandAccents calls AccessiblePalette::vividShade, which in turn uses contrastRatio from here.
 * Accent and ambiance lists are function-local statics built on first call and returned by
 * reference.
 */
#include "shared_lib/theme/BrandColors.h"

#include "shared_lib/theme/AccessiblePalette.h"

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
double linear(double c)
{
    // sRGB to linear light, with the 0.03928 threshold that WCAG 2.0 gives. Example: 0.5 gives
    // about 0.214.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
} // namespace

QColor withOpacity(const QColor &color, double opacity)
{
    QColor copy = color;
    // Replaces any existing alpha. Example: 1.3 gives 1, and -0.2 gives 0.
    copy.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return copy;
}

double relativeLuminance(const QColor &color)
{
    // toRgb makes colours held in another spec readable as RGB channels. Alpha is ignored.
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The +0.05 keeps black from giving a division by zero. White against black gives 1.05 / 0.05
    // = 21, and a colour against itself gives 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor onBrandColor(const QColor &brand)
{
    // The choice rests on luminance alone. Example: white (1.0) gets the dark ink, and pure red
    // (about 0.21) gets white. The contrast is not checked.
    return relativeLuminance(brand) > 0.55 ? QColor(0x1B, 0x19, 0x17) : QColor(Qt::white);
}

const QList<BrandAccent> &kBrandAccents()
{
    static const QList<BrandAccent> list = [] {
        struct Spec {
            const char *key;
            double hue, saturation, darkHue, darkSaturation;
        };
        const Spec specs[] = {
            {"ocean", 200, 0.7, 200, 0.8},    {"sage", 130, 0.5, 130, 0.6},
            {"terracotta", 25, 0.7, 25, 0.8}, {"blush", 335, 0.65, 335, 0.75},
            {"lavender", 270, 0.6, 270, 0.7}, {"lagoon", 170, 0.6, 170, 0.75},
            {"elegant", 35, 0.55, 40, 0.65},  {"bordeaux", 355, 0.6, 355, 0.75},
        };
        QList<BrandAccent> out;
        for (const auto &s : specs) {
            // Day and night shades each go through vividShade, so both reach 4.5 on white where
            // the hue allows. The night shade uses its own hue and saturation, e.g. "elegant" uses
            // 40 and 0.65.
            out.append({QString::fromLatin1(s.key),
                        AccessiblePalette::vividShade(s.hue, s.saturation),
                        AccessiblePalette::vividShade(s.darkHue, s.darkSaturation)});
        }
        return out;
    }();
    return list;
}

QColor BrandAmbiance::inkMuted() const
{
    return withOpacity(ink, 0.6);
}

QColor BrandAmbiance::rule() const
{
    return withOpacity(ink, 0.16);
}

const QList<BrandAmbiance> &brandAmbiances()
{
    static const QList<BrandAmbiance> list{
        {QStringLiteral("creme"), QColor(0xF2EFE9), QColor(0xFFFDF9), QColor(0xEDE7DC),
         QColor(0x1B1917)},
        {QStringLiteral("ivoire"), QColor(0xFAF7F1), QColor(0xFFFFFF), QColor(0xF1ECE3),
         QColor(0x1B1917)},
        {QStringLiteral("sable"), QColor(0xEAE3D5), QColor(0xF8F3E9), QColor(0xDFD6C5),
         QColor(0x1B1917)},
        {QStringLiteral("encre"), QColor(0x1B1917), QColor(0x24221E), QColor(0x302E28),
         QColor(0xF4F1EA)},
    };
    return list;
}

const BrandAmbiance &nightAmbiance()
{
    // The application's own dark backdrop, so a salon's night page and the dark theme agree.
    static const BrandAmbiance night{QStringLiteral("_night"), QColor(0x14130F), QColor(0x1C1B17),
                                     QColor(0x2A2822), QColor(0xEDE7DA)};
    return night;
}

const BrandAmbiance &kDefaultAmbiance()
{
    // The list is fixed and non-empty, so first() is "creme".
    return brandAmbiances().first();
}

const BrandAmbiance &ambianceForKey(const std::optional<QString> &key)
{
    if (key) {
        for (const auto &ambiance : brandAmbiances()) {
            // The match is exact and case-sensitive, and "_night" is not in this list, so it falls
            // through to the default.
            if (ambiance.key == *key)
                return ambiance;
        }
    }
    return kDefaultAmbiance();
}

} // namespace brisq::shared

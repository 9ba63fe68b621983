/*
 * Builds the colour-picker palettes. hsl turns each of twenty hues into RGB, and the lightness is
 * then stepped until the WCAG contrast from contrastRatio reaches 4.5, against white for vivid
 * shades or against the dark text for light ones. vivid and light each walk hues in order, then
 * append four fixed colours. Every list is a function-local static built on its first call.
 */
#include "shared_lib/theme/AccessiblePalette.h"

#include "shared_lib/theme/BrandColors.h"

#include <cmath>

namespace brisq::shared {

namespace {
const QColor kDarkText(0x1B, 0x23, 0x30);
// The WCAG AA threshold for normal-size text.
constexpr double kReadable = 4.5;

int channel(double value)
{
    // Example: 0.5 gives 127.5, which lround makes 128. The clamp keeps small float drift outside
    // 0-1 from leaving 0-255.
    return int(std::lround(qBound(0.0, value, 1.0) * 255.0));
}
} // namespace

const QList<double> &AccessiblePalette::hues()
{
    static const QList<double> list{0,   15,  25,  35,  45,  60,  80,  100, 130, 155,
                                    170, 185, 200, 215, 230, 250, 270, 290, 310, 335};
    return list;
}

QColor AccessiblePalette::hsl(double hue, double saturation, double lightness)
{
    // Brings any hue into [0, 360), negatives included: -30 becomes 330.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    // Example for hue 200, saturation 0.6, lightness 0.46: chroma 0.552, secondary 0.368 and match
    // 0.184. This falls in the 180-240 sector, which gives RGB 47, 141, 188.
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(h / 60.0, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    if (h < 60) {
        r = chroma;
        g = secondary;
    } else if (h < 120) {
        r = secondary;
        g = chroma;
    } else if (h < 180) {
        g = chroma;
        b = secondary;
    } else if (h < 240) {
        g = secondary;
        b = chroma;
    } else if (h < 300) {
        r = secondary;
        b = chroma;
    } else {
        r = chroma;
        b = secondary;
    }
    return QColor(channel(r + match), channel(g + match), channel(b + match));
}

QColor AccessiblePalette::vividShade(double hue, double saturation)
{
    double lightness = 0.46;
    for (;;) {
        const QColor color = hsl(hue, saturation, lightness);
        // Darkening raises the contrast with white. The loop stops at the first shade reaching
        // 4.5, or at lightness 0.06 or below whatever its contrast, so it always ends.
        if (contrastRatio(color, Qt::white) >= kReadable || lightness <= 0.06)
            return color;
        lightness -= 0.02;
    }
}

QColor AccessiblePalette::lightShade(double hue)
{
    double lightness = 0.90;
    for (int raises = 0;; ++raises) {
        const QColor color = hsl(hue, 0.55, lightness);
        // Lightening raises the contrast with the dark text. The raises cap ends the loop after
        // ten tries (0.90 to about 0.99), even if float drift keeps the lightness just under 0.99.
        if (contrastRatio(color, kDarkText) >= kReadable || lightness >= 0.99 || raises == 9)
            return color;
        lightness += 0.01;
    }
}

const QList<QColor> &AccessiblePalette::vivid()
{
    static const QList<QColor> list = [] {
        QList<QColor> out;
        for (double hue : hues())
            out.append(vividShade(hue));
        // Four fixed dark colours follow the twenty hue shades, making 24.
        out << QColor(0x2C, 0x3E, 0x50) << QColor(0x37, 0x47, 0x4F) << QColor(0x3E, 0x27, 0x23)
            << QColor(0x21, 0x21, 0x21);
        return out;
    }();
    return list;
}

const QList<QColor> &AccessiblePalette::light()
{
    static const QList<QColor> list = [] {
        QList<QColor> out;
        for (double hue : hues())
            out.append(lightShade(hue));
        // Four fixed light colours follow, making 24.
        out << QColor(0xFF, 0xFF, 0xFF) << QColor(0xF7, 0xF5, 0xF0) << QColor(0xF0, 0xF0, 0xF0)
            << QColor(0xEC, 0xEF, 0xF1);
        return out;
    }();
    return list;
}

} // namespace brisq::shared

/*
 * Converts colours between 8-bit RGB and the doubles of HslColor. Each with* method returns a
 * changed copy, and toColor turns it back through AccessiblePalette::hsl, setting the alpha
 * itself. A change therefore travels of → with* → toColor, as shiftHue does.
 */
#include "shared_lib/theme/HslColor.h"

#include "shared_lib/theme/AccessiblePalette.h"

#include <algorithm>
#include <cmath>

namespace brisq::shared {

namespace {
// fmod keeps the sign of its argument, so a negative result is lifted once: -30 gives 330, and 725
// gives 5.
double wrapDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}
} // namespace

HslColor HslColor::of(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const double red = rgb.red() / 255.0;
    const double green = rgb.green() / 255.0;
    const double blue = rgb.blue() / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;

    HslColor hsl;
    hsl.alpha = rgb.alpha() / 255.0;
    hsl.lightness = (max + min) / 2.0;
    // A grey (delta 0) keeps hue 0 and saturation 0. This also avoids the saturation divisor,
    // which is 0 only at lightness 0 or 1, where max equals min.
    if (delta > 0) {
        if (max == red)
            hsl.hue = 60.0 * ((green - blue) / delta);
        else if (max == green)
            hsl.hue = 60.0 * ((blue - red) / delta + 2.0);
        else
            hsl.hue = 60.0 * ((red - green) / delta + 4.0);
        // The red sector gives a negative hue when blue exceeds green: (255, 0, 128) yields about
        // -30, which wraps to about 330.
        hsl.hue = wrapDegrees(hsl.hue);
        hsl.saturation = std::clamp(delta / (1.0 - std::abs(2.0 * hsl.lightness - 1.0)), 0.0, 1.0);
    }
    return hsl;
}

QColor HslColor::toColor() const
{
    QColor color = AccessiblePalette::hsl(hue, saturation, lightness);
    // Alpha 0.5 gives 127.5, which lround rounds away from zero to 128.
    color.setAlpha(int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0)));
    return color;
}

HslColor HslColor::withLightness(double value) const
{
    HslColor copy = *this;
    copy.lightness = std::clamp(value, 0.0, 1.0);
    return copy;
}

HslColor HslColor::withSaturation(double value) const
{
    HslColor copy = *this;
    copy.saturation = std::clamp(value, 0.0, 1.0);
    return copy;
}

HslColor HslColor::withHue(double degrees) const
{
    HslColor copy = *this;
    copy.hue = wrapDegrees(degrees);
    return copy;
}

QColor shiftHue(const QColor &color, double degrees)
{
    const HslColor hsl = HslColor::of(color);
    return hsl.withHue(hsl.hue + degrees).toColor();
}

} // namespace brisq::shared

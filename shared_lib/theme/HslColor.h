#pragma once

#include <QColor>

namespace brisq::shared {

// A colour in hue, saturation and lightness, computed in doubles from the 8-bit channels (the
// usual HSL model; a grey has hue 0 and saturation 0). Changing one component and converting
// back rounds each channel to 8 bits and keeps the alpha.
struct HslColor {
    double alpha = 1;      // 0-1
    double hue = 0;        // degrees, 0-360
    double saturation = 0; // 0-1
    double lightness = 0;  // 0-1

    static HslColor of(const QColor &color);
    QColor toColor() const;

    // The lightness or saturation replaced, clamped to 0-1; the hue taken modulo 360.
    HslColor withLightness(double value) const;
    HslColor withSaturation(double value) const;
    HslColor withHue(double degrees) const;
};

// The colour with its hue turned by the given degrees (modulo 360), saturation and lightness
// kept.
QColor shiftHue(const QColor &color, double degrees);

} // namespace brisq::shared

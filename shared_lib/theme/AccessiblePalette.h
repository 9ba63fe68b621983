#pragma once

#include <QColor>
#include <QList>

namespace brisq::shared {

// The two generated palettes of the colour pickers, each 24 colours: a shade for each of 20
// hues, then four fixed colours. Built once, on first use.
class AccessiblePalette {
public:
    // Shades that read on white (contrast 4.5 where the hue allows), then four dark colours.
    static const QList<QColor> &vivid();
    // Pale shades that dark text (#1B2330) reads on, then four light colours.
    static const QList<QColor> &light();

    // The lightest shade of the hue, from lightness 0.46 down by 0.02, whose contrast with
    // white reaches 4.5 (stopping at lightness 0.06). Hue in degrees, saturation 0-1.
    static QColor vividShade(double hue, double saturation = 0.6);
    // The pale shade of the hue (saturation 0.55) from lightness 0.90 up by 0.01 (to 0.99) whose
    // contrast with #1B2330 reaches 4.5.
    static QColor lightShade(double hue);

    // An opaque colour from hue (degrees), saturation and lightness (0-1), each channel
    // rounded to 8 bits.
    static QColor hsl(double hue, double saturation, double lightness);

    static const QList<double> &hues();
};

} // namespace brisq::shared

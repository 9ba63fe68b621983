#pragma once

#include "apps/pro/theme/KitStyles.h"

// The colour picker sheet's geometry and type, beside the kit's styles. Colours come from the
// theme (rings and handle in `border`, the warning in `warning`).
namespace brisq::app::st {

struct ColorPickerStyle {
    int sideMargin = 20;
    int topMargin = 10;
    int sectionGap = 14;
    // The sheet: the window's height less this, between minHeight and maxShare of it.
    int heightInset = 24;
    int minHeight = 320;
    double maxShare = 0.85;

    // Grab handle.
    int handleWidth = 36;
    int handleHeight = 4;
    int handleGap = 12;

    // Title row: title, the current colour's swatch and its code.
    FontStyle title{Face::Serif, 20};
    int swatchSize = 30;
    double swatchRing = 1.5;
    int swatchGap = 10;
    FontStyle code{Face::Sans, 13, 500};

    // Readability warning.
    int warningIconSize = 14;
    int warningGap = 6;
    FontStyle warning{Face::Sans, 11};

    // Recommended shades.
    FontStyle caption{Face::Sans, 12};
    int shadeSize = 40;
    int shadeGap = 12;
    double selectedRing = 2.5;
    double glowRadius = 10;
    double glowOpacity = 0.45; // of the shade, at the disc's edge
    int checkSize = 18;

    // Palette tab.
    int paletteHeight = 380;
    int primarySize = 26;
    int primaryGap = 8;
    int shadeRowGap = 4;
    double shadeRadius = 8;
    FontStyle shadeLabel{Face::Mono, 11, 500};

    // Custom tab.
    int channelFieldWidth = 84;
    int channelGap = 10;
    int pickerGap = 8;    // taken from the height left for the area
    int pickerMin = 120;
    int pickerMax = 420;
    double areaShare = 0.7; // of the picker's height, the saturation-value area
    int hueGap = 12;
    int hueHeight = 18;
    double areaRadius = 10;
    double thumbRadius = 9;
    double thumbRing = 2.5;         // white, over a dark outline so it shows on light colours
    double thumbOutline = 1.5;      // how much wider the outline is than the ring
    double thumbOutlineOpacity = 0.35;
    double previewRadius = 16;
    FontStyle previewCode{Face::Sans, 28, 600};

    // Buttons.
    int buttonGap = 12;
    int bottomMargin = 16;
};

inline constexpr ColorPickerStyle colorPicker{};

} // namespace brisq::app::st

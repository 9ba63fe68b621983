#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The availability sharing sheet, its preview dialog and the image customisation sheet.
namespace brisq::app::st {

struct SharingStyle {
    QMargins padding = {20, 4, 20, 16}; // the sheets' content
    int sectionGap = 14;                // between the sheet's blocks
    int labelGap = 6;                   // between a block's label and its content
    int chipGap = 8;                    // between pills and between tiles
    FontStyle dayLabel = font::bodySmall;
    FontStyle blockLabel = font::label;
    FontStyle countLine = font::bodyStrong;
    FontStyle hint = font::bodySmall;

    // Customisation.
    double previewMaxHeight = 369.6; // the preview's box: at most this, or 45 % of the room
    double previewShare = 0.45;
    int tileSize = 72;        // template, decoration and font tiles
    int presetTileWidth = 96; // saved styles
    int presetTileHeight = 72;
    int formatTileWidth = 76;
    int formatTileHeight = 84;
    double tileRadius = 12;
    double tileBorder = 1;
    double tileBorderSelected = 2.5;
    FontStyle tileLabel{Face::Sans, 11.5, 600};
    FontStyle fontSample{Face::Sans, 16, 600};
    int swatchSize = 36;
    FontStyle colorLabel = font::smallStrong;
    FontStyle colorCode = font::caption;
    int colorTileWidth = 150;
    int longPressMs = 550; // a held tap on a saved style asks to delete it
    int sliderSteps = 330; // the intensity slider's resolution

    // Preview dialog.
    int dialogWidth = 460;
    int dialogImageHeight = 340;
    QMargins dialogPadding = {22, 20, 22, 20};
    FontStyle dialogTitle{Face::Sans, 18, 600};
    FontStyle dialogPage = font::bodySmall;
    double imageRadius = 8;
};

inline constexpr SharingStyle sharing{};

} // namespace brisq::app::st

#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The client record's geometry as typed values, beside the kit's styles.
namespace brisq::app::st {

struct ClientRecordStyle {
    QMargins barMargins = {12, 8, 12, 8};
    QMargins padding = {20, 8, 20, 32}; // the scrolling column
    int sectionGap = 28;                // between two sections
    int lineGap = 8;                    // inside a section
    int avatarSize = 64;
    int headerGap = 16; // avatar to the texts
    int nameLines = 2;
    FontStyle name = font::sectionTitle;
    FontStyle caption = font::caption;
    FontStyle body = font::bodyMedium;
    FontStyle status = font::labelLarge;
    FontStyle noteText = font::body;
    int iconSize = 16;
    int segmentHeight = 10;
    int segmentGap = 4;
    double segmentRadius = 3;
    int chipSpacing = 8;
    QMargins rowPadding = {0, 10, 0, 10}; // a history or note row
    int dateWidth = 64;                   // the history row's date column
    int sheetWidth = 560;
    QMargins sheetPadding = {24, 20, 24, 20};
    int noteLines = 4;
};

inline constexpr ClientRecordStyle clientRecord{};

} // namespace brisq::app::st

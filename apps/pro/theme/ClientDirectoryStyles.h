#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The client directory's and the new-clients list's geometry as typed values, beside the kit's
// styles.
namespace brisq::app::st {

struct ClientDirectoryStyle {
    // Phone.
    QMargins phonePadding = {16, 12, 16, 0};
    int phoneGap = 10;
    int phoneRowHeight = 68;
    int phoneAvatar = 40;
    // Desktop.
    int bodyMaxWidth = 1120;
    int desktopSearchWidth = 210; // the header's search: its actions and title fit in one row
    int asideFrom = 1034; // body width from which the side card shows
    int asideWidth = 344;
    int lastColumnFrom = 700; // table width from which "Dernier RDV" shows
    int segmentColumn = 100;
    int visitsColumn = 74;
    int spentColumn = 112;
    int lastColumn = 104;
    int desktopRowHeight = 56;
    int desktopAvatar = 32;
    int headerHeight = 36;
    QMargins tablePadding = {24, 8, 24, 0};
    QMargins asidePadding = {20, 20, 20, 20};
    int asideAvatar = 56;
    int asideDot = 8;
    // Shared.
    int rowGap = 12; // avatar to text, column to column
    int badgeGap = 6;
    FontStyle name = font::bodyStrong;
    FontStyle line = font::bodySmall;
    FontStyle amount = font::bodyStrong;
    FontStyle columnLabel = font::label;
    FontStyle countLine = font::captionRegular;
    FontStyle figure = font::statValue;
    // The new-clients list.
    int newClientAvatar = 44;
    QMargins newClientLine = {16, 12, 16, 12};
};

inline constexpr ClientDirectoryStyle clientDirectory{};

} // namespace brisq::app::st

#pragma once

// The loyalty dashboard's and the loyalty block's layout, as typed values (see ScreenStyles.h).
#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

namespace brisq::app::st {

struct LoyaltyStyle {
    // The rewards panel (on the ink panel).
    QMargins panelPadding = {26, 24, 26, 24};
    FontStyle panelCaption = font::label;
    int afterCaption = 14;
    FontStyle rewardsUsed{Face::Serif, 46};
    double rewardsUsedLineHeight = 0.9;
    int aroundRule = 18;
    int figureGapAcross = 32;
    int figureGapDown = 16;
    FontStyle figureValue{Face::Serif, 20};
    FontStyle figureLabel = font::label.withSize(9.5);
    int figureInner = 4;
    // The loyalty block.
    int afterTitle = 12;
    double stripValue = 21;
    int cellIndent = 14;
    int nearTop = 14;
    int nearIcon = 14;
    FontStyle nearHeading{Face::Sans, 12.5, 600};
    int afterNearHeading = 6;
    FontStyle nearName{Face::Sans, 12.5};
    int nameGap = 8;
    FontStyle nearStatus{Face::Sans, 11.5};
    FontStyle nearStatusReady{Face::Sans, 11.5, 600};
    int rowGap = 3;
    int beforeButtons = 12;
    int buttonGap = 10;
    int buttonIcon = 16;
    // The dashboard.
    QMargins mobilePadding = {16, 16, 16, 16};
    QMargins desktopPadding = {30, 24, 30, 24};
    int mobileGap = 18;
    int desktopGap = 22;
    int columnsGap = 20;
    int maxWidth = 1120;
    int errorPadding = 32;
};

inline constexpr LoyaltyStyle loyalty{};

// The narrow page's title-bar buttons: an icon (20) alone in a 40 × 40 square.
inline constexpr ButtonStyle loyaltyBarButton{
    .width = 40,
    .height = 40,
    .radius = 5,
    .font = {Face::Sans, 13, 600},
    .iconSize = 20,
};

} // namespace brisq::app::st

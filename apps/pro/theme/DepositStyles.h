#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/theme/ScreenStyles.h"

#include <QMargins>

// The deposit screens: the list of open deposits and the urgent-decision page.
namespace brisq::app::st {

struct DepositScreensStyle {
    // The app bar of both screens.
    int appBarHeight = 60;
    QMargins appBarPadding = {16, 0, 16, 1}; // the bottom pixel is the bar's line
    int appBarSpacing = 14;
    FontStyle title = font::appBarTitle;
    int maxContentWidth = 720;

    // The list of open deposits.
    QMargins listPadding = {20, 8, 20, 28};
    int ruleGap = 8;     // under a section rule
    int sectionGap = 22; // after the proofs to check
    QMargins emptyPadding = {32, 32, 32, 32};
    int emptyIcon = 40;
    int emptyIconGap = 12;
    FontStyle emptyText = font::body;
    int rowPadding = 13; // above and below each row's content
    int rowLineGap = 3;
    int statusGap = 7;
    FontStyle clientName{Face::Sans, 14.5, 600};
    FontStyle amount{Face::Serif, 17};
    FontStyle detail = font::bodySmall;
    FontStyle status{Face::Sans, 12.5};
    int statusIcon = 14;
    int statusIconGap = 6;

    // The urgent page.
    QMargins bannerMargin = {16, 16, 16, 0};
    QMargins bannerPadding = {14, 12, 14, 12};
    double bannerRadius = 8;
    int bannerIcon = 22;
    int bannerIconGap = 12;
    FontStyle bannerText{Face::Sans, 13.5, 500};
    QMargins cardsPadding = {16, 16, 16, 16};
    int cardSpacing = 12;
    double cardRadius = 8;
    int cardPadding = 14;
    FontStyle cardTitle{Face::Sans, 14.5, 600};
    FontStyle chip{Face::Mono, 11, 500};
    double chipRadius = 20;
    QMargins chipPadding = {10, 4, 10, 4};
    int amountGap = 6;
    FontStyle cardAmount = font::bodySmall;
    int proofGap = 10;
    int buttonsGap = 12;
    int buttonSpacing = 10;
    int busyRing = 16;
};

inline constexpr DepositScreensStyle deposits{};

} // namespace brisq::app::st

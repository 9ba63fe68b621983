#pragma once

// The Today screen's layout and the period lists it opens, as typed values (see ScreenStyles.h).
#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

namespace brisq::app::st {

struct TodayStyle {
    QMargins mainPadding = {24, 20, 24, 100}; // room at the foot, clear of the tab bar
    QMargins sidePadding = {20, 20, 20, 20};
    int bannerGap = 12;
    int sectionGap = 20;
    int searchWidth = 250;
    // An alert banner.
    QMargins bannerPadding = {14, 12, 12, 12};
    double bannerRadius = 6;
    int bannerBorder = 3;
    int bannerIcon = 18;
    int bannerIconGap = 12;
    int bannerLineGap = 2;
    FontStyle bannerTitle{Face::Sans, 13, 600};
    FontStyle bannerBody{Face::Sans, 12};
    int chevron = 14;
    // The next appointment's card.
    QMargins nextPadding = {20, 18, 20, 18};
    int nextGap = 12;
    FontStyle nextTime{Face::Serif, 52};
    FontStyle nextEnd{Face::Mono, 12};
    int avatar = 40;
    int avatarGap = 12;
    FontStyle nextClient{Face::Sans, 15, 600};
    FontStyle nextService{Face::Sans, 12.5};
    FontStyle nextPrice{Face::Serif, 22};
    int chatButton = 44;
    int buttonGap = 8;
    QMargins nonePadding = {18, 18, 18, 18};
    double noneRadius = 8;
    int noneIcon = 22;
    FontStyle noneTitle{Face::Sans, 15, 600};
    FontStyle noneBody = font::bodySmall;
    // The day's strip and rows.
    int stripGap = 12;
    int rowsGap = 16;
    QMargins rowPadding = {10, 10, 10, 10};
    int timeColumn = 46;
    FontStyle rowTime{Face::Mono, 13};
    int rowTimeWeightPast = 400;
    int rowTimeWeight = 500;
    int dot = 7;
    int dotGap = 10;
    FontStyle rowClient{Face::Sans, 13.5, 600};
    FontStyle rowLine{Face::Sans, 12};
    FontStyle rowPrice{Face::Mono, 12.5};
    int hairline = 1;
};

inline constexpr TodayStyle today{};

// The square chat button beside "Ouvrir le RDV": 44 × 44, the icon alone.
inline constexpr ButtonStyle todayChatButton{
    .width = 44,
    .height = 44,
    .radius = 5,
    .font = {Face::Sans, 13, 600},
    .iconSize = 18,
};

// The period list and the lost-appointments list.
struct PeriodListStyle {
    QMargins barMargins = {12, 10, 16, 10};
    QMargins padding = {20, 8, 20, 24};
    QMargins linePadding = {4, 12, 4, 12};
    int lineGap = 4;
    int iconSize = 14;
    int iconGap = 6;
    FontStyle service = font::bodyStrong;
    FontStyle client{Face::Sans, 15, 600};
    FontStyle line{Face::Sans, 12.5};
    FontStyle struck{Face::Sans, 12.5};
    FontStyle amount = font::smallStrong;
    int chevron = 14;
    int hairline = 1;
    int emptyHeight = 300;
    int statsButtonHeight = 44;
    int statsButtonGap = 8;
};

inline constexpr PeriodListStyle periodList{};

} // namespace brisq::app::st

#pragma once

// The activity dashboard's and the reviews page's layout, as typed values (see ScreenStyles.h).
#include "apps/pro/theme/KitStyles.h"

#include <QRgb>
#include <QMargins>

namespace brisq::app::st {

struct DashboardStyle {
    // The page.
    QMargins mobilePadding = {16, 16, 16, 80};
    QMargins desktopPadding = {30, 22, 30, 30};
    int inSection = 12;  // between blocks of a section
    int betweenSections = 24;
    int desktopGap = 20; // between desktop blocks
    int filterGap = 20;  // under the staff filter (desktop)
    int errorTop = 24;
    int pillsHeight = 36;
    int pillGap = 6;
    int rangeWidthMobile = 130;
    int rangeWidthDesktop = 190;
    FontStyle range{Face::Mono, 10};
    FontStyle title{Face::Serif, 34};
    // The cards.
    double radius = 8;
    QMargins cardPadding = {16, 16, 16, 16};
    int cardGap = 12;
    int infoIcon = 14;
    // The hero revenue card.
    QMargins heroPadding = {20, 18, 20, 20};
    FontStyle heroLabel{Face::Mono, 10.5, 500, 1.6};
    FontStyle heroAmount{Face::Serif, 44};
    FontStyle delta{Face::Mono, 11, 500};
    int deltaIcon = 12;
    // The occupation ring.
    int ring = 74;
    double ringWidth = 9;
    QRgb ringTrackLight = 0xFFE6E0D5; // the warm grey under the arc in the light theme
    FontStyle ringRate{Face::Serif, 24};
    FontStyle ringUnit{Face::Mono, 10};
    FontStyle cardTitle{Face::Sans, 14, 600};
    FontStyle cardText{Face::Sans, 12.5};
    // The trends card.
    QMargins trendRowPadding = {14, 12, 14, 12};
    int trendIcon = 16;
    FontStyle trendLabel{Face::Mono, 9.5, 500, 1.6};
    FontStyle trendValue{Face::Sans, 14, 600};
    // The partial-statistics banner.
    QMargins bannerPadding = {12, 10, 12, 10};
    FontStyle bannerText{Face::Sans, 12.5};
    // The loading placeholder's blocks.
    int shimmerHero = 120;
    int shimmerStrip = 78;
    int shimmerCard = 110;
    // The info dialog.
    QMargins dialogPadding = {24, 24, 24, 24};
    int dialogWidth = 380;
    FontStyle dialogTitle{Face::Sans, 15, 700};
    FontStyle dialogText{Face::Sans, 13.5};
    double dialogLineHeight = 1.55;
};

inline constexpr DashboardStyle dashboard{};

struct ReviewsStyle {
    // The card.
    QMargins cardPadding = {16, 16, 16, 16};
    double radius = 8;
    FontStyle cardTitle{Face::Mono, 10, 500, 1.6};
    FontStyle count{Face::Mono, 10.5, 500};
    int arrow = 15;
    int headerGap = 12;
    FontStyle average{Face::Sans, 26, 600};
    int bigStar = 28;
    FontStyle averageCaption{Face::Sans, 13};
    int barRowGap = 6;
    int starColumn = 24;
    int barHeight = 6;
    double barRadius = 4;
    FontStyle barLabel{Face::Mono, 11};
    // The page.
    int maxWidth = 780;
    QMargins pagePadding = {22, 8, 22, 40};
    int pillsHeight = 34;
    double pillFont = 11.5;
    int pillGap = 6;
    int afterPills = 20;
    FontStyle pageAverage{Face::Serif, 52};
    int averageStars = 17;
    FontStyle countLine{Face::Mono, 10.5};
    int afterAverage = 28;
    int categoryPadding = 11;
    FontStyle categoryLabel{Face::Mono, 9.5, 500, 1.6};
    int categoryStars = 13;
    FontStyle categoryValue{Face::Serif, 17};
    int cellPadding = 16;
    FontStyle cellService{Face::Sans, 14, 600};
    FontStyle cellMeta{Face::Mono, 10.5};
    FontStyle cellRating{Face::Serif, 22};
    int cellStars = 15;
    FontStyle noteLabel{Face::Mono, 9, 500, 1.6};
    FontStyle noteValue{Face::Mono, 11.5};
    FontStyle comment{Face::Sans, 13.5}; // in italics
    FontStyle empty{Face::Sans, 13.5};
    int emptyPadding = 48;
    FontStyle pager{Face::Mono, 12};
    int pagerGap = 20;
    int pagerTop = 24;
    int gap = 12;
};

inline constexpr ReviewsStyle reviews{};

} // namespace brisq::app::st

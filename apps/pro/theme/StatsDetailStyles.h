#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

#include <array>

// The no-show, occupation and ranking detail screens and the heat-map calendar, as typed
// values. Colours stay in the palette, except the heat steps, which are fixed per theme.
namespace brisq::app::st {

// A rounded bar filled to a share.
struct ShareBarStyle {
    int height = 7;
    double radius = 6;
};

inline constexpr ShareBarStyle shareBar{};
inline constexpr ShareBarStyle rankingBar{.height = 8, .radius = 8};

// What the three screens share: the bar, the scroller and its empty text.
struct StatsScreenStyle {
    int maxContentWidth = 780;
    QMargins listPadding = {16, 16, 16, 16};
    FontStyle emptyText{Face::Sans, 14};
    int emptySpace = 60;
};

inline constexpr StatsScreenStyle statsScreen{};

// The no-show detail.
struct NoShowStyle {
    double figureSize = 29;
    int headerGap = 16;
    FontStyle caption{Face::Sans, 12};
    int captionGap = 4;
    FontStyle emptyText{Face::Sans, 14};
    int sectionGap = 20;
    double sectionRadius = 8;
    int sectionPadding = 16;
    int sectionIcon = 16;
    int sectionIconGap = 6;
    FontStyle sectionTitle{Face::Sans, 13.5, 600};
    int sectionTitleGap = 14;
    FontStyle rowLabel{Face::Sans, 13.5, 500};
    FontStyle rowCount{Face::Sans, 13, 600};
    FontStyle rowShare{Face::Sans, 12};
    int shareWidth = 44;
    int rowBarGap = 5;
    int rowGap = 10;
    FontStyle client{Face::Sans, 14, 600};
    FontStyle line{Face::Sans, 12.5};
    int lineGap = 2;
    QMargins listRow = {4, 10, 4, 10};
    int chevron = 16;
    int hoursShown = 5;
};

inline constexpr NoShowStyle noShow{};

// The occupation detail.
struct OccupationStyle {
    int bandPadding = 18;
    FontStyle bandLabel{Face::Mono, 10, 500, 1.6};
    int bandGap = 6;
    FontStyle rate{Face::Serif, 44};
    int sectionGap = 28;
    int explanationGap = 8;
    FontStyle explanation{Face::Sans, 13};
    int calendarGap = 18;
    int calendarPadding = 12;
    double calendarRadius = 8;
    int legendGap = 24;
    FontStyle legendTitle{Face::Sans, 14, 600};
    int legendTitleGap = 10;
    int legendSpacing = 16;
    int legendLineSpacing = 8;
    int swatch = 18;
    double swatchRadius = 4;
    int swatchGap = 8;
    FontStyle legendLabel{Face::Sans, 13};
    int snackMs = 4000;
};

inline constexpr OccupationStyle occupation{};

// The month heat map: one month, weekday labels from Monday, coloured day cells.
struct HeatMapStyle {
    int cell = 42;
    int cellGap = 4;
    double cellRadius = 6;
    FontStyle month{Face::Sans, 15, 600};
    FontStyle weekday{Face::Mono, 10.5, 500};
    FontStyle day{Face::Sans, 12.5, 500};
    int headerHeight = 36;
    int weekdayHeight = 22;
    int arrow = 32;
    int keyGap = 10;  // the calendar's own colour key under the days
    int keySwatch = 12;
    FontStyle key{Face::Mono, 10, 400};
    // The heat steps: thresholds in minutes, light and dark colours.
    std::array<int, 5> thresholds{1, 90, 180, 300, 480};
    std::array<QRgb, 5> light{0xC9DCD0, 0xA3C4AE, 0x7AA88C, 0x4C7461, 0x22503F};
    std::array<QRgb, 5> dark{0xFFF3E0, 0xFFCC80, 0xE0B45F, 0xBF7A1A, 0x8C5615};
};

inline constexpr HeatMapStyle heatMap{};

// The top days, hours and services.
struct RankingStyle {
    QMargins listPadding = {22, 8, 22, 24};
    int rowPadding = 14;
    int rankWidth = 30;
    FontStyle rank{Face::Mono, 13};
    int rankGap = 8;
    FontStyle key{Face::Sans, 13.5, 600};
    FontStyle count{Face::Mono, 11, 400};
    FontStyle share{Face::Mono, 11.5};
    int shareGap = 6;
    int barWidth = 80;
    int topRanks = 3;
};

inline constexpr RankingStyle ranking{};

} // namespace brisq::app::st

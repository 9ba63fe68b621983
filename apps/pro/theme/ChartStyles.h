#pragma once

#include "apps/pro/theme/KitStyles.h"

#include <QMargins>

// The statistics charts' geometry as typed values, beside the kit's styles: what each chart
// reserves for its axis labels, how it draws its line or bars, its grid, reference line and
// tooltip. Colours stay in the palette; the chart's data names the roles it paints with.
namespace brisq::app::st {

struct TrendChartStyle {
    int leftReserve = 44;   // room for the value labels
    int bottomReserve = 30; // room for the bucket labels
    int labelGap = 4;       // between a label and the plot (under a line, its dots at zero)
    bool rotateLabels = false; // bucket labels read upward
    int topPadding = 10;
    int rightPadding = 10;
    bool labelAtTop = true; // a value label at the axis' top

    double lineWidth = 3;
    double dotRadius = 3.5;
    double dotRing = 0; // a ring of the surface colour around each dot
    double smoothness = 0; // 0: straight segments; else the share of the gap the curve bends over
    double fillTopOpacity = 0.10;
    double fillBottomOpacity = 0.10;

    double barWidth = 14; // when the data gives none
    double barRadius = 3;
    bool barGradient = false;

    bool dashedGrid = false;
    double gridOpacity = 0.3;
    double axisOpacity = 0.6; // of the muted ink

    double referenceWidth = 1.5;
    double referenceOpacity = 0.45;
    double referenceDash = 6; // pixels on, then off
    double referenceGap = 5;
    int referenceInset = 6; // the label from the right edge
    int referenceLift = 4;  // the label above the line

    FontStyle axisFont{Face::Sans, 11};
    FontStyle tooltipFont{Face::Sans, 13, 600};
    QMargins tooltipPadding = {16, 8, 16, 8};
    int tooltipRadius = 8;
    int tooltipMaxWidth = 0; // 0: as wide as the text
    double hitRadius = 10;   // a line's point reacts within this distance
};

// The dashboard's revenue trend: a straight line over a light fill, labels upward.
inline constexpr TrendChartStyle revenueTrendChart{.bottomReserve = 44, .rotateLabels = true};
// The dashboard's booking trend: stacked bars with round tops.
inline constexpr TrendChartStyle bookingTrendChart{.bottomReserve = 26, .labelGap = 6};
// The revenue detail: wide gradient bars, dashed grid, tooltips at most 120 wide.
inline constexpr TrendChartStyle revenueDetailChart{.leftReserve = 64,
                                                    .bottomReserve = 52,
                                                    .labelGap = 6,
                                                    .rotateLabels = true,
                                                    .labelAtTop = false,
                                                    .barWidth = 28,
                                                    .barRadius = 6,
                                                    .barGradient = true,
                                                    .dashedGrid = true,
                                                    .gridOpacity = 0.5,
                                                    .tooltipMaxWidth = 120};
// The average-basket detail: a curved line with ringed dots over a fading fill, and the
// dashed average.
inline constexpr TrendChartStyle basketDetailChart{.leftReserve = 64,
                                                   .bottomReserve = 52,
                                                   .labelGap = 6,
                                                   .rotateLabels = true,
                                                   .labelAtTop = false,
                                                   .lineWidth = 2.5,
                                                   .dotRadius = 4,
                                                   .dotRing = 2,
                                                   .smoothness = 0.3,
                                                   .fillTopOpacity = 0.18,
                                                   .fillBottomOpacity = 0,
                                                   .gridOpacity = 0.5,
                                                   .tooltipMaxWidth = 120};

// The detail screens around their chart.
struct StatsDetailStyle {
    int maxContentWidth = 780;
    QMargins headerPadding = {22, 18, 22, 18};
    int headerGap = 6;      // label to figure
    int countGap = 5;       // figure to the count line
    FontStyle headerLabel{Face::Mono, 10, 500, 1.6};
    FontStyle figure{Face::Serif, 38};
    FontStyle countLine{Face::Mono, 11, 400};
    FontStyle emptyText{Face::Sans, 14};
    int emptySpace = 60;    // above and below the empty text
    int barSlot = 42;       // revenue chart width per bucket
    int basketSlot = 44;    // average chart width per point
    int revenueChartExtra = 64;
    int basketChartExtra = 68;
    int windowInset = 24;   // the chart is at least the window less this
    QMargins chartMargins = {8, 20, 8, 12};
    QMargins barMargins = {16, 10, 16, 10}; // the truncation notice
    FontStyle notice{Face::Sans, 12.5};
};

inline constexpr StatsDetailStyle statsDetail{};

// The bucket sheet of the revenue detail.
struct BucketSheetStyle {
    QMargins padding = {22, 12, 22, 16};
    FontStyle title{Face::Mono, 10, 500, 1.6};
    int totalGap = 8;
    FontStyle total{Face::Serif, 30};
    FontStyle dayName{Face::Mono, 12.5, 400};
    FontStyle dayTotal{Face::Serif, 17};
    int rowPadding = 13;
};

inline constexpr BucketSheetStyle bucketSheet{};

// The dashboard's trend cards.
struct TrendCardStyle {
    int radius = 8;
    QMargins padding = {16, 16, 16, 16};
    FontStyle title{Face::Mono, 10, 500, 1.6};
    int titleGap = 10;
    int legendSpacing = 12;
    int swatch = 10;
    int swatchGap = 6;
    FontStyle legend{Face::Sans, 12};
    int revenueHeight = 220;
    int bookingHeight = 240;
    int cardSpacing = 16;
};

inline constexpr TrendCardStyle trendCard{};

} // namespace brisq::app::st

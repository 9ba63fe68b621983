#pragma once

// The value axes of the statistics charts: round steps and tops for a series' largest value,
// and the widths and label strides that keep many buckets readable. Pure.
namespace brisq::app::charts {

// From 0 to `max`, a grid line and a label every `step`.
struct ValueAxis {
    double max = 1;
    double step = 1;
    bool operator==(const ValueAxis &) const = default;
};

// 1, 2, 2.5, 5 or 10 times the power of ten at or below `raw`, the smallest not below it;
// 1 for raw ≤ 0.
double niceStep(double raw);

// The revenue trend: a step of niceStep(max ÷ 4) (of 0.25 for a series of zeros), the top the
// first step at or above max × 1.05 (1 for a series of zeros).
ValueAxis revenueTrendAxis(double largest);

// The booking trend: counts up to `largestTotal` (at least 1), a step of a third of it
// rounded up, the top the first step at or above 1.15 × it.
ValueAxis bookingTrendAxis(int largestTotal);

// The detail screens: 1, 2, 5 or 10 times a power of ten near maxY ÷ 5; 10 for maxY ≤ 0.
double niceInterval(double maxY);

// A bar of the booking trend: 14 wide up to 16 buckets, else 220 ÷ n within 4 to 14.
double trendBarWidth(int buckets);

// Label every stride-th bucket so that about `labels` labels show.
int labelStride(int buckets, int labels);

} // namespace brisq::app::charts

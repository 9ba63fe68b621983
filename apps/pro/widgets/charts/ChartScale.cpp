/*
 * Pure helpers that turn a series' largest value into an axis top and grid step, and a bucket
 * count into bar widths and label strides; the revenue and booking chart builders read their axes,
 * bar width and stride from these.
 */
#include "apps/pro/widgets/charts/ChartScale.h"

#include <algorithm>
#include <cmath>

namespace brisq::app::charts {

double niceStep(double raw)
{
    // Written as !(raw > 0) so that NaN also falls back to 1 instead of reaching log10.
    if (!(raw > 0))
        return 1;
    // Example: raw 340 gives magnitude 100 and fraction 3.4, which is at most 5, so the step is
    // 500.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    if (fraction <= 1)
        return magnitude;
    if (fraction <= 2)
        return 2 * magnitude;
    if (fraction <= 2.5)
        return 2.5 * magnitude;
    if (fraction <= 5)
        return 5 * magnitude;
    return 10 * magnitude;
}

ValueAxis revenueTrendAxis(double largest)
{
    const double step = niceStep(largest > 0 ? largest / 4 : 0.25);
    // Example: largest 1000 gives niceStep(250) = 250, then ceil(1050 / 250) = 5 steps, so the top
    // is 1250.
    const double top = largest > 0 ? std::ceil(largest * 1.05 / step) * step : 1;
    return {top, step};
}

ValueAxis bookingTrendAxis(int largestTotal)
{
    const int top = std::max(largestTotal, 1);
    // Example: largestTotal 7 gives step ceil(7 / 3) = 3 and top ceil(8.05 / 3) × 3 = 9.
    const double step = std::ceil(top / 3.0);
    return {std::ceil(top * 1.15 / step) * step, step};
}

double niceInterval(double maxY)
{
    if (!(maxY > 0))
        return 10;
    const double raw = maxY / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double n = raw / magnitude;
    const double step = n < 1.5 ? 1 : n < 3 ? 2 : n < 7 ? 5 : 10;
    return step * magnitude;
}

double trendBarWidth(int buckets)
{
    if (buckets <= 16)
        return 14;
    return std::clamp(220.0 / buckets, 4.0, 14.0);
}

int labelStride(int buckets, int labels)
{
    return std::max(1, int(std::ceil(double(buckets) / labels)));
}

} // namespace brisq::app::charts

/*
 * Builds ChartData from revenue and booking trends and defines the two concrete trend cards. Each
 * builder makes one point per bucket with its axis label, then sets the axis, label stride,
 * colours, value labels and a tooltip callback that holds its own copy of the buckets. Each card
 * has a constructor that starts loading and one that shows a trend already read, without a load.
 * fetch awaits the chart data service and shows the trend only if the card still exists and the
 * generation is the latest.
 */
#include "apps/pro/widgets/charts/TrendCharts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "shared_lib/services/ChartDataService.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace brisq::app {

namespace {

using namespace shared::stats;

// Label about this many buckets under each chart.
constexpr int kRevenueLabels = 5;
constexpr int kBookingLabels = 4;

// Status roles in segment order: confirmed, cancelled and no-show take success, warning and
// danger; the colour callback and the legend both read this table.
constexpr std::array<QColor AppThemeColors::*, 3> kStatusRoles{
    &AppThemeColors::success, &AppThemeColors::warning, &AppThemeColors::danger};

} // namespace

charts::ChartData revenueTrendChart(const RevenueTrend &trend)
{
    charts::ChartData data;
    data.kind = charts::ChartKind::Line;
    double largest = 0;
    for (const RevenueBucket &bucket : trend.buckets) {
        data.points.append({statsformat::revenueAxisDate(bucket.start, trend.granularity),
                            {bucket.revenue}});
        // largest starts at 0, so an empty or all-negative series gives revenueTrendAxis(0) and a
        // top of 1.
        largest = std::max(largest, bucket.revenue);
    }
    data.axis = charts::revenueTrendAxis(largest);
    // Example: 30 buckets at about 5 labels gives a stride of 6.
    data.labelStride = charts::labelStride(int(data.points.size()), kRevenueLabels);
    data.color = [](const AppThemeColors &palette, int) { return palette.accent; };
    data.valueLabel = &statsformat::thousands;
    // Copied so the tooltip callback does not depend on the caller's trend outliving the chart
    // data.
    const QList<RevenueBucket> buckets = trend.buckets;
    const ChartBucketGranularity granularity = trend.granularity;
    data.tooltip = [buckets, granularity](int index, int) {
        const RevenueBucket &bucket = buckets.at(index);
        return statsformat::tooltipDate(bucket.start, granularity) + QLatin1Char('\n') +
               statsformat::full(bucket.revenue);
    };
    return data;
}

charts::ChartData bookingTrendChart(const BookingTrend &trend)
{
    charts::ChartData data;
    data.kind = charts::ChartKind::StackedBars;
    int largest = 0;
    for (const BookingBucket &bucket : trend.buckets) {
        const BookingCounts &c = bucket.counts;
        data.points.append({statsformat::bookingAxisDate(bucket.start, trend.granularity),
                            {double(c.confirmed), double(c.cancelled), double(c.noShow)}});
        largest = std::max(largest, c.total());
    }
    const int n = int(data.points.size());
    data.axis = charts::bookingTrendAxis(largest);
    // Example: 31 buckets give 220 ÷ 31 ≈ 7.1 pixels, inside the 4 to 14 range.
    data.barWidth = charts::trendBarWidth(n);
    data.labelStride = charts::labelStride(n, kBookingLabels);
    data.color = [](const AppThemeColors &palette, int segment) {
        // Clamping maps any segment index into 0 to 2, so at() on the array never receives an
        // index out of range.
        return palette.*kStatusRoles.at(std::clamp(segment, 0, 2));
    };
    // Counts are labelled as whole numbers, the value truncated to an integer.
    data.valueLabel = [](double value) { return QString::number(qint64(value)); };
    const QList<BookingBucket> buckets = trend.buckets;
    const ChartBucketGranularity granularity = trend.granularity;
    data.tooltip = [buckets, granularity](int index, int segment) {
        const BookingCounts &c = buckets.at(index).counts;
        // Any segment past 1 reads the no-show count, matching statusLabel's default.
        const int count = segment == 0 ? c.confirmed : segment == 1 ? c.cancelled : c.noShow;
        return statsformat::tooltipDate(buckets.at(index).start, granularity) + QLatin1Char('\n') +
               BookingTrendWidget::statusLabel(segment) + QLatin1Char('\n') +
               QString::number(count);
    };
    return data;
}

RevenueChartWidget::RevenueChartWidget(TrendInputs inputs, QWidget *parent)
    : TrendCard(std::move(inputs), st::revenueTrendChart, st::trendCard.revenueHeight, parent)
{
    setObjectName(QStringLiteral("RevenueChartWidget"));
    start();
}

RevenueChartWidget::RevenueChartWidget(TrendInputs inputs, const RevenueTrend &shown,
                                       QWidget *parent)
    : TrendCard(std::move(inputs), st::revenueTrendChart, st::trendCard.revenueHeight, parent)
{
    setObjectName(QStringLiteral("RevenueChartWidget"));
    // start(false) renders the texts without loading; the given trend is then shown directly.
    start(false);
    showTrend(shown);
}

void RevenueChartWidget::showTrend(const RevenueTrend &trend)
{
    showSeries(revenueTrendChart(trend), trend.truncated);
}

QCoro::Task<void> RevenueChartWidget::fetch(int generation)
{
    QPointer<RevenueChartWidget> self(this);
    // The inputs are copied before the await, so a setInputs during the request does not change
    // what this request reads.
    const TrendInputs asked = inputs();
    const RevenueTrend trend = co_await shared::ChartDataService().getRevenueTrend(
        asked.proId, asked.range, asked.employeeId);
    // A destroyed card or a newer generation drops the trend unseen.
    if (self && isLatest(generation))
        showTrend(trend);
}

QString RevenueChartWidget::title() const
{
    return statstext::revenueTrendTitle();
}

BookingTrendWidget::BookingTrendWidget(TrendInputs inputs, QWidget *parent)
    : TrendCard(std::move(inputs), st::bookingTrendChart, st::trendCard.bookingHeight, parent)
{
    setObjectName(QStringLiteral("BookingTrendWidget"));
    start();
}

BookingTrendWidget::BookingTrendWidget(TrendInputs inputs, const BookingTrend &shown,
                                       QWidget *parent)
    : TrendCard(std::move(inputs), st::bookingTrendChart, st::trendCard.bookingHeight, parent)
{
    setObjectName(QStringLiteral("BookingTrendWidget"));
    start(false);
    showTrend(shown);
}

void BookingTrendWidget::showTrend(const BookingTrend &trend)
{
    showSeries(bookingTrendChart(trend), trend.truncated);
}

QCoro::Task<void> BookingTrendWidget::fetch(int generation)
{
    QPointer<BookingTrendWidget> self(this);
    const TrendInputs asked = inputs();
    const BookingTrend trend = co_await shared::ChartDataService().getBookingTrend(
        asked.proId, asked.range, asked.employeeId);
    if (self && isLatest(generation))
        showTrend(trend);
}

QString BookingTrendWidget::statusLabel(int segment)
{
    switch (segment) {
    case 0:
        return statstext::confirmedSeriesLabel();
    case 1:
        return statstext::cancelledSeriesLabel();
    default:
        return statstext::noShowSeriesLabel();
    }
}

QString BookingTrendWidget::title() const
{
    return statstext::statusChartTitle();
}

QList<LegendItem> BookingTrendWidget::legend() const
{
    QList<LegendItem> items;
    // One legend entry per status role, in segment order, with the same labels as the tooltips.
    for (int segment = 0; segment < int(kStatusRoles.size()); ++segment)
        items.append({statusLabel(segment), kStatusRoles.at(segment)});
    return items;
}

} // namespace brisq::app

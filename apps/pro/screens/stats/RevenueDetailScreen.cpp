/*
 * Shows a period's revenue as bars. present values the rows, groups them into detail buckets and
 * totals them, and render sets the titles, the total and the chart. A bar activated on the chart
 * calls openBucket, which opens a BucketSheet with the bucket's total and its per-day totals taken
 * from the kept appointments. readFailed puts the last total back in place, and render runs again
 * on each language change.
 */
#include "apps/pro/screens/stats/RevenueDetailScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/l10n/stats/StatsTexts.h"
#include "apps/pro/screens/stats/BucketSheet.h"
#include "platform/ui/BottomSheet.h"
#include "platform/ui/Presenter.h"

#include <algorithm>

namespace brisq::app {

namespace {

using namespace shared::stats;

const QString kLogLabel = QStringLiteral("Erreur revenue");

} // namespace

RevenueDetailScreen::RevenueDetailScreen(StatsDetailArgs args, QWidget *parent)
    : StatsDetailPage(std::move(args), kLogLabel, st::revenueDetailChart, parent)
{
    setUp();
    [[maybe_unused]] QCoro::Task<void> first = load();
}

RevenueDetailScreen::RevenueDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                  QWidget *parent)
    : StatsDetailPage(std::move(args), kLogLabel, st::revenueDetailChart, parent)
{
    setUp();
    present(rows);
}

void RevenueDetailScreen::setUp()
{
    setObjectName(QStringLiteral("RevenueDetailScreen"));
    // An activated bar passes its index, which openBucket reads as a position in m_buckets.
    connect(chart(), &charts::TrendChart::pointActivated, this, &RevenueDetailScreen::openBucket);
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

// The total keeps its last value after a failed read.
void RevenueDetailScreen::readFailed()
{
    setFigure(statsformat::full(m_total));
}

void RevenueDetailScreen::present(const shared::PeriodAppointments &read)
{
    const PeriodKind kind = args().isForecast ? PeriodKind::Forecast : PeriodKind::Results;
    // The appointments are kept as well as the buckets because openBucket needs them to total a
    // bucket's days.
    m_appointments = valuedAppointmentsOf(read.rows, kind, read.zone);
    m_buckets = detailBucketsOf(m_appointments, detailUnitFor(args().range));
    m_total = 0;
    // The total is the sum of the bucket revenues, so it matches the sum of the bars.
    for (const DetailBucket &bucket : m_buckets)
        m_total += bucket.revenue;
    m_truncated = read.truncated;
    m_loaded = true;
    render();
}

void RevenueDetailScreen::render()
{
    setTitles(args().isForecast ? statstext::forecastRevenueTitle() : statstext::revenueTitle(),
              args().isForecast ? statstext::forecastRevenueSubtitle()
                                : statstext::periodTotalSubtitle());
    if (!m_loaded)
        return;
    setFigure(statsformat::full(m_total));
    setTruncated(m_truncated);
    // With no bucket at all the empty text replaces the chart; buckets whose revenue is zero are
    // still drawn.
    if (m_buckets.isEmpty()) {
        showEmpty(common::noDataForPeriodText());
        return;
    }
    const bool withYear = spansYears(args().range);
    charts::ChartData data;
    data.kind = charts::ChartKind::Bars;
    double largest = 0;
    QStringList labels;
    for (const DetailBucket &bucket : m_buckets) {
        const QString label = statsformat::detailLabel(bucket.key, withYear);
        labels.append(label);
        data.points.append({label, {bucket.revenue}});
        largest = std::max(largest, bucket.revenue);
    }
    // The axis reaches 35% above the tallest bar: 200 gives 270. When every bar is 0 the axis
    // falls back to 1.
    const double maxY = 1.35 * largest;
    data.axis = {maxY > 0 ? maxY : 1, charts::niceInterval(maxY)};
    data.color = [](const AppThemeColors &palette, int) { return palette.accent; };
    data.valueLabel = &statsformat::yLabel;
    // These are copies, so the tooltip keeps this chart's values after a later present.
    const QList<DetailBucket> buckets = m_buckets;
    data.tooltip = [labels, buckets](int index, int) {
        return labels.at(index) + QLatin1Char('\n') + statsformat::compact(buckets.at(index).revenue);
    };
    const st::StatsDetailStyle &style = st::statsDetail;
    showChart(std::move(data), int(m_buckets.size()) * style.barSlot + style.revenueChartExtra);
}

void RevenueDetailScreen::openBucket(int index)
{
    // An index outside the current buckets opens nothing.
    if (index < 0 || index >= m_buckets.size())
        return;
    const DetailBucket &bucket = m_buckets.at(index);
    // The sheet's title follows the same year rule as the bar labels.
    auto *sheet = new BucketSheet(statsformat::sheetTitle(bucket.key, spansYears(args().range)),
                                  bucket.revenue, dayTotalsOf(m_appointments, bucket.key));
    ui::SheetOptions options;
    options.draggable = ui::SheetExtent{0.75, 0.25, 1.0, true};
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(this).showSheet(sheet, options);
}

} // namespace brisq::app

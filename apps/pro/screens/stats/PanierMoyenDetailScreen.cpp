/*
 * Computes a period's average basket and draws it as a line. present groups the valued
 * appointments into detail buckets, sums revenue and baskets over all of them, and keeps only
 * buckets with a basket as points. render then sets the figure, the count line and the chart.
 * render runs again on a language change and draws only the titles until present has run.
 */
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/l10n/stats/StatsTexts.h"

#include <algorithm>

namespace brisq::app {

namespace {

using namespace shared::stats;

const QString kLogLabel = QStringLiteral("Erreur panier moyen");

} // namespace

PanierMoyenDetailScreen::PanierMoyenDetailScreen(StatsDetailArgs args, QWidget *parent)
    : StatsDetailPage(std::move(args), kLogLabel, st::basketDetailChart, parent)
{
    setUp();
    [[maybe_unused]] QCoro::Task<void> first = load();
}

PanierMoyenDetailScreen::PanierMoyenDetailScreen(StatsDetailArgs args, const shared::PeriodAppointments &rows,
                  QWidget *parent)
    : StatsDetailPage(std::move(args), kLogLabel, st::basketDetailChart, parent)
{
    setUp();
    present(rows);
}

void PanierMoyenDetailScreen::setUp()
{
    setObjectName(QStringLiteral("PanierMoyenDetailScreen"));
    AppLocalizationsX::onLanguageChanged(this, [this] { render(); });
}

void PanierMoyenDetailScreen::present(const shared::PeriodAppointments &read)
{
    // Forecast periods value appointments as forecasts and all others as results.
    const PeriodKind kind = args().isForecast ? PeriodKind::Forecast : PeriodKind::Results;
    const QList<DetailBucket> buckets = detailBucketsOf(valuedAppointmentsOf(read.rows, kind, read.zone),
                                                        detailUnitFor(args().range));
    double revenue = 0;
    m_count = 0;
    m_points.clear();
    for (const DetailBucket &bucket : buckets) {
        // Revenue and baskets are summed over every bucket. A bucket with revenue but no basket
        // still counts in m_average, though it draws no point.
        revenue += bucket.revenue;
        m_count += bucket.baskets;
        if (bucket.baskets > 0)
            m_points.append(bucket);
    }
    m_average = averageBasket(revenue, m_count);
    m_truncated = read.truncated;
    m_loaded = true;
    render();
}

void PanierMoyenDetailScreen::render()
{
    const QString title =
        args().isForecast ? statstext::forecastBasketTitle() : common::averageBasketLabel();
    // In forecast mode the title is also used as the subtitle.
    setTitles(title, args().isForecast ? title : statstext::periodBasketTitle());
    if (!m_loaded)
        return;
    setFigure(statsformat::full(m_average));
    setCountLine(statsformat::basketCountLine(m_count));
    setTruncated(m_truncated);
    if (m_points.isEmpty()) {
        showEmpty(common::noDataForPeriodText());
        return;
    }
    const bool withYear = spansYears(args().range);
    charts::ChartData data;
    data.kind = charts::ChartKind::Line;
    // Starting from the overall average keeps the dashed reference line inside the axis even when
    // every point lies below it.
    double largest = m_average;
    QStringList labels;
    for (const DetailBucket &bucket : m_points) {
        const QString label = statsformat::detailLabel(bucket.key, withYear);
        labels.append(label);
        data.points.append({label, {bucket.average()}});
        largest = std::max(largest, bucket.average());
    }
    // The axis reaches 45% above the highest value: a highest of 60 gives 87. When everything is
    // zero the axis falls back to 1.
    const double maxY = 1.45 * largest;
    data.axis = {maxY > 0 ? maxY : 1, charts::niceInterval(maxY)};
    data.reference = m_average;
    data.referenceLabel = statstext::averageShortPrefix() + statsformat::compact(m_average);
    data.color = [](const AppThemeColors &palette, int) { return palette.accent; };
    data.valueLabel = &statsformat::yLabel;
    // The tooltip keeps its own copies of labels and points, so a later present doesn't change
    // what an existing chart's tooltip reads.
    const QList<DetailBucket> points = m_points;
    data.tooltip = [labels, points](int index, int) {
        const DetailBucket &point = points.at(index);
        return labels.at(index) + QLatin1Char('\n') + statsformat::compact(point.average()) +
               QStringLiteral(" · ") + statsformat::basketCountShort(point.baskets);
    };
    const st::StatsDetailStyle &style = st::statsDetail;
    // The chart widens with the number of points: basketSlot for each point plus a fixed extra.
    showChart(std::move(data), int(m_points.size()) * style.basketSlot + style.basketChartExtra);
}

} // namespace brisq::app

// The statistics charts' costs. Data: the revenue series, the booking series and the detail
// buckets of a month of 3,000 appointments (the read's cap), from rows already read (goal:
// under 5 ms each). Painting: a revenue line and a booking chart of 365 daily buckets, each
// frame moving the hovered point (tooltip included) and painting the whole chart into an image
// the size of a wide window's card (goal: under 16 ms a frame); the revenue chart painted
// afresh (new data, as after a load); the bare frame of the same size.
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/charts/TrendChart.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "bench/support/BenchProgram.h"
#include "shared_lib/stats/ChartBuckets.h"
#include "shared_lib/stats/DetailBuckets.h"
#include "shared_lib/stats/PeriodValues.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace brisq;
using namespace brisq::shared;

namespace {

const QTimeZone kZone("America/Costa_Rica");
const QSize kChartSize(1100, 260);

struct Bench {
    QVariantList rows;
    DateTimeRange month;
    DateTimeRange year;
    stats::RevenueTrend yearRevenue;
    stats::BookingTrend yearBookings;
};
Bench *fixture = nullptr;

void setUp()
{
    static const QStringList statuses{"confirmed", "completed", "cancelled", "no_show", "pending"};
    fixture->month = {QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
                    QDateTime(QDate(2030, 1, 31), QTime(0, 0), kZone)};
    for (int i = 0; i < 3000; ++i) {
        const QDateTime start(QDate(2030, 1, 1 + i % 31), QTime(8 + i % 11, (i * 7) % 60), kZone);
        QVariantMap row{{"appointment_date", start.toUTC().toString(Qt::ISODateWithMs)},
                        {"status", statuses.at(i % statuses.size())},
                        {"price", 5000 + (i % 13) * 500}};
        if (i % 10 == 3) {
            row.insert("prepayment_status", "confirmed");
            row.insert("prepayment_amount", 2000);
        }
        fixture->rows.append(row);
    }
    fixture->year = {QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
                   QDateTime(QDate(2030, 12, 31), QTime(0, 0), kZone)};
    for (int day = 0; day < 365; ++day) {
        const QDate date = QDate(2030, 1, 1).addDays(day);
        fixture->yearRevenue.buckets.append({date, 20000.0 + (day * 7919) % 50000});
        fixture->yearBookings.buckets.append({date, {day % 9, day % 3, day % 2}});
    }
    app::loadAppFonts();
}

void RevenueSeriesOf3000Rows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::revenueTrendOf(fixture->rows, fixture->month, kZone, false));
}

void BookingSeriesOf3000Rows(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::bookingTrendOf(fixture->rows, fixture->month, kZone, false));
}

void DetailBucketsOf3000Rows(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<stats::ValuedAppointment> valued =
            stats::valuedAppointmentsOf(fixture->rows, stats::PeriodKind::Results, kZone);
        benchmark::DoNotOptimize(stats::detailBucketsOf(valued, stats::DetailUnit::Week));
    }
}

// Each frame hovers the next bucket and paints the whole chart.
void paintOnHover(benchmark::State &state, app::charts::TrendChart &chart)
{
    chart.resize(kChartSize);
    QImage frame(kChartSize, QImage::Format_ARGB32_Premultiplied);
    int index = 0;
    const int points = int(chart.data().points.size());
    for (auto _ : state) {
        chart.setHovered(app::charts::ChartHit{index, 0});
        index = (index + 1) % points;
        frame.fill(Qt::transparent);
        chart.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void RevenueYearFrameOnHover(benchmark::State &state)
{
    app::charts::TrendChart chart(app::st::revenueTrendChart);
    chart.setData(app::revenueTrendChart(fixture->yearRevenue));
    paintOnHover(state, chart);
}

void BookingYearFrameOnHover(benchmark::State &state)
{
    app::charts::TrendChart chart(app::st::bookingTrendChart);
    chart.setData(app::bookingTrendChart(fixture->yearBookings));
    paintOnHover(state, chart);
}

// A new series each frame: the chart's layer is painted again.
void RevenueYearFreshPaint(benchmark::State &state)
{
    app::charts::TrendChart chart(app::st::revenueTrendChart);
    chart.resize(kChartSize);
    const app::charts::ChartData data = app::revenueTrendChart(fixture->yearRevenue);
    QImage frame(kChartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.setData(data);
        frame.fill(Qt::transparent);
        chart.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The floor: the same image filled and a plain widget of that size rendered into it.
void BareFrame(benchmark::State &state)
{
    QWidget plain;
    plain.resize(kChartSize);
    QImage frame(kChartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        plain.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

} // namespace

BENCHMARK(RevenueSeriesOf3000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BookingSeriesOf3000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailBucketsOf3000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(RevenueYearFrameOnHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BookingYearFrameOnHover)->Unit(benchmark::kMillisecond);
BENCHMARK(RevenueYearFreshPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"Revenue year frame / bare frame", "RevenueYearFrameOnHover", "BareFrame"},
         {"Booking year frame / bare frame", "BookingYearFrameOnHover", "BareFrame"},
         {"Revenue year fresh paint / bare frame", "RevenueYearFreshPaint", "BareFrame"}});
}

// The statistics charts' costs. Data: the revenue and booking series and the detail buckets of
// a month of 3,000 appointments (the read's cap), from rows already read (goal: under 5 ms).
// Painting: a revenue line and a booking chart of 365 daily buckets, each frame moving the
// hovered point (tooltip included) and painting the whole chart into an image the size of a
// wide window's card (goal: under 16 ms a frame), beside the bare frame of the same size.
#include "apps/pro/screens/stats/TrendCharts.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/charts/TrendChart.h"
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
Bench *bench = nullptr;

void setUp()
{
    static const QStringList statuses{"confirmed", "completed", "cancelled", "no_show", "pending"};
    bench->month = {QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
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
        bench->rows.append(row);
    }
    bench->year = {QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
                   QDateTime(QDate(2030, 12, 31), QTime(0, 0), kZone)};
    for (int day = 0; day < 365; ++day) {
        const QDate date = QDate(2030, 1, 1).addDays(day);
        bench->yearRevenue.buckets.append({date, 20000.0 + (day * 7919) % 50000});
        bench->yearBookings.buckets.append({date, {day % 9, day % 3, day % 2}});
    }
    app::loadAppFonts();
}

void SeriesOf3000Rows(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(stats::revenueTrendOf(bench->rows, bench->month, kZone, false));
        benchmark::DoNotOptimize(stats::bookingTrendOf(bench->rows, bench->month, kZone, false));
    }
}

void DetailBucketsOf3000Rows(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<stats::ValuedAppointment> valued =
            stats::valuedAppointmentsOf(bench->rows, stats::PeriodKind::Results, kZone);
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
    chart.setData(app::revenueTrendChart(bench->yearRevenue));
    paintOnHover(state, chart);
}

void BookingYearFrameOnHover(benchmark::State &state)
{
    app::charts::TrendChart chart(app::st::bookingTrendChart);
    chart.setData(app::bookingTrendChart(bench->yearBookings));
    paintOnHover(state, chart);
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

BENCHMARK(SeriesOf3000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailBucketsOf3000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(RevenueYearFrameOnHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BookingYearFrameOnHover)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<Bench, QApplication>(
        argc, argv, bench, setUp,
        {{"Revenue year frame / bare frame", "RevenueYearFrameOnHover", "BareFrame"},
         {"Booking year frame / bare frame", "BookingYearFrameOnHover", "BareFrame"}});
}

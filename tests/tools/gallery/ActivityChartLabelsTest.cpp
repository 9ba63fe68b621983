// The activity dashboard's trend charts as the program lays them out, at each window size and
// in both languages, over weeks whose dates are the longest to write ("16/11", "23/11"): every
// date under the axis is drawn whole inside its chart and its card, and, read from the painted
// pixels, clear of the revenue line's points at zero.
#include "apps/pro/theme/ChartStyles.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/GalleryStage.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <string>

using namespace brisq;
using shared::stats::ChartBucketGranularity;

namespace {

const gallery::GalleryScene *dashboardScene()
{
    for (const gallery::GalleryScene &scene : gallery::GalleryRegistry::scenes()) {
        if (scene.name == QStringLiteral("activity-dashboard"))
            return &scene;
    }
    return nullptr;
}

std::string described(const QString &label, const QRectF &box, const QRect &area)
{
    return QStringLiteral("%1 drawn at y %2 to %3 in 0 to %4, x %5 to %6 in 0 to %7")
        .arg(label)
        .arg(box.top())
        .arg(box.bottom())
        .arg(area.height())
        .arg(box.left())
        .arg(box.right())
        .arg(area.width())
        .toStdString();
}

// A month of days from 16/11, nothing earned but on three days: the row of points at zero runs
// along the axis over the dates.
shared::stats::RevenueTrend quietMonth()
{
    shared::stats::RevenueTrend trend{ChartBucketGranularity::Day, {}, false};
    for (int day = 0; day <= 30; ++day)
        trend.buckets.append({QDate(2026, 11, 16).addDays(day), day % 10 == 9 ? 15000.0 : 0.0});
    return trend;
}

// The rows of `image` (device pixels) in columns `from` to `to` where `inked` holds.
template <typename Inked> QList<int> inkedRows(const QImage &image, int from, int to, Inked inked)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, from); x <= std::min(image.width() - 1, to); ++x) {
            if (inked(x, y)) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// The activity dashboard shown at each of its window sizes, in French then Spanish, handed to
// `check`.
template <typename Check> void atEachSizeAndLanguage(Check check)
{
    const gallery::GalleryStage stage;
    ASSERT_TRUE(stage.error().isEmpty()) << stage.error().toStdString();
    const gallery::GalleryScene *scene = dashboardScene();
    ASSERT_NE(scene, nullptr);
    for (const QSize size : scene->sizes) {
        for (const bool french : {true, false}) {
            SCOPED_TRACE(testing::Message() << size.width() << "×" << size.height()
                                            << (french ? ", French" : ", Spanish"));
            const std::unique_ptr<QWidget> window = stage.show(*scene, size, false, french);
            check(*window);
        }
    }
}

} // namespace

TEST(ActivityCharts, EveryDateUnderTheAxisIsDrawnWhole)
{
    shared::stats::RevenueTrend revenue{ChartBucketGranularity::Week, {}, false};
    shared::stats::BookingTrend bookings{ChartBucketGranularity::Week, {}, false};
    for (int week = 0; week < 5; ++week) {
        const QDate monday = QDate(2026, 11, 2).addDays(7 * week); // 2/11 to 30/11
        revenue.buckets.append({monday, 120000.0 + 15000 * week});
        bookings.buckets.append({monday, {8 + week, 2, 1}});
    }
    atEachSizeAndLanguage([&](const QWidget &window) {
        auto *revenueCard = window.findChild<app::RevenueChartWidget *>();
        auto *bookingCard = window.findChild<app::BookingTrendWidget *>();
        ASSERT_TRUE(revenueCard && bookingCard);
        revenueCard->showTrend(revenue);
        bookingCard->showTrend(bookings);
        for (app::TrendCard *card : {static_cast<app::TrendCard *>(revenueCard),
                                     static_cast<app::TrendCard *>(bookingCard)}) {
            const app::charts::TrendChart *chart = card->chart();
            ASSERT_TRUE(card->showsChart());
            const app::charts::ChartGeometry geometry = chart->geometryNow();
            ASSERT_FALSE(geometry.labelledBuckets().isEmpty());
            for (const int i : geometry.labelledBuckets()) {
                const QRectF box = geometry.labelBox(i);
                const QString label = chart->data().points.at(i).label;
                EXPECT_TRUE(QRectF(chart->rect()).contains(box))
                    << described(label, box, chart->rect());
                const QRectF inCard = box.translated(chart->mapTo(card, QPoint()));
                EXPECT_TRUE(QRectF(card->rect()).contains(inCard))
                    << described(label, inCard, card->rect());
            }
        }
    });
}

// The chart painted with its dates and again without them (same plot): the pixels that differ
// are a date's ink; without them, what differs from the widget's empty last row is the plot's
// (points, line, grid). Between the points at zero and a date's last letter, the style's gap
// stays clear (less the pixel antialiasing may take), and no ink of a date reaches the
// widget's last row.
TEST(ActivityCharts, DatesArePaintedClearOfThePointsAtZero)
{
    const int clearRows = app::st::revenueTrendChart.labelGap - 1;
    atEachSizeAndLanguage([&](const QWidget &window) {
        auto *card = window.findChild<app::RevenueChartWidget *>();
        ASSERT_TRUE(card);
        card->showTrend(quietMonth());
        app::charts::TrendChart *chart = card->chart();
        const QRectF plot = chart->geometryNow().plot();
        QList<QRectF> boxes;
        for (const int i : chart->geometryNow().labelledBuckets())
            boxes.append(chart->geometryNow().labelBox(i));
        ASSERT_EQ(boxes.size(), 5); // 16/11 to 14/12
        const QImage dated = chart->grab().toImage();
        app::charts::ChartData bare = chart->data();
        for (app::charts::ChartPoint &point : bare.points)
            point.label.clear();
        chart->setData(bare);
        ASSERT_EQ(chart->geometryNow().plot(), plot);
        const QImage undated = chart->grab().toImage();
        ASSERT_EQ(dated.size(), undated.size());
        const double ratio = dated.devicePixelRatio();
        for (const QRectF &box : boxes) {
            const int from = int(std::floor(box.left() * ratio)) - 1;
            const int to = int(std::ceil(box.right() * ratio)) + 1;
            const QList<int> date = inkedRows(dated, from, to, [&](int x, int y) {
                return dated.pixel(x, y) != undated.pixel(x, y);
            });
            const QList<int> plotted = inkedRows(undated, from, to, [&](int x, int y) {
                return undated.pixel(x, y) != undated.pixel(x, undated.height() - 1);
            });
            ASSERT_FALSE(date.isEmpty() || plotted.isEmpty()) << box.center().x();
            SCOPED_TRACE(testing::Message()
                         << "date at x " << box.center().x() << ": ink rows " << date.first()
                         << " to " << date.last() << ", the plot's down to " << plotted.last()
                         << ", the widget's " << dated.height());
            EXPECT_GE(date.first() - plotted.last() - 1, clearRows * ratio);
            EXPECT_LT(date.last(), dated.height() - 1);
        }
    });
}

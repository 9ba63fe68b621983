// The activity dashboard's trend charts as the program lays them out, at each window size and
// in both languages, over weeks whose dates are the longest to write ("16/11", "23/11"): every
// date under the axis is drawn whole inside its chart and its card.
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/GalleryStage.h"

#include <gtest/gtest.h>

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

} // namespace

TEST(ActivityCharts, EveryDateUnderTheAxisIsDrawnWhole)
{
    const gallery::GalleryStage stage;
    ASSERT_TRUE(stage.error().isEmpty()) << stage.error().toStdString();
    const gallery::GalleryScene *scene = dashboardScene();
    ASSERT_NE(scene, nullptr);
    shared::stats::RevenueTrend revenue{ChartBucketGranularity::Week, {}, false};
    shared::stats::BookingTrend bookings{ChartBucketGranularity::Week, {}, false};
    for (int week = 0; week < 5; ++week) {
        const QDate monday = QDate(2026, 11, 2).addDays(7 * week); // 2/11 to 30/11
        revenue.buckets.append({monday, 120000.0 + 15000 * week});
        bookings.buckets.append({monday, {8 + week, 2, 1}});
    }
    for (const QSize size : scene->sizes) {
        for (const bool french : {true, false}) {
            SCOPED_TRACE(testing::Message() << size.width() << "×" << size.height()
                                            << (french ? ", French" : ", Spanish"));
            const std::unique_ptr<QWidget> window = stage.show(*scene, size, false, french);
            auto *revenueCard = window->findChild<app::RevenueChartWidget *>();
            auto *bookingCard = window->findChild<app::BookingTrendWidget *>();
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
        }
    }
}

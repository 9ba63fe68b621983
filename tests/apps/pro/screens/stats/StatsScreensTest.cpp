// The statistics screens against the real gateway: the detail screens show the dashboard's own
// figures for the same period (whole last day included), hours in hour order, the bucket sheet
// of a bar, the notice of a period cut at the row cap; the trend cards' empty state and
// reload.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/stats/StatsFormat.h"
#include "apps/pro/screens/stats/BucketSheet.h"
#include "apps/pro/screens/stats/PanierMoyenDetailScreen.h"
#include "apps/pro/screens/stats/RevenueDetailScreen.h"
#include "apps/pro/widgets/charts/TrendCharts.h"
#include "apps/pro/widgets/common/RefreshButton.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/StatsService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;

namespace {

// Monday 7 to Wednesday 9 January 2030 as the date-range picker gives it: the end is the last
// day's midnight. The salon is in Côte d'Ivoire (UTC).
const shared::DateTimeRange kPeriod{QDateTime(QDate(2030, 1, 7), QTime(0, 0)),
                                    QDateTime(QDate(2030, 1, 9), QTime(0, 0))};

class StatsScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pro = app.createPro();
        app.signIn(pro);
        area.resize(900, 640);
        ui::OverlayHost::install(&area);
        new QVBoxLayout(&area);
        area.layout()->setContentsMargins(0, 0, 0, 0);
    }

    void appointment(const char *utc, const char *status, QVariant price,
                     const QVariant &deposit = {})
    {
        test::TestDatabase::instance().exec(
            QStringLiteral("insert into public.appointments (pro_id, appointment_date, status, "
                           "price, prepayment_status, prepayment_amount) values ($1, $2, $3, $4, "
                           "$5, $6)"),
            {pro.id, QString::fromLatin1(utc), QString::fromLatin1(status), price,
             deposit.isValid() ? QVariant(QStringLiteral("confirmed")) : QVariant(), deposit});
    }

    // A fortnight's mix, the later hour met first, a kept deposit and a visit late on the last
    // day; one appointment the day after.
    void fillPeriod()
    {
        appointment("2030-01-07T18:00:00Z", "confirmed", 1000);
        appointment("2030-01-08T09:15:00Z", "completed", 5000);
        appointment("2030-01-08T10:00:00Z", "no_show", QVariant(), 2000);
        appointment("2030-01-08T11:00:00Z", "pending", 4000);
        appointment("2030-01-09T09:30:00Z", "confirmed", QVariant()); // no price
        appointment("2030-01-09T22:30:00Z", "confirmed", 2500);
        appointment("2030-01-10T00:30:00Z", "confirmed", 9999); // the day after
    }

    QVariantMap card()
    {
        return test::await(shared::StatsService::instance().calculatePastStats(pro.id, kPeriod));
    }

    template <typename Screen> Screen *open(Screen *screen)
    {
        area.layout()->addWidget(screen);
        area.show();
        EXPECT_TRUE(AppHarness::waitUntil([&] { return screen->showsChart() || screen->showsEmpty() || screen->showsError(); }));
        return screen;
    }

    AppHarness app;
    test::TestAccount pro;
    QWidget area;
};

TEST_F(StatsScreensTest, RevenueDetailShowsTheCardsRevenueByHour)
{
    fillPeriod();
    auto *screen = open(new RevenueDetailScreen({kPeriod, pro.id, QString(), false}));
    ASSERT_TRUE(screen->showsChart());
    const QVariantMap figures = card();
    EXPECT_DOUBLE_EQ(screen->total(), figures.value(shared::stats::key::revenue).toDouble());
    EXPECT_DOUBLE_EQ(screen->total(), 10500);
    EXPECT_EQ(screen->figureText(), statsformat::full(10500));
    EXPECT_EQ(screen->titleText(), "Chiffre d'affaires");
    // A span of two days: one bucket per hour, in hour order.
    QList<int> hours;
    for (const auto &bucket : screen->buckets())
        hours.append(bucket.key.hour);
    EXPECT_EQ(hours, (QList<int>{9, 10, 18, 22}));
    EXPECT_EQ(screen->chart()->data().points.first().label, "09h");
    EXPECT_FALSE(area.findChild<QLabel *>("statsDetailTruncated")->isVisible());
}

// The detail names the dates it covers and reads them again on its refresh action, keeping the
// figure shown meanwhile.
TEST_F(StatsScreensTest, RevenueDetailNamesItsPeriodAndRefreshes)
{
    fillPeriod();
    auto *screen = open(new RevenueDetailScreen({kPeriod, pro.id, QString(), false}));
    ASSERT_TRUE(screen->showsChart());
    EXPECT_EQ(screen->periodText(), "7 janv. 2030 → 9 janv. 2030");
    appointment("2030-01-08T15:00:00Z", "confirmed", 4500);
    auto *refresh = area.findChild<RefreshButton *>();
    ASSERT_NE(refresh, nullptr);
    QTest::mouseClick(refresh, Qt::LeftButton);
    EXPECT_EQ(screen->figureText(), statsformat::full(10500)) << "kept while reading";
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->total() == 15000; }));
    EXPECT_EQ(screen->figureText(), statsformat::full(15000));
}

TEST_F(StatsScreensTest, BasketDetailShowsTheCardsAverage)
{
    fillPeriod();
    auto *screen = open(new PanierMoyenDetailScreen({kPeriod, pro.id, QString(), false}));
    ASSERT_TRUE(screen->showsChart());
    const QVariantMap figures = card();
    EXPECT_DOUBLE_EQ(screen->average(), figures.value(shared::stats::key::panierMoyen).toDouble());
    EXPECT_EQ(screen->count(), figures.value(shared::stats::key::appointmentCount).toInt());
    EXPECT_EQ(screen->count(), 4);
    EXPECT_EQ(area.findChild<QLabel *>("statsDetailCount")->text(), "sur 4 rendez-vous");
    // The kept deposit's hour has no visit: no point there.
    EXPECT_EQ(screen->points().size(), 3);
    EXPECT_DOUBLE_EQ(*screen->chart()->data().reference, screen->average());
}

TEST_F(StatsScreensTest, ForecastCountsWhatIsBooked)
{
    fillPeriod();
    auto *screen = open(new PanierMoyenDetailScreen({kPeriod, pro.id, QString(), true}));
    const QVariantMap figures =
        test::await(shared::StatsService::instance().calculateFutureStats(pro.id, kPeriod));
    EXPECT_DOUBLE_EQ(screen->average(), figures.value(shared::stats::key::panierMoyen).toDouble());
    EXPECT_EQ(screen->titleText(), QString::fromUtf8("Panier moyen projeté"));
}

TEST_F(StatsScreensTest, ABarOpensTheTotalsOfItsDays)
{
    appointment("2030-01-07T09:00:00Z", "confirmed", 1000);
    appointment("2030-01-09T09:30:00Z", "confirmed", 2500);
    appointment("2030-01-09T11:00:00Z", "confirmed", 500);
    auto *screen = open(new RevenueDetailScreen({kPeriod, pro.id, QString(), false}));
    ASSERT_TRUE(screen->showsChart());
    QTest::qWait(0);
    charts::TrendChart *chart = screen->chart();
    const QPoint bar = chart->geometryNow().segmentRect(0, 0).center().toPoint(); // 09h
    QTest::mouseClick(chart, Qt::LeftButton, {}, bar);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return area.findChild<BucketSheet *>() != nullptr; }));
    auto *sheet = area.findChild<BucketSheet *>();
    EXPECT_EQ(sheet->findChild<QLabel *>("statsBucketTitle")->text(), "09H");
    EXPECT_EQ(sheet->findChild<QLabel *>("statsBucketTotal")->text(), statsformat::full(3500));
}

TEST_F(StatsScreensTest, APeriodPastTheCapSaysSo)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.appointments (pro_id, appointment_date, status, price)"
                       " select $1, timestamptz '2030-01-08T15:00:00Z' - i * interval '1 second',"
                       " 'confirmed', 1 from generate_series(1, $2::int) i"),
        {pro.id, shared::stats::appointmentRowCap + 1});
    open(new RevenueDetailScreen({kPeriod, pro.id, QString(), false}));
    auto *notice = area.findChild<QLabel *>("statsDetailTruncated");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), statsformat::truncatedNotice());
}

TEST_F(StatsScreensTest, TrendCardsShowNothingForPendingOnlyAndKeepTheirSeriesOnRefresh)
{
    appointment("2030-01-08T11:00:00Z", "pending", 4000);
    const TrendInputs inputs{pro.id, QString(), kPeriod, 0};
    auto *revenue = new RevenueChartWidget(inputs);
    auto *bookings = new BookingTrendWidget(inputs);
    area.layout()->addWidget(revenue);
    area.layout()->addWidget(bookings);
    area.show();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return revenue->showsEmpty() && bookings->showsEmpty(); }));

    appointment("2030-01-08T12:00:00Z", "confirmed", 4000);
    TrendInputs refreshed = inputs;
    refreshed.refreshTick = 1;
    revenue->setInputs(refreshed);
    EXPECT_TRUE(revenue->showsEmpty()); // the shown series stays until the new one arrives
    ASSERT_TRUE(AppHarness::waitUntil([&] { return revenue->showsChart(); }));
    EXPECT_EQ(revenue->chart()->data().points.size(), 3);
    EXPECT_DOUBLE_EQ(revenue->chart()->data().points[1].values.first(), 4000);
}

} // namespace

// Amounts carry the market's currency, not the language's: a salon of Côte d'Ivoire read in
// Spanish still counts in FCFA.
TEST_F(StatsScreensTest, AmountsCarryTheMarketsCurrencyWhateverTheLanguage)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    const QString compact = statsformat::compact(950);
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    EXPECT_EQ(compact, QString::fromUtf8("950 FCFA"));
}

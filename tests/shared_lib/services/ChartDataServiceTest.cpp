// The trend series end to end: the rows ChartDataService reads through the gateway, with the
// period's whole last day, the staff filter in the query, and the truncation flag at the cap.
#include "shared_lib/services/ChartDataService.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/support/RecordingTransport.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

class ChartDataServiceTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        service = ChartDataService(pro.get());
    }

    ChartDataService service{nullptr};
};

// A custom range ends at its last day's midnight; that day's evening still counts.
TEST_F(ChartDataServiceTest, TheLastDayCountsWhole)
{
    const DateTimeRange range{salonTime("2030-01-07T00:00"), salonTime("2030-01-09T00:00")};
    appointment("2030-01-07T09:00", {{"price", 1000}});
    appointment("2030-01-09T18:30", {{"price", 2500}});
    appointment("2030-01-09T19:00", {{"status", "no_show"}});
    appointment("2030-01-10T00:00", {{"price", 9999}}); // the day after

    const stats::RevenueTrend revenue = await(service.getRevenueTrend(ownerId, range));
    ASSERT_EQ(revenue.buckets.size(), 3);
    EXPECT_DOUBLE_EQ(revenue.buckets[0].revenue, 1000);
    EXPECT_DOUBLE_EQ(revenue.buckets[1].revenue, 0);
    EXPECT_DOUBLE_EQ(revenue.buckets[2].revenue, 2500);
    EXPECT_FALSE(revenue.truncated);

    const stats::BookingTrend bookings = await(service.getBookingTrend(ownerId, range));
    ASSERT_EQ(bookings.buckets.size(), 3);
    EXPECT_EQ(bookings.buckets[2].counts, (stats::BookingCounts{1, 0, 1}));
}

TEST_F(ChartDataServiceTest, StaffFilterKeepsThePersonsAppointments)
{
    const QString staff = addStaff();
    const DateTimeRange day{salonTime("2030-01-07T00:00"), salonTime("2030-01-07T00:00")};
    appointment("2030-01-07T09:00", {{"employee_id", ownerId}, {"price", 100}});
    appointment("2030-01-07T10:00", {{"employee_id", staff}, {"price", 20}});
    const stats::RevenueTrend mine = await(service.getRevenueTrend(ownerId, day, staff));
    ASSERT_EQ(mine.buckets.size(), 1);
    EXPECT_DOUBLE_EQ(mine.buckets[0].revenue, 20);
    const stats::RevenueTrend all = await(service.getRevenueTrend(ownerId, day));
    EXPECT_DOUBLE_EQ(all.buckets[0].revenue, 120);
}

// Past the cap the series says so, and keeps the period's first appointments.
TEST_F(ChartDataServiceTest, SeriesPastTheCapIsMarkedTruncated)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.appointments (pro_id, appointment_date, status)"
                       " select $1, timestamptz '2030-01-08T15:00:00Z' - i * interval '1 second',"
                       " 'confirmed' from generate_series(1, $2::int) i"),
        {ownerId, stats::appointmentRowCap});
    appointment("2030-01-09T10:00"); // the latest: left out
    const DateTimeRange range{salonTime("2030-01-07T00:00"), salonTime("2030-01-09T00:00")};
    const stats::BookingTrend trend = await(service.getBookingTrend(ownerId, range));
    EXPECT_TRUE(trend.truncated);
    ASSERT_EQ(trend.buckets.size(), 3);
    EXPECT_EQ(trend.buckets[1].counts.confirmed, stats::appointmentRowCap);
    EXPECT_EQ(trend.buckets[2].counts.confirmed, 0);
}

TEST_F(ChartDataServiceTest, AFailedReadIsLoggedAndPassedOn)
{
    transport->offline = true;
    const DateTimeRange day{salonTime("2030-01-07T00:00"), salonTime("2030-01-07T00:00")};
    EXPECT_ANY_THROW(await(service.getBookingTrend(ownerId, day)));
    ASSERT_FALSE(crashes->reports.isEmpty());
    EXPECT_EQ(crashes->reports.last().reason, "ChartDataService.getBookingTrend");
}

} // namespace

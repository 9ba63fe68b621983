// The detail screens' buckets on hand-made rows: the unit by period length, hours in hour
// order whatever order the rows came in, weeks from a Monday before the period, months, and
// the day totals of one bucket.
#include "shared_lib/stats/DetailBuckets.h"

#include "tests/shared_lib/stats/StatsRows.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

// Reads the text as a wall-clock time and rebuilds it with the same date and time in kSalonZone,
// so "09:40" means 09:40 on the salon's clock whatever zone the machine runs in.
QDateTime salon(const char *wallClock)
{
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(wallClock), Qt::ISODate);
    return QDateTime(local.date(), local.time(), kSalonZone);
}

// An ISO date such as "2029-12-31"; text that does not parse gives an invalid QDate, which then
// fails the equality checks.
QDate day(const char *iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The period runs from midnight on 2030-01-01 to that instant plus days, and unit is the detail
// unit expected for that length.
struct UnitCase {
    const char *name;
    int days;
    DetailUnit unit;
};

class Unit : public ::testing::TestWithParam<UnitCase> {};

// Only the period's length varies, always measured from the same midnight start, so each case pins
// one side of a threshold.
TEST_P(Unit, FollowsTheWholeDaysOfThePeriod)
{
    const QDateTime start = salon("2030-01-01T00:00");
    EXPECT_EQ(detailUnitFor({start, start.addDays(GetParam().days)}), GetParam().unit);
}

// The cases come in pairs around each threshold: 2 and 3 days split Hour from Day, 14 and 15 split
// Day from Week, and 90 and 91 split Week from Month. A zero-length period stays in hours.
INSTANTIATE_TEST_SUITE_P(Days, Unit,
                         ::testing::Values(UnitCase{"Today", 0, DetailUnit::Hour},
                                           UnitCase{"TwoDays", 2, DetailUnit::Hour},
                                           UnitCase{"ThreeDays", 3, DetailUnit::Day},
                                           UnitCase{"TwoWeeks", 14, DetailUnit::Day},
                                           UnitCase{"Fifteen", 15, DetailUnit::Week},
                                           UnitCase{"Ninety", 90, DetailUnit::Week},
                                           UnitCase{"NinetyOne", 91, DetailUnit::Month},
                                           UnitCase{"Year", 365, DetailUnit::Month}),
                         brisq::test::byName);

// basket defaults to true. A row built with false still adds its revenue to the bucket but not to
// its basket count, as the February row of the weeks and months test shows.
ValuedAppointment at(const char *wallClock, double revenue, bool basket = true)
{
    return {salon(wallClock), {revenue, basket}};
}

// In hour mode the day is dropped. 09:40 on the 7th and 09:05 on the 8th share hour 9 (200 + 300 =
// 500, two baskets), and the buckets come out as 9, 11 and 15 even though the 15:10 row is first.
TEST(DetailBuckets, HoursComeByHourWhateverTheOrderMet)
{
    const QList<DetailBucket> buckets = detailBucketsOf(
        {at("2030-01-08T15:10", 100), at("2030-01-07T09:40", 200), at("2030-01-08T09:05", 300),
         at("2030-01-07T11:00", 400)},
        DetailUnit::Hour);
    ASSERT_EQ(buckets.size(), 3);
    EXPECT_EQ(buckets[0].key.hour, 9);
    EXPECT_DOUBLE_EQ(buckets[0].revenue, 500);
    EXPECT_EQ(buckets[0].baskets, 2);
    EXPECT_EQ(buckets[1].key.hour, 11);
    EXPECT_EQ(buckets[2].key.hour, 15);
}

// 2030-01-02 falls in the week starting Monday 2029-12-31. 01-31 and 02-01 share the week of
// 01-28: revenue 50 + 25 = 75 over one basket, so average() divides by baskets, not rows. February
// alone has revenue but no basket, and its average is 0.
TEST(DetailBuckets, WeeksStartOnTheirMondayAndMonthsOnTheFirst)
{
    const QList<ValuedAppointment> rows{at("2030-01-02T10:00", 100), at("2030-01-31T10:00", 50),
                                        at("2030-02-01T10:00", 25, false)};
    const QList<DetailBucket> weeks = detailBucketsOf(rows, DetailUnit::Week);
    ASSERT_EQ(weeks.size(), 2);
    EXPECT_EQ(weeks[0].key.start, day("2029-12-31")); // before a period starting on the 1st
    EXPECT_EQ(weeks[1].key.start, day("2030-01-28"));
    EXPECT_DOUBLE_EQ(weeks[1].revenue, 75);
    EXPECT_EQ(weeks[1].baskets, 1);
    EXPECT_DOUBLE_EQ(weeks[1].average(), 75);

    const QList<DetailBucket> months = detailBucketsOf(rows, DetailUnit::Month);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].key.start, day("2030-01-01"));
    EXPECT_DOUBLE_EQ(months[0].revenue, 150);
    EXPECT_EQ(months[1].key.start, day("2030-02-01"));
    EXPECT_EQ(months[1].baskets, 0);
    EXPECT_DOUBLE_EQ(months[1].average(), 0);
}

// The February row of 999 lies outside January's key and is left out. The January days come out in
// date order although the 3rd is listed first, and the 3rd sums 100 + 20 = 120.
TEST(DetailBuckets, DayTotalsOfABucketAddUpToIt)
{
    const QList<ValuedAppointment> rows{at("2030-01-03T10:00", 100), at("2030-01-01T10:00", 30),
                                        at("2030-01-03T12:00", 20), at("2030-02-01T10:00", 999)};
    const QList<DetailBucket> months = detailBucketsOf(rows, DetailUnit::Month);
    const QList<DayTotal> days = dayTotalsOf(rows, months[0].key);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].day, day("2030-01-01"));
    EXPECT_DOUBLE_EQ(days[0].revenue, 30);
    EXPECT_EQ(days[1].day, day("2030-01-03"));
    EXPECT_DOUBLE_EQ(days[1].revenue, 120);
    EXPECT_DOUBLE_EQ(days[0].revenue + days[1].revenue, months[0].revenue);
}

// A full calendar year does not span years. Under a year from 2029-12-15 does, because it crosses
// the new year.
TEST(DetailBuckets, MonthLabelsCarryTheYearOnlyAcrossYears)
{
    EXPECT_FALSE(spansYears({salon("2030-01-01T00:00"), salon("2030-12-31T00:00")}));
    EXPECT_TRUE(spansYears({salon("2029-12-15T00:00"), salon("2030-12-14T00:00")}));
}

} // namespace

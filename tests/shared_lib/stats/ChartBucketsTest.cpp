// The trend series on hand-made rows: bucket sizes by period length, bucket keys and ranges
// across a month end and a daylight-saving change, what counts per status, zero filling and
// the truncation flag.
#include "shared_lib/stats/ChartBuckets.h"

#include "tests/shared_lib/stats/StatsRows.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

using G = ChartBucketGranularity;

QDate day(const char *iso)
{
    // A malformed string would give an invalid QDate, so every case string must be a valid ISO
    // date.
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

DateTimeRange days(const char *first, const char *last)
{
    // Both ends fall at midnight in kSalonZone, so a one-day range has equal start and end.
    return {QDateTime(day(first), QTime(0, 0), kSalonZone),
            QDateTime(day(last), QTime(0, 0), kSalonZone)};
}

struct GranularityCase {
    const char *name;
    int days;
    G expected;
};

class Granularity : public ::testing::TestWithParam<GranularityCase> {};

TEST_P(Granularity, FollowsTheWholeDaysOfThePeriod)
{
    const QDateTime start(day("2030-01-01"), QTime(0, 0), kSalonZone);
    // The end lies GetParam().days whole days after the start, so OneDay is a span of zero length.
    const DateTimeRange range{start, start.addDays(GetParam().days)};
    EXPECT_EQ(granularityFor(range), GetParam().expected);
}

// Up to 62 days the buckets are days, from 63 to 300 they are weeks, and from 301 they are months.
INSTANTIATE_TEST_SUITE_P(Days, Granularity,
                         ::testing::Values(GranularityCase{"OneDay", 0, G::Day},
                                           GranularityCase{"SixtyTwo", 62, G::Day},
                                           GranularityCase{"SixtyThree", 63, G::Week},
                                           GranularityCase{"ThreeHundred", 300, G::Week},
                                           GranularityCase{"ThreeHundredOne", 301, G::Month}),
                         brisq::test::byName);

struct KeyCase {
    const char *name;
    const char *day;
    G granularity;
    const char *key;
};

class BucketKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BucketKey, IsTheFirstDayOfTheBucket)
{
    EXPECT_EQ(bucketKey(day(GetParam().day), GetParam().granularity), day(GetParam().key));
}

// Weeks start on Monday: Sunday 13 January 2030 goes back to the 7th, and 1 January 2030 falls in
// the week of Monday 31 December 2029.
INSTANTIATE_TEST_SUITE_P(
    Days, BucketKey,
    ::testing::Values(KeyCase{"DayIsItself", "2030-01-31", G::Day, "2030-01-31"},
                      KeyCase{"SundayGoesBackSixDays", "2030-01-13", G::Week, "2030-01-07"},
                      KeyCase{"MondayIsItsOwnWeek", "2030-01-07", G::Week, "2030-01-07"},
                      KeyCase{"WeekAcrossAMonthEnd", "2030-02-02", G::Week, "2030-01-28"},
                      KeyCase{"WeekAcrossAYearEnd", "2030-01-01", G::Week, "2029-12-31"},
                      KeyCase{"MonthEnd", "2030-01-31", G::Month, "2030-01-01"},
                      KeyCase{"LeapDay", "2028-02-29", G::Month, "2028-02-01"}),
    brisq::test::byName);

TEST(BucketRange, StepsByCalendarBucketsToTheEndsBucket)
{
    EXPECT_EQ(bucketRange(days("2030-01-30", "2030-02-02"), G::Day),
              (QList<QDate>{day("2030-01-30"), day("2030-01-31"), day("2030-02-01"),
                            day("2030-02-02")}));
    // Keys run from the start's bucket to the end's bucket, both included; 30 January to 2
    // February lies within the one week of Monday 28 January.
    EXPECT_EQ(bucketRange(days("2030-01-30", "2030-02-02"), G::Week),
              (QList<QDate>{day("2030-01-28")}));
    // 31 January to 1 March touches three months, so there are three month keys although the span
    // is barely a month.
    EXPECT_EQ(bucketRange(days("2030-01-31", "2030-03-01"), G::Month),
              (QList<QDate>{day("2030-01-01"), day("2030-02-01"), day("2030-03-01")}));
    EXPECT_EQ(bucketRange(days("2030-01-07", "2030-01-07"), G::Day),
              (QList<QDate>{day("2030-01-07")}));
}

TEST(BucketRange, StopsAtAThousandBuckets)
{
    // Ten years of days exceed kMaxChartBuckets, so the list is cut after that many consecutive
    // days from the start, not thinned.
    const QList<QDate> keys = bucketRange(days("2000-01-01", "2010-01-01"), G::Day);
    ASSERT_EQ(keys.size(), kMaxChartBuckets);
    EXPECT_EQ(keys.first(), day("2000-01-01"));
    EXPECT_EQ(keys.last(), day("2000-01-01").addDays(kMaxChartBuckets - 1));
}

// A salon whose zone changes its clocks: days stay calendar days, and a late appointment
// belongs to the salon's day, not the UTC one.
TEST(BookingTrend, DaysAcrossAClockChange)
{
    const QTimeZone paris("Europe/Paris");
    const DateTimeRange range{QDateTime(day("2030-03-30"), QTime(0, 0), paris),
                              QDateTime(day("2030-04-01"), QTime(0, 0), paris)};
    // Builds a row whose appointment_date is the Paris wall-clock time as a UTC ISO string, so the
    // trend must convert it back to the salon's zone.
    auto at = [&](const char *wallClock, const char *status) {
        const QDateTime local = QDateTime::fromString(QString::fromLatin1(wallClock), Qt::ISODate);
        return QVariant(QVariantMap{
            {"appointment_date",
             QDateTime(local.date(), local.time(), paris).toUTC().toString(Qt::ISODate)},
            {"status", status}});
    };
    // 00:30 on the 31st is 23:30 UTC on the 30th, yet it must land in the 31st's bucket; 08:00 on
    // 1 April counts although the range ends at that day's midnight, so the last day is read
    // whole.
    const QVariantList rows{at("2030-03-30T23:30", "confirmed"), at("2030-03-31T00:30", "no_show"),
                            at("2030-03-31T23:30", "cancelled"), at("2030-04-01T08:00", "completed")};
    const BookingTrend trend = bookingTrendOf(rows, range, paris, false);
    ASSERT_EQ(trend.buckets.size(), 3);
    EXPECT_EQ(trend.buckets[0].start, day("2030-03-30"));
    EXPECT_EQ(trend.buckets[0].counts, (BookingCounts{1, 0, 0}));
    EXPECT_EQ(trend.buckets[1].start, day("2030-03-31"));
    // The no-show and the cancellation each fill one of the two counts that confirmed and
    // completed leave at zero.
    EXPECT_EQ(trend.buckets[1].counts, (BookingCounts{0, 1, 1}));
    EXPECT_EQ(trend.buckets[2].start, day("2030-04-01"));
    EXPECT_EQ(trend.buckets[2].counts, (BookingCounts{1, 0, 0}));
}

TEST(BookingTrend, FillsTheQuietBucketsWithZerosOnlyWhenSomethingCounted)
{
    const DateTimeRange week = days("2030-01-07", "2030-01-13");
    const QVariantList pending{appointmentAt("2030-01-08T10:00", {{"status", "pending"}})};
    // A pending appointment counts for nothing, and with nothing counted the trend has no buckets
    // at all instead of seven zeros.
    EXPECT_TRUE(bookingTrendOf(pending, week, kSalonZone, false).buckets.isEmpty());

    // 22:00 on Sunday the 13th stays on the last day in the salon's zone, leaving zeros for the
    // six days before it.
    const QVariantList one{appointmentAt("2030-01-13T22:00", {{"status", "confirmed"}})};
    const BookingTrend trend = bookingTrendOf(one, week, kSalonZone, false);
    ASSERT_EQ(trend.buckets.size(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(trend.buckets[i].counts.total(), 0) << i;
    EXPECT_EQ(trend.buckets[6].counts, (BookingCounts{1, 0, 0}));
}

TEST(RevenueTrend, CountsTheRevenueOfTheFigures)
{
    const DateTimeRange range = days("2030-01-28", "2030-02-03");
    // Revenue counts confirmed and completed prices (5000 + 1000 = 6000 on the 31st) and a no-show
    // only through its confirmed prepayment of 2000, while pending and cancelled rows add nothing
    // despite their price.
    const QVariantList rows{
        appointmentAt("2030-01-31T10:00", {{"status", "confirmed"}, {"price", 5000}}),
        appointmentAt("2030-01-31T11:00", {{"status", "completed"}, {"price", 1000}}),
        appointmentAt("2030-02-01T10:00", {{"status", "confirmed"}}), // no price: a zero bucket
        appointmentAt("2030-02-02T10:00", {{"status", "no_show"},
                                           {"prepayment_status", "confirmed"},
                                           {"prepayment_amount", 2000}}),
        appointmentAt("2030-02-03T10:00", {{"status", "pending"}, {"price", 9999}}),
        appointmentAt("2030-02-03T11:00", {{"status", "cancelled"}, {"price", 9999}})};
    const RevenueTrend trend = revenueTrendOf(rows, range, kSalonZone, true);
    // The last argument, passed as true here, is reported back as the truncated flag.
    EXPECT_TRUE(trend.truncated);
    EXPECT_EQ(trend.granularity, G::Day);
    // The seven buckets start on Monday 28 January, so index 3 is the 31st and index 6 is 3
    // February.
    ASSERT_EQ(trend.buckets.size(), 7);
    EXPECT_EQ(trend.buckets[3].start, day("2030-01-31"));
    EXPECT_DOUBLE_EQ(trend.buckets[3].revenue, 6000);
    EXPECT_DOUBLE_EQ(trend.buckets[4].revenue, 0);
    EXPECT_DOUBLE_EQ(trend.buckets[5].revenue, 2000);
    EXPECT_DOUBLE_EQ(trend.buckets[6].revenue, 0);

    const QVariantList noPrice{appointmentAt("2030-02-01T10:00", {{"status", "confirmed"}})};
    // A confirmed row without a price still counts, so the trend is not empty even though every
    // bucket's revenue is zero.
    EXPECT_EQ(revenueTrendOf(noPrice, range, kSalonZone, false).buckets.size(), 7);
}

} // namespace

// Open minutes of a run of days, the places of a group slot and the minutes appointments
// occupy, on hand-made rows.
#include "shared_lib/stats/Occupancy.h"

#include "tests/shared_lib/stats/StatsRows.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

// The week of 2030-01-07 to 2030-01-13; the cases take addDays(6) as its Sunday.
const QDate kMonday(2030, 1, 7);

// One day of opening hours, marked open, with a breaks list only when one is given.
QVariantMap day(const char *open, const char *close, QVariantList breaks = {})
{
    QVariantMap entry{{"open", open}, {"close", close}, {"closed", false}};
    if (!breaks.isEmpty())
        entry.insert("breaks", breaks);
    return entry;
}

// nullopt and a null QVariant both stand for missing hours; first and last are both included in
// the count.
struct AvailableCase {
    std::string name;
    std::optional<QVariant> openingHours;
    QDate first;
    QDate last;
    int expected;
};

class AvailableMinutes : public ::testing::TestWithParam<AvailableCase> {};

TEST_P(AvailableMinutes, SumTheOpenMinutesOfEachDayBothEndsIncluded)
{
    const AvailableCase &c = GetParam();
    EXPECT_EQ(availableMinutesOver(weekdayMinutesOf(c.openingHours), c.first, c.last), c.expected);
}

// Without hours, six days of 540 minutes are open and Sunday is closed: 3240 a week. Jan 7 to Jan
// 21 is 15 days with two Sundays, so 13 × 540 = 7020. Once a map is given, a day missing from it
// opens nothing: Monday 240 − 30 break = 210, Tuesday is closed despite its hours, and Saturday is
// 120. Hours that are not a map open no day at all.
INSTANTIATE_TEST_SUITE_P(
    Days, AvailableMinutes,
    ::testing::Values(
        AvailableCase{"NoHoursOverAWeek", std::nullopt, kMonday, kMonday.addDays(6), 3240},
        AvailableCase{"NullHoursOverAWeek", QVariant(), kMonday, kMonday.addDays(6), 3240},
        AvailableCase{"NoHoursTwoWeeksAndADay", std::nullopt, kMonday, kMonday.addDays(14), 7020},
        AvailableCase{"SameDayIsOneDay", std::nullopt, kMonday, kMonday, 540},
        AvailableCase{"DefaultSundayIsClosed", std::nullopt, kMonday.addDays(6), kMonday.addDays(6),
                      0},
        AvailableCase{"EndBeforeStart", std::nullopt, kMonday, kMonday.addDays(-1), 0},
        AvailableCase{
            "BreaksClosedAndMissingDays",
            QVariant(QVariantMap{
                {"monday",
                 day("09:00", "13:00", {QVariantMap{{"start", "12:00"}, {"end", "12:30"}}})},
                {"tuesday", QVariantMap{{"open", "09:00"}, {"close", "18:00"}, {"closed", true}}},
                {"saturday", day("10:00", "12:00")}}),
            kMonday, kMonday.addDays(6), 210 + 120},
        AvailableCase{"HoursThatAreNotAMapOpenNoDay", QVariant(QStringLiteral("9-18")), kMonday,
                      kMonday.addDays(6), 0}),
    brisq::test::byName);

// slot_capacity_overrides is keyed by a slot's "HH:mm" start.
QVariantMap groupService(const QVariant &capacity, const QVariant &overrides = {})
{
    return {{"id", "yoga"}, {"slot_capacity", capacity}, {"slot_capacity_overrides", overrides}};
}

// Passing an invalid QVariant as duration leaves the column out of the row.
QVariantMap booking(const char *salonWallClock, const QVariant &duration = 60,
                    const char *service = "yoga")
{
    QVariantMap columns{{"service_id", service}};
    if (duration.isValid())
        columns.insert("duration", duration);
    return appointmentAt(salonWallClock, columns);
}

QVariantList times(int count, const char *salonWallClock)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(booking(salonWallClock));
    return rows;
}

struct OccupiedCase {
    std::string name;
    QVariantList rows;
    QVariant capacity; // of the one group service, "yoga"; invalid: no group service
    QVariant overrides;
    int expected;
};

class OccupiedMinutes : public ::testing::TestWithParam<OccupiedCase> {};

// The group is registered whenever capacity or overrides is valid. The MissingCapacityIsOnePlace
// case passes an empty map as overrides so that "yoga" exists with a null capacity.
TEST_P(OccupiedMinutes, ShareAGroupSlotByItsPlaces)
{
    const OccupiedCase &c = GetParam();
    GroupServiceConfig groups;
    if (c.capacity.isValid() || c.overrides.isValid())
        groups.insert("yoga", groupService(c.capacity, c.overrides));
    EXPECT_EQ(weightedOccupiedMinutes(c.rows, groups, kSalonZone), c.expected);
}

// The 18:00 start of "yoga" has a single place.
const QVariantMap kEveningOverride{{"18:00", 1}};

INSTANTIATE_TEST_SUITE_P(
    Rows, OccupiedMinutes,
    ::testing::Values(
        OccupiedCase{"OneOfFourPlaces", times(1, "2030-01-07T10:00"), 4, {}, 15},
        OccupiedCase{"FourOfFourPlaces", times(4, "2030-01-07T10:00"), 4, {}, 60},
        OccupiedCase{"MoreRowsThanPlaces", times(6, "2030-01-07T10:00"), 4, {}, 60},
        OccupiedCase{"NoPlaces", times(1, "2030-01-07T10:00"), 0, {}, 60},
        OccupiedCase{"NegativePlaces", times(2, "2030-01-07T10:00"), -3, {}, 60},
        OccupiedCase{"MissingCapacityIsOnePlace", times(1, "2030-01-07T10:00"), QVariant(),
                     QVariantMap(), 60},
        OccupiedCase{"OverrideAtItsStart", times(1, "2030-01-07T18:00"), 3, kEveningOverride, 60},
        OccupiedCase{"OverrideNotAtOtherStarts", times(1, "2030-01-07T17:00"), 3, kEveningOverride,
                     20},
        OccupiedCase{"HalfAMinuteRoundsUp", times(1, "2030-01-07T10:00"), 8, {}, 8},
        OccupiedCase{"TwoStartsAreTwoSlots",
                     {booking("2030-01-07T10:00"), booking("2030-01-07T11:00")},
                     4,
                     {},
                     30},
        OccupiedCase{
            "OtherServiceTwiceCountsTwice",
            {booking("2030-01-07T10:00", 45, "cut"), booking("2030-01-07T10:00", 45, "cut")},
            4,
            {},
            90},
        OccupiedCase{"NoGroupServicesCountsEachRow", times(2, "2030-01-07T10:00"), {}, {}, 120},
        OccupiedCase{"MissingDurationIsThirty",
                     {booking("2030-01-07T10:00", QVariant(), "cut")},
                     {},
                     {},
                     30},
        OccupiedCase{"SameInstantWrittenTwoWaysIsOneSlot",
                     {QVariantMap{{"service_id", "yoga"},
                                  {"duration", 60},
                                  {"appointment_date", "2030-01-07T16:00:00.000Z"}},
                      QVariantMap{{"service_id", "yoga"},
                                  {"duration", 60},
                                  {"appointment_date", "2030-01-07T10:00:00-06:00"}}},
                     1,
                     {},
                     60},
        OccupiedCase{"RowsWithoutADateCountNothing",
                     {QVariantMap{{"service_id", "cut"}, {"duration", 60}},
                      QVariantMap{{"service_id", "cut"},
                                  {"duration", 60},
                                  {"appointment_date", "tomorrow"}}},
                     {},
                     {},
                     0}),
    brisq::test::byName);

// Days are the salon's: a booking late in its evening is already the next day in UTC.
TEST(OccupiedMinutesByDay, AddEachCountToTheSalonsDay)
{
    // Yoga has two places, so the 09:00 hour adds 30. The 23:30 haircut stays on Monday, and
    // Tuesday's 40 on Tuesday.
    GroupServiceConfig groups{{"yoga", groupService(2)}};
    const QVariantList rows{booking("2030-01-07T23:30", 30, "cut"), booking("2030-01-07T09:00"),
                            booking("2030-01-08T09:00", 40, "cut")};
    // The map already holds Sunday's 5, which must survive: the counts are added to what is there,
    // not written over a cleared map.
    QMap<QDate, int> byDay{{kMonday.addDays(-1), 5}};
    EXPECT_EQ(weightedOccupiedMinutes(rows, groups, kSalonZone, &byDay), 30 + 30 + 40);
    const QMap<QDate, int> expected{
        {kMonday.addDays(-1), 5}, {kMonday, 60}, {kMonday.addDays(1), 40}};
    EXPECT_EQ(byDay, expected);
}

// start is the slot's start time on kMonday in the salon's zone.
struct CapacityCase {
    std::string name;
    QVariantMap service;
    QTime start;
    int expected;
};

class GroupCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(GroupCapacity, OverrideOfTheStartElseTheServicesCapacity)
{
    const CapacityCase &c = GetParam();
    EXPECT_EQ(resolveCapacity(c.service, QDateTime(kMonday, c.start, kSalonZone)), c.expected);
}

// Capacities are cut to their integer part (2.9 gives 2, and the override 2.5 gives 2), and a
// missing capacity is 1. Only a numeric override at exactly the slot's start wins. A text "2", an
// override for 09:30, or overrides given as a list all fall back to 5.
INSTANTIATE_TEST_SUITE_P(
    Services, GroupCapacity,
    ::testing::Values(
        CapacityCase{"Capacity", groupService(5), QTime(9, 0), 5},
        CapacityCase{"IntegerPartOfCapacity", groupService(2.9), QTime(9, 0), 2},
        CapacityCase{"MissingCapacity", groupService(QVariant()), QTime(9, 0), 1},
        CapacityCase{"Override", groupService(5, QVariantMap{{"09:00", 2.5}}), QTime(9, 0), 2},
        CapacityCase{"OverrideOfAnotherStart", groupService(5, QVariantMap{{"09:30", 2}}),
                     QTime(9, 0), 5},
        CapacityCase{"OverrideThatIsNotANumber", groupService(5, QVariantMap{{"09:00", "2"}}),
                     QTime(9, 0), 5},
        CapacityCase{"OverridesThatAreNotAMap", groupService(5, QVariantList{2}), QTime(9, 0), 5}),
    brisq::test::byName);

} // namespace

// The figures behind the no-show, occupation and ranking details on hand-made rows: the
// no-show rate measured as the dashboard measures it, the breakdowns and their ties, the
// rankings of a period, and the occupation of each member's open time.
#include "shared_lib/stats/NoShowFigures.h"
#include "shared_lib/stats/PeriodStats.h"
#include "shared_lib/stats/Rankings.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/shared_lib/stats/StatsRows.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

using namespace brisq::shared::stats;
using brisq::test::appointmentAt;
using brisq::test::kSalonZone;

namespace {

// Whatever status the columns already hold is replaced by the given one before appointmentAt
// places the row at that salon wall-clock time.
QVariantMap row(const char *status, const char *salonWallClock, QVariantMap columns = {})
{
    columns.insert("status", status);
    return appointmentAt(salonWallClock, columns);
}

// count identical rows, all with the same status and time.
QVariantList times(int count, const char *status, const char *salonWallClock)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i)
        rows.append(row(status, salonWallClock));
    return rows;
}

// "order:name=count" for each entry, in ranking order.
QStringList ranked(const QList<RankEntry> &entries)
{
    // Shares are left out of the text, so the tests that need them read entry.share directly.
    QStringList texts;
    for (const RankEntry &entry : entries)
        texts.append(QStringLiteral("%1:%2=%3").arg(entry.key.order).arg(entry.key.name).arg(entry.count));
    return texts;
}

// noShows is the expected count, and rate is a percentage of the measured appointments.
struct RateCase {
    std::string name;
    QVariantList rows;
    int noShows;
    double rate;
};

class NoShowRate : public ::testing::TestWithParam<RateCase> {};

// The detail's rate is the dashboard card's: the same rows give the same percentage.
TEST_P(NoShowRate, IsTheDashboardsRate)
{
    const RateCase &c = GetParam();
    const NoShowFigures figures = noShowFiguresOf(c.rows, kSalonZone);
    EXPECT_EQ(figures.counts.noShows, c.noShows);
    EXPECT_DOUBLE_EQ(figures.counts.noShowRate(), c.rate);
    // The same rows, with only appointments and zone set, go through pastStatsOf, and its
    // tauxNoShow must equal the detail's rate.
    PeriodRows period;
    period.appointments = c.rows;
    period.zone = kSalonZone;
    EXPECT_DOUBLE_EQ(pastStatsOf(period).value(key::tauxNoShow).toDouble(), c.rate);
}

// Concatenates the parts in the order given.
QVariantList mix(std::initializer_list<QVariantList> parts)
{
    QVariantList all;
    for (const QVariantList &part : parts)
        all.append(part);
    return all;
}

// 3 of 40 gives 7.5. With pending rows, the divisor is the no-show, completed, cancelled and
// confirmed rows (1 of 4 = 25), so cancellations are measured. Empty and pending-only periods give
// 0 rather than dividing by zero, and a row with no date is counted on neither side (1 of 2 = 50).
INSTANTIATE_TEST_SUITE_P(
    Periods, NoShowRate,
    ::testing::Values(
        RateCase{"ThreeOfForty",
                 mix({times(3, "no_show", "2030-01-07T09:00"), times(37, "confirmed", "2030-01-07T10:00")}),
                 3, 7.5},
        // Pending appointments are neither kept nor lost: they stay out of the divisor.
        RateCase{"PendingIsNotMeasured",
                 mix({times(1, "no_show", "2030-01-07T09:00"), times(1, "completed", "2030-01-07T10:00"),
                      times(1, "cancelled", "2030-01-07T11:00"), times(1, "confirmed", "2030-01-07T12:00"),
                      times(6, "pending", "2030-01-07T13:00")}),
                 1, 25.0},
        RateCase{"NoNoShow", times(4, "confirmed", "2030-01-07T09:00"), 0, 0.0},
        RateCase{"NoAppointment", {}, 0, 0.0},
        RateCase{"OnlyPending", times(2, "pending", "2030-01-07T09:00"), 0, 0.0},
        RateCase{"UndatedRowsCountNowhere",
                 {row("no_show", "2030-01-07T09:00"), QVariantMap{{"status", "no_show"}},
                  row("confirmed", "2030-01-07T10:00")},
                 1, 50.0}),
    brisq::test::byName);

TEST(NoShowBreakdowns, SharesOfTheNoShowsTiesInTheirOwnOrderAndTheListLatestFirst)
{
    const QVariantList rows{
        row("no_show", "2030-01-09T09:30", {{"id", "a"}, {"service_name", "Coupe"}}), // Wednesday
        row("no_show", "2030-01-07T14:00", {{"id", "b"}, {"service_name", "Barbe"}}), // Monday
        row("no_show", "2030-01-07T09:05", {{"id", "c"}}),                            // no service
        row("no_show", "2030-01-08T14:45", {{"id", "d"}, {"service_name", "Coupe"}}), // Tuesday
        row("confirmed", "2030-01-08T11:00", {{"service_name", "Coupe"}}),
    };
    // Four no-shows out of five dated rows give 80. The confirmed row counts only in the divisor
    // and appears in no breakdown.
    const NoShowFigures figures = noShowFiguresOf(rows, kSalonZone);
    EXPECT_DOUBLE_EQ(figures.counts.noShowRate(), 80.0);
    // Services: Coupe twice, then the tie between a name and no name, the name first.
    EXPECT_EQ(ranked(figures.byService), (QStringList{"0:Coupe=2", "0:Barbe=1", "1:=1"}));
    // The three service shares are 50, 25 and 25, each a share of the no-shows.
    double total = 0;
    for (const RankEntry &entry : figures.byService)
        total += entry.share;
    EXPECT_DOUBLE_EQ(total, 100);
    EXPECT_DOUBLE_EQ(figures.byService.first().share, 50);
    // Weekdays all tied: Monday first. Hours: 09:30 and 09:05 both count under 9.
    EXPECT_EQ(ranked(figures.byWeekday), (QStringList{"1:=2", "2:=1", "3:=1"}));
    EXPECT_EQ(ranked(figures.byHour), (QStringList{"9:=2", "14:=2"}));
    // The list is ordered by time, latest first: a on the 9th, d on the 8th at 14:45, then b and c
    // on the 7th at 14:00 and 09:05.
    QStringList order;
    for (const QVariant &noShow : figures.noShows)
        order.append(noShow.toMap().value("id").toString());
    EXPECT_EQ(order, (QStringList{"a", "d", "b", "c"}));
}

// by selects the ranking, kind selects which statuses count, and expected is in the ranked() text
// form.
struct RankingCase {
    std::string name;
    RankedBy by;
    PeriodKind kind;
    QVariantList rows;
    QStringList expected;
};

class PeriodRanking : public ::testing::TestWithParam<RankingCase> {};

TEST_P(PeriodRanking, CountsWhatTheDashboardCountsHighestFirst)
{
    const RankingCase &c = GetParam();
    EXPECT_EQ(ranked(periodRankingOf(c.rows, c.by, c.kind, kSalonZone)), c.expected);
}

// For Results, cancelled, no-show and pending rows all drop out and leave an empty list, while
// Forecast keeps pending and confirmed (two on Tuesday). 2030-01-13 is a Sunday (order 7) and
// outranks the tied Tuesday and Wednesday. 23:30 and 23:59 both rank under 23 on the salon's
// clock. An empty service_name is a name, sorting before "Coupe", while a missing one sits last
// with order 1.
INSTANTIATE_TEST_SUITE_P(
    Rankings, PeriodRanking,
    ::testing::Values(
        RankingCase{"LossesAndPendingAreNoVisits", RankedBy::Weekday, PeriodKind::Results,
                    {row("cancelled", "2030-01-07T09:00"), row("no_show", "2030-01-08T09:00"),
                     row("pending", "2030-01-09T09:00")},
                    {}},
        RankingCase{"ForecastCountsEveryBookingNotCancelled", RankedBy::Weekday, PeriodKind::Forecast,
                    {row("cancelled", "2030-01-07T09:00"), row("pending", "2030-01-08T09:00"),
                     row("confirmed", "2030-01-08T10:00")},
                    {"2:=2"}},
        RankingCase{"CompletedIsAVisitAndTiesGoFromMonday", RankedBy::Weekday, PeriodKind::Results,
                    {row("confirmed", "2030-01-13T09:00"), row("completed", "2030-01-09T09:00"),
                     row("confirmed", "2030-01-08T09:00"), row("confirmed", "2030-01-13T10:00")},
                    {"7:=2", "2:=1", "3:=1"}},
        RankingCase{"HoursOnTheSalonsClock", RankedBy::Hour, PeriodKind::Results,
                    {row("confirmed", "2030-01-07T23:30"), row("confirmed", "2030-01-08T00:15"),
                     row("confirmed", "2030-01-08T23:59")},
                    {"23:=2", "0:=1"}},
        RankingCase{"ServicesTiedByNameUnnamedLastEmptyNameItsOwn", RankedBy::Service,
                    PeriodKind::Results,
                    {row("confirmed", "2030-01-07T09:00", {{"service_name", "Soin"}}),
                     row("confirmed", "2030-01-07T10:00"),
                     row("confirmed", "2030-01-07T11:00", {{"service_name", ""}}),
                     row("confirmed", "2030-01-07T12:00", {{"service_name", "Coupe"}})},
                    {"0:=1", "0:Coupe=1", "0:Soin=1", "1:=1"}}),
    brisq::test::byName);

TEST(PeriodRanking, SharesOfTheRankedTotal)
{
    // The cancelled row is left out of the total, so Monday's two visits and Tuesday's one share 3
    // visits: 200/3 and 100/3.
    const QList<RankEntry> entries = periodRankingOf(
        {row("confirmed", "2030-01-07T09:00"), row("confirmed", "2030-01-07T10:00"),
         row("confirmed", "2030-01-08T10:00"), row("cancelled", "2030-01-08T11:00")},
        RankedBy::Weekday, PeriodKind::Results, kSalonZone);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_NEAR(entries[0].share, 200.0 / 3, 1e-9);
    EXPECT_NEAR(entries[1].share, 100.0 / 3, 1e-9);
}

// perMember is each member's open minutes, members lists who has them, and available is the
// expected sum of open minutes over everyone counted.
struct OccupationCase {
    std::string name;
    QVariantList rows;
    int perMember;
    QStringList members;
    double rate;
    int occupied;
    int available;
};

class MemberOccupation : public ::testing::TestWithParam<OccupationCase> {};

// Rows without employee_id go to "owner". pastStatsOf over the same PeriodRows must report the
// same occupation rate.
TEST_P(MemberOccupation, EachMemberAgainstTheirOwnOpenTime)
{
    const OccupationCase &c = GetParam();
    PeriodRows rows;
    rows.appointments = c.rows;
    rows.zone = kSalonZone;
    rows.availableMinutes = c.perMember;
    rows.members = c.members;
    rows.unassignedMember = "owner";
    const OccupationFigures figures = occupationOf(rows, PeriodKind::Results);
    EXPECT_DOUBLE_EQ(figures.rate, c.rate);
    EXPECT_EQ(figures.occupiedMinutes, c.occupied);
    EXPECT_EQ(figures.availableMinutes, c.available);
    EXPECT_DOUBLE_EQ(pastStatsOf(rows).value(key::tauxOccupation).toDouble(), c.rate);
}

// A row for one member lasting the given minutes, confirmed unless another status is given.
QVariantMap by(const char *member, const char *salonWallClock, int minutes, const char *status = "confirmed")
{
    return row(status, salonWallClock, {{"employee_id", member}, {"duration", minutes}});
}

// Available time is perMember times each member counted. The idle s1 still adds 540 (540/1080 =
// 50), and "gone", outside the list, adds their own 540. Minutes are not capped: s1's 900 plus the
// owner's 270 gives 1170/1080, and the owner's 1080 gives 200. A no-show occupies its 60 minutes,
// a cancellation does not, and with no open time the rate is 0 while occupied minutes stay at 60.
INSTANTIATE_TEST_SUITE_P(
    Salons, MemberOccupation,
    ::testing::Values(
        OccupationCase{"OwnerAloneHalfBooked", {by("owner", "2030-01-07T09:00", 270)}, 540, {"owner"}, 50.0, 270, 540},
        // Three people booked all day in parallel: the salon is full, not at 300 %.
        OccupationCase{"ThreeMembersInParallelAreFull",
                       {by("owner", "2030-01-07T09:00", 540), by("s1", "2030-01-07T09:00", 540),
                        by("s2", "2030-01-07T09:00", 540)},
                       540, {"owner", "s1", "s2"}, 100.0, 1620, 1620},
        OccupationCase{"AnIdleMemberCountsTheirOpenTime",
                       {by("s1", "2030-01-07T09:00", 540)}, 540, {"owner", "s1"}, 50.0, 540, 1080},
        // Overbooking shows: a member booked beyond their hours takes the rate past full.
        OccupationCase{"OneMemberOverbookedPassesTheirTime",
                       {by("s1", "2030-01-07T09:00", 600), by("s1", "2030-01-07T09:00", 300),
                        by("owner", "2030-01-07T09:00", 270)},
                       540, {"owner", "s1"}, 1170 * 100.0 / 1080, 1170, 1080},
        OccupationCase{"AnOverbookedSalonPassesFull",
                       {by("owner", "2030-01-07T09:00", 600), by("owner", "2030-01-07T11:00", 480)},
                       540, {"owner"}, 200.0, 1080, 540},
        OccupationCase{"RowsWithoutAMemberAreTheOwners",
                       {row("confirmed", "2030-01-07T09:00", {{"duration", 270}})}, 540, {"owner", "s1"},
                       25.0, 270, 1080},
        // A member who left still worked the period: their time is counted, not added to others'.
        OccupationCase{"AMemberNoLongerActive",
                       {by("gone", "2030-01-07T09:00", 540)}, 540, {"owner"}, 50.0, 540, 1080},
        OccupationCase{"NoShowsOccupyCancellationsDoNot",
                       {by("owner", "2030-01-07T09:00", 60, "no_show"), by("owner", "2030-01-07T10:00", 60, "cancelled")},
                       120, {"owner"}, 50.0, 60, 120},
        // Booked minutes count as booked even without open time; the rate has nothing to measure.
        OccupationCase{"NoOpenTime", {by("owner", "2030-01-07T09:00", 60)}, 0, {"owner"}, 0.0, 60, 0}),
    brisq::test::byName);

// 7 January holds the owner's 600 plus s1's 23:30 hour, 660 in all, which is past 540 and kept on
// the salon's Monday. 8 January, with no rows, is absent from the map.
TEST(MemberOccupation, DaysHoldEveryMembersMinutesUncapped)
{
    PeriodRows rows;
    rows.appointments = {by("owner", "2030-01-07T09:00", 600), by("s1", "2030-01-07T23:30", 60),
                         by("s1", "2030-01-09T10:00", 89)};
    rows.zone = kSalonZone;
    rows.availableMinutes = 540;
    rows.members = {"owner", "s1"};
    rows.unassignedMember = "owner";
    const OccupationFigures figures = occupationOf(rows, PeriodKind::Results);
    const QMap<QDate, int> expected{{QDate(2030, 1, 7), 660}, {QDate(2030, 1, 9), 89}};
    EXPECT_EQ(figures.byDay, expected);
}

} // namespace

// The activity dashboard's periods, previous periods, deltas and staff argument, on the
// salon's clock.
#include "shared_lib/stats/DashboardPeriods.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/CaseNames.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brisq::shared;
using namespace brisq::shared::stats;

namespace {

const QTimeZone kCostaRica("America/Costa_Rica");
const QTimeZone kParis("Europe/Paris");

QDateTime at(const char *iso, const QTimeZone &zone)
{
    return QDateTime(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).date(),
                     QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).time(), zone);
}

struct PeriodCase {
    const char *name;
    DashboardMode mode;
    int index;
    const char *start; // in the salon's zone
    const char *end;
};

class DashboardPeriods : public ::testing::TestWithParam<PeriodCase> {};

// Now is Wednesday 9 January 2030, 14:30 in Costa Rica; the machine's clock is Tokyo's, a day
// ahead, which must not move any boundary.
TEST_P(DashboardPeriods, PillsSpanTheSalonsDays)
{
    const brisq::test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QDateTime now = at("2030-01-09T14:30:00", kCostaRica);
    const DateTimeRange period = dashboardPeriodOf(GetParam().mode, GetParam().index, now);
    EXPECT_EQ(period.start, at(GetParam().start, kCostaRica));
    EXPECT_EQ(period.end, at(GetParam().end, kCostaRica));
    EXPECT_EQ(period.start.timeZone(), kCostaRica);
    EXPECT_EQ(period.end.timeZone(), kCostaRica);
}

INSTANTIATE_TEST_SUITE_P(
    Pills, DashboardPeriods,
    ::testing::Values(
        PeriodCase{"ResultsDay", DashboardMode::Results, 0, "2030-01-09T00:00:00", "2030-01-09T14:30:00"},
        PeriodCase{"ResultsWeek", DashboardMode::Results, 1, "2030-01-02T14:30:00", "2030-01-09T14:30:00"},
        PeriodCase{"ResultsMonth", DashboardMode::Results, 2, "2029-12-10T14:30:00", "2030-01-09T14:30:00"},
        PeriodCase{"ResultsYear", DashboardMode::Results, 3, "2029-01-09T14:30:00", "2030-01-09T14:30:00"},
        PeriodCase{"ForecastDay", DashboardMode::Forecast, 0, "2030-01-09T14:30:00", "2030-01-09T23:59:59"},
        PeriodCase{"ForecastWeek", DashboardMode::Forecast, 1, "2030-01-09T14:30:00", "2030-01-16T23:59:59"},
        PeriodCase{"ForecastMonth", DashboardMode::Forecast, 2, "2030-01-09T14:30:00", "2030-02-08T23:59:59"},
        PeriodCase{"ForecastYear", DashboardMode::Forecast, 3, "2030-01-09T14:30:00", "2031-01-09T23:59:59"}),
    brisq::test::byName);

// Days of 24 hours, not calendar steps: across Paris's spring change a week back from Sunday
// 31 March 2030 12:00 starts at 11:00 on the wall clock.
TEST(DashboardPeriodsClock, DaysAreTwentyFourHoursAcrossAClockChange)
{
    const QDateTime now = at("2030-03-31T12:00:00", kParis);
    const DateTimeRange week = dashboardPeriodOf(DashboardMode::Results, 1, now);
    EXPECT_EQ(week.start, at("2030-03-24T11:00:00", kParis));
    EXPECT_EQ(week.start.secsTo(week.end), 7 * 24 * 3600);
}

// Each period is read to the end of its last day, so the one it is compared with covers as
// many of the salon's days just before its first: the day's is yesterday, never today again.
struct PreviousCase {
    const char *name;
    const char *start; // the period, in the salon's zone
    const char *end;
    const char *beforeStart; // the previous period
    const char *beforeEnd;
};

class DashboardPreviousPeriods : public ::testing::TestWithParam<PreviousCase> {};

TEST_P(DashboardPreviousPeriods, CoverAsManyDaysJustBeforeThePeriod)
{
    const PreviousCase &c = GetParam();
    const DateTimeRange before = previousPeriodOf({at(c.start, kCostaRica), at(c.end, kCostaRica)});
    EXPECT_EQ(before.start, at(c.beforeStart, kCostaRica));
    EXPECT_EQ(before.end, at(c.beforeEnd, kCostaRica));
    // Read to the end of its last day, it stops at the period's first midnight.
    EXPECT_LE(before.end.date(), at(c.start, kCostaRica).date().addDays(-1));
}

INSTANTIATE_TEST_SUITE_P(
    Periods, DashboardPreviousPeriods,
    ::testing::Values(PreviousCase{"Day", "2030-01-09T00:00:00", "2030-01-09T14:30:00",
                                   "2030-01-08T00:00:00", "2030-01-08T14:30:00"},
                      PreviousCase{"Week", "2030-01-02T14:30:00", "2030-01-09T14:30:00",
                                   "2029-12-25T14:30:00", "2030-01-01T14:30:00"},
                      PreviousCase{"Month", "2029-12-10T14:30:00", "2030-01-09T14:30:00",
                                   "2029-11-09T14:30:00", "2029-12-09T14:30:00"},
                      PreviousCase{"PickedDays", "2030-03-01T00:00:00", "2030-03-31T00:00:00",
                                   "2030-01-29T00:00:00", "2030-02-28T00:00:00"}),
    brisq::test::byName);

struct DeltaCase {
    const char *name;
    double previous;
    double current;
    const char *label; // "" for none
};

class DashboardDeltas : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(DashboardDeltas, ComparesWithThePreviousPeriod)
{
    const std::optional<double> delta = deltaOf(GetParam().previous, GetParam().current);
    EXPECT_EQ(deltaLabelOf(delta), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(delta.has_value(), GetParam().previous != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Deltas, DashboardDeltas,
    ::testing::Values(DeltaCase{"Rise", 8000, 9000, "+12.5 %"},
                      DeltaCase{"QuarterDrop", 4, 3, "-25.0 %"},
                      DeltaCase{"NoChange", 5, 5, "+0.0 %"},
                      DeltaCase{"FromNothing", 0, 7, ""},
                      DeltaCase{"ToNothing", 7, 0, "-100.0 %"}),
    brisq::test::byName);

TEST(DashboardDeltaLabel, FollowsTheMarketsNumberFormat)
{
    const QLocale kept;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::IvoryCoast));
    EXPECT_EQ(deltaLabelOf(12.5), QStringLiteral("+12,5 %"));
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::CostaRica));
    EXPECT_EQ(deltaLabelOf(-100.0), QStringLiteral("-100,0 %"));
    QLocale::setDefault(kept);
}

TEST(DashboardStaff, TheFilterResolvesToTheStaffArgument)
{
    const RoleInfo owner{true, "owner-1", "owner", "owner-1"};
    const RoleInfo member{false, "owner-1", "employee", "member-2"};
    EXPECT_EQ(staffArgumentOf(owner, std::nullopt), QString());
    EXPECT_EQ(staffArgumentOf(owner, QString(staff::me)), "owner-1");
    EXPECT_EQ(staffArgumentOf(owner, QString("member-2")), "member-2");
    // A member always sees their own appointments, whatever was chosen.
    EXPECT_EQ(staffArgumentOf(member, std::nullopt), "member-2");
    EXPECT_EQ(staffArgumentOf(member, QString("member-3")), "member-2");
}

TEST(DashboardStaff, CancellationsOfEachMode)
{
    const QVariantMap results{{"cancelledByClient", 2}, {"cancelledByPro", 1},
                              {"cancelledPrepaymentNotSubmitted", 1},
                              {"cancelledPrepaymentRejected", 3}, {"cancelledCount", 99}};
    EXPECT_EQ(cancellationsOf(results, DashboardMode::Results), 7);
    EXPECT_EQ(cancellationsOf(QVariantMap{{"cancelledCount", 4}}, DashboardMode::Forecast), 4);
}

} // namespace

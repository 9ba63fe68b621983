// The activity dashboard's state against the gateway: the newest of two loads wins, any failed
// load shows the error (a backend refusal as well as a lost network), a failed role lookup
// fails both modes, and the figures follow the staff filter and the salon's live changes.
#include "shared_lib/stats/ActivityDashboard.h"

#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/utils/Clock.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/WaitUntil.h"

#include <QTimeZone>

using namespace brisq;
using namespace brisq::shared;
using namespace brisq::shared::stats;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

constexpr int kDelivered = 5000;

class ActivityDashboardTest : public test::ServiceTest {
protected:
    int shownCount() const
    {
        return dashboard->current().figures.value(key::appointmentCount).toInt();
    }
    void startDashboard()
    {
        dashboard = std::make_unique<ActivityDashboard>("fr", nullptr, pro.get());
        await(dashboard->start());
    }
    // A day of the salon: its midnight to its midnight, as the range picker gives it.
    static DateTimeRange day(const char *date)
    {
        const QDateTime midnight = salonTime(QString::fromLatin1(date) + "T00:00");
        return {midnight, midnight};
    }

    std::unique_ptr<ActivityDashboard> dashboard;
};

// The first load is held until the second has shown its figures; its late result is dropped.
TEST_F(ActivityDashboardTest, TheNewestLoadWins)
{
    appointment("2030-01-07T09:00");
    appointment("2030-01-07T10:00");
    appointment("2030-01-20T09:00");
    startDashboard();
    const DateTimeRange first = day("2030-01-07");
    const DateTimeRange second = day("2030-01-20");
    const QString firstBound = isoUtc(first.start);
    bool held = false;
    transport->onReply = [&](const backend::HttpRequest &request) {
        if (held || !request.url.path().endsWith("/appointments") ||
            !request.url.query(QUrl::FullyDecoded).contains(firstBound))
            return;
        held = true;
        // The second load runs to its end while this reply waits.
        EXPECT_TRUE(test::waitUntil([&] { return !dashboard->current().loading; }, 30000));
    };
    QCoro::Task<void> older = dashboard->selectCustomPeriod(first);
    QCoro::Task<void> newer = dashboard->selectCustomPeriod(second);
    await(std::move(newer));
    await(std::move(older));
    transport->onReply = nullptr;
    EXPECT_TRUE(held);
    EXPECT_EQ(dashboard->current().period.start, second.start);
    EXPECT_EQ(dashboard->current().periodIndex, customPeriod);
    EXPECT_FALSE(dashboard->current().failed);
    EXPECT_EQ(shownCount(), 1);
}

struct FailureCase {
    const char *name;
    bool offline; // the network is gone; else the backend refuses the read
};

class ActivityDashboardFailures : public ActivityDashboardTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

// Both kinds of failure show the error, never a salon without activity; the other mode keeps
// its figures.
TEST_P(ActivityDashboardFailures, AFailedLoadShowsTheError)
{
    appointment("2030-01-07T09:00");
    startDashboard();
    ASSERT_FALSE(dashboard->current().failed);
    DateTimeRange period = day("2030-01-07");
    if (GetParam().offline)
        transport->offline = true;
    else
        period.start = QDateTime(); // a bound the backend cannot read: refused with an error
    await(dashboard->selectCustomPeriod(period));
    transport->offline = false;
    EXPECT_TRUE(dashboard->current().failed);
    EXPECT_FALSE(dashboard->current().loading);
    EXPECT_TRUE(dashboard->current().figures.isEmpty());
    EXPECT_FALSE(dashboard->state(DashboardMode::Forecast).failed);
}

INSTANTIATE_TEST_SUITE_P(Failures, ActivityDashboardFailures,
                         ::testing::Values(FailureCase{"BackendRefusal", false},
                                           FailureCase{"NetworkLost", true}),
                         brisq::test::byName);

TEST_F(ActivityDashboardTest, NoRoleFailsBothModes)
{
    const std::unique_ptr<backend::SupabaseClient> nobody = test::makeGatewayClient(false);
    ActivityDashboard signedOut("fr", nullptr, nobody.get());
    await(signedOut.start());
    for (DashboardMode mode : {DashboardMode::Results, DashboardMode::Forecast}) {
        EXPECT_TRUE(signedOut.state(mode).failed);
        EXPECT_FALSE(signedOut.state(mode).loading);
    }
    EXPECT_FALSE(signedOut.role().has_value());
}

// The owner's filter narrows both modes to a member; a change of the salon's appointments
// reaches the figures without a visible load, and ticks the embedded blocks once.
TEST_F(ActivityDashboardTest, FiguresFollowTheFilterAndLiveChanges)
{
    const QString member = addStaff();
    const QDateTime now = nowUtc();
    const auto appointmentAt = [&](const QDateTime &when, const QVariantMap &columns) {
        QVariantMap row = columns;
        row.insert("pro_id", ownerId);
        row.insert("appointment_date", isoUtc(when));
        row.insert("status", "confirmed");
        insert("appointments", row);
    };
    appointmentAt(now.addDays(-2), {{"employee_id", member}});
    appointmentAt(now.addDays(-3), {{"employee_id", ownerId}});
    appointmentAt(now.addDays(2), {{"employee_id", member}});
    startDashboard();
    // The month up to now, on the salon's clock.
    EXPECT_EQ(dashboard->current().period.end.timeZone(), QTimeZone("America/Costa_Rica"));
    EXPECT_EQ(shownCount(), 2);
    ASSERT_EQ(dashboard->staff().size(), 3);
    EXPECT_EQ(dashboard->staff().at(2).id, member);
    EXPECT_EQ(dashboard->staff().at(2).fullName, "Lu Staff");

    await(dashboard->setStaffFilter(member));
    EXPECT_EQ(dashboard->staffArgument(), member);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_EQ(dashboard->state(DashboardMode::Forecast).figures.value(key::appointmentCount), 1);
    await(dashboard->setStaffFilter(QString(staff::me)));
    EXPECT_EQ(dashboard->staffArgument(), ownerId);
    EXPECT_EQ(shownCount(), 1);
    await(dashboard->setStaffFilter(std::nullopt));
    ASSERT_EQ(shownCount(), 2);

    bool loadingSeen = false;
    // The dashboard outlives this body (a reload may end in TearDown): the slot goes first.
    QObject watching;
    QObject::connect(dashboard.get(), &ActivityDashboard::changed, &watching,
                     [&] { loadingSeen = loadingSeen || dashboard->current().loading; });
    // A burst of changes: one silent reload after the last.
    for (int i = 0; i < 3; ++i)
        appointmentAt(now.addSecs(-3600 * (i + 1)), {});
    ASSERT_TRUE(test::waitUntil([&] { return shownCount() == 5; }, kDelivered));
    EXPECT_EQ(dashboard->refreshTick(), 1);
    EXPECT_FALSE(loadingSeen);
}

// A period change in results mode reads the period's appointments and the previous period's
// once each, and the salon's row and members once for both; the period's rows stay beside its
// figures for the trend series, those of the newest load only.
TEST_F(ActivityDashboardTest, APeriodChangeReadsEachPeriodOnce)
{
    appointment("2030-01-07T09:00");
    appointment("2030-01-08T09:00");
    appointment("2030-01-01T09:00");
    startDashboard();
    const DateTimeRange week{salonTime("2030-01-07T00:00"), salonTime("2030-01-13T00:00")};
    transport->requests.clear();
    await(dashboard->selectCustomPeriod(week));
    EXPECT_EQ(transport->count("GET", "/appointments"), 2);
    EXPECT_EQ(transport->count("GET", "/professionals"), 2);
    EXPECT_EQ(transport->count("GET", "/services"), 1);
    EXPECT_EQ(transport->count("GET", "/reviews"), 2);
    EXPECT_EQ(transport->count("GET", "/loyalty_claims"), 2);
    EXPECT_EQ(shownCount(), 2);
    // The previous period is the 7 days before the period's first: 1 January, not the 7th.
    EXPECT_EQ(dashboard->current().previous.value(key::appointmentCount), 1);
    const DashboardRows &rows = dashboard->current().rows;
    EXPECT_EQ(rows.period.start, week.start);
    EXPECT_EQ(rows.employeeId, dashboard->staffArgument());
    EXPECT_EQ(rows.appointments.rows.size(), 2);
    EXPECT_NE(rows.stamp, 0u);

    // Two changes in a row: whichever finishes last, the rows are the newest period's.
    const quint64 before = rows.stamp;
    QCoro::Task<void> older = dashboard->selectCustomPeriod(day("2030-01-01"));
    QCoro::Task<void> newer = dashboard->selectCustomPeriod(day("2030-01-08"));
    await(std::move(newer));
    await(std::move(older));
    EXPECT_EQ(dashboard->current().rows.period.start, day("2030-01-08").start);
    EXPECT_EQ(dashboard->current().rows.appointments.rows.size(), 1);
    EXPECT_GT(dashboard->current().rows.stamp, before);
}

} // namespace

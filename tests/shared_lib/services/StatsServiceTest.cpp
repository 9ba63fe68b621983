// The statistics end to end: the rows StatsService reads through the gateway for a period,
// the bounds and staff filter of those reads, and what the figures make of them.
#include "shared_lib/services/StatsService.h"

#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/DashboardPeriods.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestDatabase.h"

#include <QUuid>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::salonTime;

namespace {

// Monday 7 to Sunday 13 January 2030 in the salon's zone; the end stands for its whole day.
const DateTimeRange kWeek{salonTime("2030-01-07T00:00"), salonTime("2030-01-13T15:00")};

class StatsServiceTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        service = StatsService(pro.get());
    }
    QVariantMap past(const QString &employee = {})
    {
        return await(service.calculatePastStats(ownerId, kWeek, employee, "fr"));
    }

    StatsService service{nullptr};
};

// The week's rows, read within the salon's days: from the first day's midnight to the end
// of the last day on the salon's clock, the last evening included.
TEST_F(StatsServiceTest, PastWeekFromTheBackend)
{
    const QVariantMap monday{{"open", "09:00"}, {"close", "13:00"}, {"closed", false}};
    update("professionals", ownerId, {{"opening_hours", QVariantMap{{"monday", monday}}}});
    insert("services", QVariantMap{{"id", "yoga-" + ownerId},
                                   {"pro_id", ownerId},
                                   {"name", "Yoga"},
                                   {"group_booking_enabled", true},
                                   {"slot_capacity", 4}});
    appointment("2030-01-06T23:59", {{"price", 999}}); // before the week
    appointment("2030-01-14T00:00", {{"price", 999}}); // after it
    appointment("2030-01-07T09:00", {{"id", "seen-" + ownerId},
                                     {"price", 5000},
                                     {"duration", 60},
                                     {"client_id", "c1"},
                                     {"service_name", "Coupe"},
                                     {"has_review", true}});
    appointment("2030-01-07T10:00", {{"price", 2000},
                                     {"duration", 60},
                                     {"service_id", "yoga-" + ownerId},
                                     {"service_name", "Yoga"}});
    appointment("2030-01-13T23:30", {{"price", 1000}, {"status", "completed"}, {"duration", 60}});
    appointment("2030-01-08T10:00", {{"status", "cancelled"}, {"cancel_reason", "pro"}});
    insert("reviews", QVariantMap{{"pro_id", ownerId},
                                  {"appointment_id", "seen-" + ownerId},
                                  {"client_id", "c1"},
                                  {"rating", 4}});
    insert("loyalty_claims",
           QVariantList{QVariantMap{{"pro_id", ownerId},
                                    {"reward_type", "free_service"},
                                    {"service_price", 3000}},
                        QVariantMap{{"pro_id", ownerId}, {"reward_type", "discount"}}});
    // Today's claims and reviews are outside the week: move them into it.
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.reviews set created_at = '2030-01-09T12:00:00Z'"
                       " where pro_id = $1"),
        {ownerId});
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.loyalty_claims set claimed_at = '2030-01-13T12:00:00Z'"
                       " where pro_id = $1"),
        {ownerId});

    const QVariantMap stats = past();
    EXPECT_EQ(stats.size(), qsizetype(stats::pastKeys.size()));
    EXPECT_EQ(stats.value("appointmentCount"), QVariant(3));
    EXPECT_DOUBLE_EQ(stats.value("revenue").toDouble(), 8000);
    EXPECT_DOUBLE_EQ(stats.value("tauxAnnulation").toDouble(), 25);
    EXPECT_EQ(stats.value("cancelledByPro"), QVariant(1));
    EXPECT_EQ(stats.value("uniqueClients"), QVariant(1));
    EXPECT_DOUBLE_EQ(stats.value("rating").toDouble(), 4);
    EXPECT_EQ(stats.value("loyaltyRewardsClaimed"), QVariant(2));
    EXPECT_DOUBLE_EQ(stats.value("loyaltyFreeServiceValue").toDouble(), 3000);
    EXPECT_EQ(stats.value("jourLePlusReserve"), QVariant("lundi"));
    EXPECT_EQ(stats.value("heureLaPlusReservee"), QVariant("23h"));
    // Open 4 hours on the one Monday; 60 + 15 (one place of four) + 60 minutes booked.
    EXPECT_DOUBLE_EQ(stats.value("tauxOccupation").toDouble(), 135.0 / 240 * 100);
    const QVariantMap byDay{{"2030-01-07", 7000.0}, {"2030-01-13", 1000.0}};
    EXPECT_EQ(stats.value("revenueByDay"), QVariant(byDay));
    EXPECT_EQ(stats.value("truncated"), QVariant(false));
    EXPECT_TRUE(crashes->reports.isEmpty());
}

TEST_F(StatsServiceTest, StaffFilterKeepsThePersonsAppointments)
{
    const QString staff = addStaff();
    appointment("2030-01-07T09:00", {{"employee_id", ownerId}});
    appointment("2030-01-07T10:00", {{"employee_id", staff}});
    appointment("2030-01-07T11:00", {{"employee_id", staff}});
    appointment("2030-01-07T12:00");

    struct Case {
        const char *name;
        QString filter;
        int count;
    };
    for (const Case &c :
         {Case{"everyone", QString(), 4}, Case{"all", "all", 4}, Case{"me", "me", 1},
          Case{"staff", staff, 2}, Case{"stranger", "nobody", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(past(c.filter).value("appointmentCount"), QVariant(c.count));
    }
}

TEST_F(StatsServiceTest, ForecastCountsWhatIsBooked)
{
    appointment("2030-01-08T15:00", {{"status", "pending"}, {"price", 4000}});
    appointment("2030-01-09T15:00", {{"price", 6000}, {"service_name", "Coupe"}});
    appointment("2030-01-10T15:00", {{"status", "cancelled"}});
    const QVariantMap stats = await(service.calculateFutureStats(ownerId, kWeek, QString(), "es"));
    EXPECT_EQ(stats.size(), qsizetype(stats::futureKeys.size()));
    EXPECT_EQ(stats.value("appointmentCount"), QVariant(2));
    EXPECT_DOUBLE_EQ(stats.value("projectedRevenue").toDouble(), 10000);
    EXPECT_DOUBLE_EQ(stats.value("tauxAnnulation").toDouble(), 100.0 / 3);
    EXPECT_EQ(stats.value("heureLaPlusReservee"), QVariant("15h"));
    // No opening hours: 540 minutes Monday to Saturday; two bookings of 30 minutes.
    EXPECT_DOUBLE_EQ(stats.value("tauxOccupation").toDouble(), 60.0 / 3240 * 100);
}

// The read stops at the cap, keeps the period's first rows whatever order they were stored
// in (the five latest, stored first, cost 1000), and the figures say so.
TEST_F(StatsServiceTest, ReadStopsAtTheRowCap)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.appointments (pro_id, appointment_date, status, price)"
                       " select $1, timestamptz '2030-01-08T15:00:00Z' - i * interval '1 second',"
                       " 'confirmed', case when i <= 5 then 1000 else 1 end"
                       " from generate_series(1, $2::int) i"),
        {ownerId, stats::appointmentRowCap + 5});
    const QVariantMap stats = past();
    EXPECT_EQ(stats.value("appointmentCount"), QVariant(stats::appointmentRowCap));
    EXPECT_EQ(stats.value("truncated"), QVariant(true));
    EXPECT_DOUBLE_EQ(stats.value("revenue").toDouble(), double(stats::appointmentRowCap));
}

TEST_F(StatsServiceTest, OpeningMinutesAndGroupServices)
{
    const QVariantMap monday{{"open", "09:00"}, {"close", "12:00"}, {"closed", false}};
    update("professionals", ownerId, {{"opening_hours", QVariantMap{{"monday", monday}}}});
    EXPECT_EQ(await(service.computeAvailableMinutes(ownerId, kWeek)), 180);
    // A salon without a row reads as one without hours.
    EXPECT_EQ(await(service.computeAvailableMinutes("no-such-salon", kWeek)), 3240);

    insert("services",
           QVariantList{QVariantMap{{"id", "group-" + ownerId},
                                    {"pro_id", ownerId},
                                    {"name", "Yoga"},
                                    {"group_booking_enabled", true},
                                    {"slot_capacity", 6},
                                    {"slot_capacity_overrides", QVariantMap{{"18:00", 2}}}},
                        QVariantMap{{"id", "single-" + ownerId},
                                    {"pro_id", ownerId},
                                    {"name", "Coupe"},
                                    {"group_booking_enabled", false}}});
    const stats::GroupServiceConfig groups = await(service.fetchGroupServiceConfig(ownerId));
    ASSERT_EQ(groups.keys(), QStringList{"group-" + ownerId});
    const QVariantMap yoga = groups.value("group-" + ownerId);
    EXPECT_EQ(StatsService::_resolveCapacity(yoga, salonTime("2030-01-07T18:00")), 2);
    EXPECT_EQ(StatsService::_resolveCapacity(yoga, salonTime("2030-01-07T17:00")), 6);

    const std::optional<QTimeZone> zone = await(service.salonZone(ownerId));
    ASSERT_TRUE(zone.has_value());
    EXPECT_EQ(zone->id(), QByteArray("America/Costa_Rica"));
}

// A salon with staff: every member who can be booked is open the salon's hours, so members
// booked in parallel make a full salon, and a member booked beyond their hours shows as
// overbooked (past 100 %); an archived member counts only through their own appointments; a
// staff filter measures that member alone. The card and the detail agree.
TEST_F(StatsServiceTest, OccupationOfEachMemberWorking)
{
    const QString staff = addStaff();
    const QString archived = addStaff();
    update("professionals", archived, {{"active", false}, {"archived", true}});
    // No opening hours: 540 minutes on the week's six open days for each of owner and staff.
    // Bookings last at most two days and never overlap for one person.
    appointment("2030-01-07T09:00", {{"employee_id", ownerId}, {"duration", 1620}});
    appointment("2030-01-09T09:00", {{"employee_id", ownerId}, {"duration", 1620}});
    appointment("2030-01-07T09:00", {{"employee_id", staff}, {"duration", 1620}});
    appointment("2030-01-10T09:00", {{"employee_id", staff}, {"duration", 2880}});
    appointment("2030-01-09T09:00", {{"employee_id", staff}, {"duration", 60}, {"status", "cancelled"}});

    struct Case {
        const char *name;
        QString filter;
        double rate;
        int available;
    };
    // The staff member is booked 1620 + 2880 minutes against 3240 open.
    for (const Case &c : {Case{"salon", QString(), (3240 + 4500) * 100.0 / 6480, 6480},
                          Case{"staff", staff, 4500 * 100.0 / 3240, 3240},
                          Case{"owner", "me", 100.0, 3240}}) {
        SCOPED_TRACE(c.name);
        const PeriodOccupation occupation =
            await(service.occupation(ownerId, kWeek, c.filter, stats::PeriodKind::Results));
        EXPECT_DOUBLE_EQ(occupation.figures.rate, c.rate);
        EXPECT_EQ(occupation.figures.availableMinutes, c.available);
        EXPECT_DOUBLE_EQ(past(c.filter).value("tauxOccupation").toDouble(), c.rate);
    }
    const PeriodOccupation salon =
        await(service.occupation(ownerId, kWeek, QString(), stats::PeriodKind::Results));
    const QMap<QDate, int> days{
        {QDate(2030, 1, 7), 1620 + 1620}, {QDate(2030, 1, 9), 1620}, {QDate(2030, 1, 10), 2880}};
    EXPECT_EQ(salon.figures.byDay, days);

    // The member who left worked half their week.
    appointment("2030-01-10T09:00", {{"employee_id", archived}, {"duration", 1620}});
    const PeriodOccupation withLeaver =
        await(service.occupation(ownerId, kWeek, QString(), stats::PeriodKind::Results));
    EXPECT_EQ(withLeaver.figures.availableMinutes, 3 * 3240);
    EXPECT_DOUBLE_EQ(withLeaver.figures.rate, (3240 + 4500 + 1620) * 100.0 / (3 * 3240));
}

// Only the members who can be booked count: an owner who takes no bookings personally and a
// staff member kept from bookings add no open time, so one fully booked employee is a full
// salon; an owner who is booked after all counts through their appointments.
TEST_F(StatsServiceTest, OccupationCountsTheMembersWhoCanBeBooked)
{
    update("professionals", ownerId, {{"is_bookable", false}});
    const QString booked = addStaff();
    const QString kept = addStaff();
    update("professionals", kept, {{"reservable", false}});
    // No opening hours: 540 minutes on each of the week's six open days.
    appointment("2030-01-07T09:00", {{"employee_id", booked}, {"duration", 1620}});
    appointment("2030-01-10T09:00", {{"employee_id", booked}, {"duration", 1620}});
    PeriodOccupation occupation =
        await(service.occupation(ownerId, kWeek, QString(), stats::PeriodKind::Results));
    EXPECT_EQ(occupation.figures.availableMinutes, 3240);
    EXPECT_DOUBLE_EQ(occupation.figures.rate, 100.0);
    EXPECT_DOUBLE_EQ(past().value("tauxOccupation").toDouble(), 100.0);

    appointment("2030-01-12T09:00", {{"employee_id", ownerId}, {"duration", 540}});
    occupation = await(service.occupation(ownerId, kWeek, QString(), stats::PeriodKind::Results));
    EXPECT_EQ(occupation.figures.availableMinutes, 2 * 3240);
    EXPECT_DOUBLE_EQ(occupation.figures.rate, (3240 + 540) * 100.0 / (2 * 3240));
}

// A group service in a staff member's own catalogue is booked by the place, as the owner's
// is: three clients in one class of four take a quarter of its hour each, whoever reads the
// figures (the owner, an employee, the collaborator whose class it is).
TEST_F(StatsServiceTest, AMembersGroupServiceSharesItsSlot)
{
    QString employee;
    QString collaborator;
    const auto asEmployee = signedInStaff("employee", &employee);
    const auto asCollaborator = signedInStaff("collaborator", &collaborator);
    const QString yoga = "yoga-" + collaborator;
    insert("services", QVariantMap{{"id", yoga},
                                   {"pro_id", collaborator},
                                   {"name", "Yoga"},
                                   {"group_booking_enabled", true},
                                   {"slot_capacity", 4}});
    for (int i = 0; i < 3; ++i)
        appointment("2030-01-07T09:00",
                    {{"employee_id", collaborator}, {"service_id", yoga}, {"duration", 60}});

    struct Case {
        const char *name;
        backend::SupabaseClient *reader;
    };
    for (const Case &c : {Case{"owner", pro.get()}, Case{"employee", asEmployee.get()},
                          Case{"collaborator", asCollaborator.get()}}) {
        SCOPED_TRACE(c.name);
        const StatsService reading(c.reader);
        EXPECT_EQ(await(reading.fetchGroupServiceConfig(ownerId)).keys(), QStringList{yoga});
        // No opening hours: 540 minutes on each of the week's six open days.
        const PeriodOccupation occupation =
            await(reading.occupation(ownerId, kWeek, collaborator, stats::PeriodKind::Results));
        EXPECT_DOUBLE_EQ(occupation.figures.rate, 45 * 100.0 / 3240);
    }
}

// A failed read fails the whole call: no partial figures.
TEST_F(StatsServiceTest, FailedReadFailsTheCall)
{
    const auto deadClient = test::makeClient(QUrl("http://127.0.0.1:9"), "k");
    StatsService unreachable(deadClient.get());
    EXPECT_ANY_THROW(await(unreachable.calculatePastStats(ownerId, kWeek)));
    EXPECT_ANY_THROW(await(unreachable.calculateFutureStats(ownerId, kWeek)));
    EXPECT_ANY_THROW(await(unreachable.computeAvailableMinutes(ownerId, kWeek)));
    EXPECT_ANY_THROW(await(unreachable.fetchGroupServiceConfig(ownerId)));
    EXPECT_ANY_THROW(await(unreachable.occupation(ownerId, kWeek, QString(), stats::PeriodKind::Results)));
}

// The period and the one before read together give what each read alone gives. The period
// starts mid-morning and covers 7 days, read to the end of the last: the one before is the 7
// days before, from the same time, and ends at the midnight that begins the period's first
// day, so no row belongs to both (the first day's rows before the start are in neither).
TEST_F(StatsServiceTest, ResultsReadTogetherMatchEachPeriodReadAlone)
{
    const DateTimeRange period{salonTime("2030-01-14T10:00"), salonTime("2030-01-20T10:00")};
    const DateTimeRange before = stats::previousPeriodOf(period);
    const QString staff = addStaff();
    appointment("2030-01-07T09:59", {{"price", 1}});  // in neither
    appointment("2030-01-07T10:00", {{"price", 10}}); // the first instant before
    appointment("2030-01-13T23:30",
                {{"price", 100}, {"employee_id", staff}}); // before's last day whole
    appointment("2030-01-14T09:00", {{"price", 1000}});    // in neither
    appointment("2030-01-14T11:00", {{"price", 10000}, {"client_id", "c1"}}); // the period only
    appointment("2030-01-20T23:30",
                {{"price", 100000}, {"employee_id", staff}}); // the last day whole
    appointment("2030-01-21T00:00", {{"price", 1000000}});    // in neither
    clientReview({{"rating", 2}});
    clientReview({{"rating", 5}});
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.reviews set created_at = case rating when 2"
                       " then timestamptz '2030-01-13T23:00:00-06:00'"
                       " else timestamptz '2030-01-14T11:00:00-06:00' end where pro_id = $1"),
        {ownerId});

    struct Case {
        const char *name;
        QString filter;
        double revenue;
        double revenueBefore;
    };
    for (const Case &c :
         {Case{"salon", QString(), 110000, 110}, Case{"staff", staff, 100000, 100}}) {
        SCOPED_TRACE(c.name);
        const ResultsStats together =
            await(service.calculateResultsStats(ownerId, period, c.filter, "fr"));
        EXPECT_EQ(together.figures, await(service.calculatePastStats(ownerId, period, c.filter, "fr")));
        EXPECT_EQ(together.previous, await(service.calculatePastStats(ownerId, before, c.filter, "fr")));
        const PeriodAppointments alone = await(service.readAppointments(ownerId, period, c.filter));
        EXPECT_EQ(together.appointments.rows, alone.rows);
        EXPECT_EQ(together.appointments.zone, alone.zone);
        EXPECT_FALSE(together.appointments.truncated);
        EXPECT_DOUBLE_EQ(together.figures.value("revenue").toDouble(), c.revenue);
        EXPECT_DOUBLE_EQ(together.previous.value("revenue").toDouble(), c.revenueBefore);
    }
    const auto deadClient = test::makeClient(QUrl("http://127.0.0.1:9"), "k");
    EXPECT_ANY_THROW(await(StatsService(deadClient.get()).calculateResultsStats(ownerId, period)));
}

} // namespace

// The Today screen's reads through the gateway: the day is the salon's (Costa Rica, six hours
// behind UTC, so a day taken on the machine's clock would lose its evening), the owner sees the
// salon and staff their own, the next appointment with its client's loyalty visits, the day's
// figures over the whole day, the salon's hours of that weekday, and the counts of the deposit
// and position alerts.
#include "shared_lib/today/TodayService.h"

#include "shared_lib/constants/StatsKeys.h"
#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/RowIds.h"

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::idsOf;
using brisq::test::newRowId;
using brisq::test::salonTime;

namespace {

class TodayServiceTest : public test::ServiceTest {
protected:
    QString booking(const QString &wallClock, const QString &employee, QVariantMap columns = {})
    {
        const QString id = newRowId();
        columns.insert("id", id);
        columns.insert("employee_id", employee);
        appointment(wallClock, columns);
        return id;
    }
    RoleInfo owner() { return {true, ownerId, QStringLiteral("owner"), ownerId}; }
};

} // namespace

TEST_F(TodayServiceTest, TheDayIsTheSalonsWithItsNextAppointmentAndFigures)
{
    const QString staff = addStaff();
    const QString regular = newRowId();
    insert("loyalty", QVariantMap{{"pro_id", ownerId}, {"client_id", regular}, {"visit_count", 7}});
    booking("2030-01-06T23:30", ownerId, {{"price", 900}});                // the day before
    const QString early = booking("2030-01-07T08:00", ownerId, {{"price", 10000}});
    booking("2030-01-07T09:30", ownerId, {{"status", "cancelled"}, {"price", 700}});
    booking("2030-01-07T10:30", ownerId, {{"status", "pending"}, {"price", 600}});
    const QString next =
        booking("2030-01-07T11:00", ownerId, {{"price", 15000}, {"client_id", regular}});
    const QString late = booking("2030-01-07T23:30", staff, {{"price", 5000}}); // 05:30 UTC
    booking("2030-01-08T00:30", ownerId, {{"price", 800}});                   // the day after

    const QDateTime now = salonTime("2030-01-07T10:00");
    const TodayDay day = await(TodayService(pro.get()).day(owner(), QStringLiteral("fr"), now));

    EXPECT_EQ(idsOf(day.appointments), (QStringList{early, next, late}));
    ASSERT_TRUE(day.next.has_value());
    EXPECT_EQ(day.next->value("id").toString(), next);
    EXPECT_EQ(day.nextVisitCount, 7);
    // The figures cover the salon's whole day, the appointments still to come included.
    EXPECT_EQ(day.stats.value(stats::key::appointmentCount).toInt(), 3);
    EXPECT_DOUBLE_EQ(day.stats.value(stats::key::revenue).toDouble(), 30000);
    ASSERT_TRUE(day.zone.has_value());
    EXPECT_EQ(day.zone->id(), QByteArray("America/Costa_Rica"));
}

TEST_F(TodayServiceTest, StaffSeeTheirOwnDayAndNoNextOnceEveryAppointmentHasStarted)
{
    QString staffId;
    std::unique_ptr<backend::SupabaseClient> staff = signedInStaff("employee", &staffId);
    const QString client = newRowId(); // no loyalty row
    booking("2030-01-07T08:00", ownerId, {{"price", 10000}});
    const QString mine = booking("2030-01-07T09:00", staffId, {{"price", 4000}, {"client_id", client}});

    // The salon's hours are the owner's, whoever reads them: 7 January 2030 is a Monday.
    update("professionals", ownerId,
           {{"opening_hours",
             QVariantMap{{"monday", QVariantMap{{"open", "08:30"}, {"close", "19:00"}}},
                         {"tuesday", QVariantMap{{"closed", true}}}}}});
    const RoleInfo viewer{false, ownerId, QStringLiteral("employee"), staffId};
    const TodayDay before = await(
        TodayService(staff.get()).day(viewer, QStringLiteral("es"), salonTime("2030-01-07T07:00")));
    EXPECT_EQ(idsOf(before.appointments), QStringList{mine});
    ASSERT_TRUE(before.next.has_value());
    EXPECT_EQ(before.nextVisitCount, std::nullopt); // a client without a loyalty row
    EXPECT_EQ(before.opening.open(), "08:30");
    EXPECT_EQ(before.opening.close(), "19:00");
    EXPECT_FALSE(before.opening.closed());
    EXPECT_EQ(before.stats.value(stats::key::appointmentCount).toInt(), 1);
    EXPECT_DOUBLE_EQ(before.stats.value(stats::key::revenue).toDouble(), 4000);

    const TodayDay after = await(
        TodayService(staff.get()).day(viewer, QStringLiteral("es"), salonTime("2030-01-07T09:00")));
    EXPECT_EQ(idsOf(after.appointments), QStringList{mine});
    EXPECT_FALSE(after.next.has_value()); // starting now is no longer to come
}

TEST_F(TodayServiceTest, DepositProofsToValidateAreTheWholeSalonsConfirmedOnes)
{
    QString staffId;
    std::unique_ptr<backend::SupabaseClient> staff = signedInStaff("employee", &staffId);
    const QVariantMap submitted{{"prepayment_required", true}, {"prepayment_status", "submitted"}};
    booking("2030-01-07T08:00", ownerId, submitted);
    booking("2030-03-01T08:00", staffId, submitted); // another day, another person
    QVariantMap cancelled = submitted;
    cancelled.insert("status", "cancelled");
    booking("2030-01-07T09:00", ownerId, cancelled);
    QVariantMap decided = submitted;
    decided.insert("prepayment_status", "confirmed");
    booking("2030-01-07T10:00", ownerId, decided);

    EXPECT_EQ(await(TodayService(pro.get()).depositsToValidate(ownerId)), 2);
    EXPECT_EQ(await(TodayService(staff.get()).depositsToValidate(ownerId)), 2);
}

TEST_F(TodayServiceTest, ASalonWithoutAPositionIsMissingFromDiscovery)
{
    TodayService today(pro.get());
    EXPECT_TRUE(await(today.positionMissing(ownerId)));
    update("professionals", ownerId, {{"latitude", 9.93}});
    EXPECT_TRUE(await(today.positionMissing(ownerId))); // half a position is none
    update("professionals", ownerId, {{"longitude", -84.08}});
    EXPECT_FALSE(await(today.positionMissing(ownerId)));
    EXPECT_TRUE(await(today.positionMissing(newRowId()))); // no row
    EXPECT_EQ(await(today.firstName(ownerId)), QStringLiteral("Ana"));
    EXPECT_EQ(await(today.firstName(newRowId())), QString());
}

// Where the salon's day stands on its own clock: before opening, open up to the minute before
// closing, over from then, and closed all day whatever the time.
TEST(DayPhase, FollowsTheSalonsHoursOfTheDay)
{
    const DayOpening open(9 * 60, 18 * 60);
    const DayOpening closed = open.copyWith({.closed = true});
    const struct {
        DayOpening opening;
        QTime time;
        DayPhase phase;
    } cases[] = {
        {open, QTime(7, 30), DayPhase::NotStarted}, {open, QTime(8, 59), DayPhase::NotStarted},
        {open, QTime(9, 0), DayPhase::Open},        {open, QTime(17, 59), DayPhase::Open},
        {open, QTime(18, 0), DayPhase::Over},       {open, QTime(23, 0), DayPhase::Over},
        {closed, QTime(7, 0), DayPhase::Closed},    {closed, QTime(12, 0), DayPhase::Closed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dayPhaseOf(c.opening, c.time), c.phase) << c.time.toString().toStdString();
}

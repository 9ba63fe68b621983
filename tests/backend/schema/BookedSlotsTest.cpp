// `booked_slots` holds exactly the taken times: it follows its appointment through creation,
// moves, reassignment, cancellation and no-show, whoever writes the appointment.
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

class BookedSlotsTest : public ::testing::Test {
protected:
    // Each test starts from seedSalons(), with appointments such as a1 already present.
    void SetUp() override { seedSalons(); }
};

// The slot of an appointment as "employee|start UTC|total|status", or "none".
QString slotOf(const QString &id)
{
    // Reads the booked_slots row whose id equals the appointment's id. Null employee or total
    // become empty text, and the start is formatted in UTC to the minute, giving for example
    // ":EA|2030-03-04 09:00|45|confirmed".
    const QString slot = scalar(
        QStringLiteral("select coalesce(employee_id, '') || '|'"
                       " || to_char(appointment_date at time zone 'UTC', 'YYYY-MM-DD HH24:MI')"
                       " || '|' || coalesce(total_duration::text, '') || '|' || status"
                       " from booked_slots where id = $1"),
        {id});
    // With no row the scalar is empty and "none" is returned. Callers pass their expected strings
    // through withAccountIds too, so both sides compare in the same form.
    return slot.isEmpty() ? QStringLiteral("none") : withAccountIds(slot);
}

void exec(const QString &sql)
{
    // The result is discarded, so a failed statement shows up only as a wrong slot in the checks
    // that follow.
    TestDatabase::instance().exec(withAccountIds(sql));
}

TEST_F(BookedSlotsTest, FollowsItsAppointment)
{
    // Placeholders: %1 is the id, %2 the total_duration literal (possibly null) and %3 the status.
    // With duration 30 and buffer 15, a total left to the backend becomes 45.
    const QString insert = QStringLiteral(
        "insert into appointments (id, pro_id, employee_id, client_id, appointment_date,"
        " duration, buffer_time, total_duration, status) values ('%1', ':OA', ':EA', '',"
        " '2030-03-04T09:00:00Z', 30, 15, %2, '%3')");
    // The cases show the rules. A pending invitation gets a confirmed slot. Cancelled and no_show
    // remove it, while completed keeps it. Editing duration alone recomputes the total (60 + 15 =
    // 75), but an explicitly restated total wins (60).
    const struct {
        const char *name;
        const char *status;
        const char *total;  // as inserted ("null": left to the backend)
        const char *change; // update applied to the appointment, or null
        const char *slot;   // expected slot, with account tags
    } cases[] = {
        {"confirmed", "confirmed", "45", nullptr, ":EA|2030-03-04 09:00|45|confirmed"},
        {"invitation", "pending", "45", nullptr, ":EA|2030-03-04 09:00|45|confirmed"},
        {"total left out", "confirmed", "null", nullptr, ":EA|2030-03-04 09:00|45|confirmed"},
        {"total given", "confirmed", "50", nullptr, ":EA|2030-03-04 09:00|50|confirmed"},
        {"cancelled", "confirmed", "45", "status = 'cancelled'", "none"},
        {"no-show", "confirmed", "45", "status = 'no_show'", "none"},
        {"invitation accepted", "pending", "45", "status = 'confirmed'",
         ":EA|2030-03-04 09:00|45|confirmed"},
        {"completed", "confirmed", "45", "status = 'completed'",
         ":EA|2030-03-04 09:00|45|confirmed"},
        {"moved", "confirmed", "45", "appointment_date = '2030-03-05T14:30:00.000Z'",
         ":EA|2030-03-05 14:30|45|confirmed"},
        {"reassigned", "confirmed", "45", "employee_id = ':CA'",
         ":CA|2030-03-04 09:00|45|confirmed"},
        {"duration edited alone", "confirmed", "45", "duration = 60",
         ":EA|2030-03-04 09:00|75|confirmed"},
        {"duration and total restated", "confirmed", "45", "duration = 60, total_duration = 60",
         ":EA|2030-03-04 09:00|60|confirmed"},
        {"inserted cancelled", "cancelled", "45", nullptr, "none"},
    };
    // Gives each case a fresh id (f1, f2, ...). All cases share one database, so ids must not
    // collide.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("f%1").arg(++n);
        // Fills %1 to %3 in order: the id, the total literal, then the status.
        exec(insert.arg(id, QLatin1String(c.total), QLatin1String(c.status)));
        // Only some cases change the appointment after inserting it.
        if (c.change)
            exec(QStringLiteral("update appointments set %1 where id = '%2'")
                     .arg(QLatin1String(c.change), id));
        EXPECT_EQ(slotOf(id), withAccountIds(QString::fromUtf8(c.slot)));
    }
    // f1 is the plain confirmed case. Deleting its appointment must delete its slot as well.
    exec(QStringLiteral("delete from appointments where id = 'f1'"));
    EXPECT_EQ(slotOf(QStringLiteral("f1")), QStringLiteral("none"));
}

TEST_F(BookedSlotsTest, SeriesOccurrencesBlockTheirTimes)
{
    // Written as EmployeeA through the API role and committed, so the superuser reads below see
    // the rows. Each occurrence has duration 20 plus buffer 10, giving total 30, one week apart.
    const DbResult inserted = runAs(
        Actor::EmployeeA,
        QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id, client_name,"
                       " service_id, service_name, duration, buffer_time, price, price_pending,"
                       " appointment_date, status, salon_name, recurring_group_id, recurring_index,"
                       " recurring_total) values"
                       " ('g0', ':OA', ':EA', '', 'Walk', 'sE', 'Barbe', 20, 10, 0, false,"
                       "  '2030-04-01T08:00:00Z', 'confirmed', 'Salon A', 'g', 0, 2),"
                       " ('g1', ':OA', ':EA', '', 'Walk', 'sE', 'Barbe', 20, 10, 0, false,"
                       "  '2030-04-08T08:00:00Z', 'confirmed', 'Salon A', 'g', 1, 2)"),
        {}, Commit::Yes);
    // ASSERT because the slot checks below need both rows.
    ASSERT_TRUE(inserted.ok()) << inserted.error().message.toStdString();
    // Each occurrence gets its own slot, keyed by its own appointment id.
    EXPECT_EQ(slotOf(QStringLiteral("g0")), withAccountIds(":EA|2030-04-01 08:00|30|confirmed"));
    EXPECT_EQ(slotOf(QStringLiteral("g1")), withAccountIds(":EA|2030-04-08 08:00|30|confirmed"));
    // What a conflict check reads: the staff member's confirmed slots of the day.
    EXPECT_EQ(runAs(Actor::EmployeeA,
                    QStringLiteral("select count(*) from booked_slots where employee_id = ':EA'"
                                   " and status = 'confirmed'"
                                   " and appointment_date >= '2030-04-01T00:00:00Z'"
                                   " and appointment_date < '2030-04-02T00:00:00Z'"))
                  .scalar(),
              QStringLiteral("1"));
}

TEST_F(BookedSlotsTest, TheApplicationsOwnSlotWriteMeetsTheSameRow)
{
    // The application's direct slot write, using the same id as its appointment.
    const QString slotInsert = QStringLiteral(
        "insert into booked_slots (id, pro_id, employee_id, service_id, appointment_date,"
        " total_duration, status) values ('%1', ':OA', ':EA', 'sE', '2030-05-02T10:00:00Z',"
        " 30, 'confirmed')");
    // Placeholders: %1 is the id and %2 the start. Total 30 matches the slot insert.
    const QString appointmentInsert =
        QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id, service_id,"
                       " appointment_date, duration, buffer_time, total_duration, status) values"
                       " ('%1', ':OA', ':EA', '', 'sE', '%2', 30, 0, 30, 'confirmed')");

    // Appointment first: the slot exists already, the second write is a duplicate key.
    ASSERT_TRUE(
        runAs(Actor::EmployeeA,
              appointmentInsert.arg(QStringLiteral("w1"), QStringLiteral("2030-05-02T10:00:00Z")),
              {}, Commit::Yes)
            .ok());
    // 23505 is a unique violation: the appointment's insert has already created slot w1.
    EXPECT_EQ(runAs(Actor::EmployeeA, slotInsert.arg(QStringLiteral("w1"))).error().sqlState,
              QStringLiteral("23505"));

    // Slot first (at a stale time): the appointment's insert brings it in line.
    ASSERT_TRUE(
        runAs(Actor::EmployeeA, slotInsert.arg(QStringLiteral("w2")), {}, Commit::Yes).ok());
    // The slot exists at 10:00, and the appointment is inserted at 11:00. The insert must succeed
    // and move the existing slot instead of colliding with it.
    ASSERT_TRUE(
        runAs(Actor::EmployeeA,
              appointmentInsert.arg(QStringLiteral("w2"), QStringLiteral("2030-05-02T11:00:00Z")),
              {}, Commit::Yes)
            .ok());
    // The slot now shows the appointment's 11:00, not the stale 10:00.
    EXPECT_EQ(slotOf(QStringLiteral("w2")), withAccountIds(":EA|2030-05-02 11:00|30|confirmed"));
}

} // namespace
} // namespace brisq::test::schema

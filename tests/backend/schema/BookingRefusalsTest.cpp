// Refusals of new appointments that would double-book (group slots, a performer's time), also
// between two sessions writing at once, and the services' booking counter.
#include "tests/backend/schema/Outcome.h"
#include "tests/backend/schema/RawSession.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

// Group services: salon A (Abidjan, UTC) 2 places, 3 at 10:00; salon B (Costa Rica, UTC-6)
// 1 place, 2 at 09:00 local (15:00 UTC). Salon A may book both clients.
const char *const kGroupServices = R"sql(
insert into services (id, pro_id, name, group_booking_enabled, slot_capacity,
                      slot_capacity_overrides) values
  ('gA', ':OA', 'Yoga', true, 2, '{"10:00": 3}'),
  ('gB', ':OB', 'Pilates', true, null, '{"09:00": 2, "10:00": "many"}'),
  ('gOne', ':OA', 'Atelier', true, 1, null);
-- salon A found the other client by their phone number, so it may book them too
insert into private.salon_client_links (salon_id, client_id) values (':OA', ':C2');
)sql";

class BookingRefusalsTest : public ::testing::Test {
protected:
    // Runs the shared seed, then adds the group services and OA's link to C2. ASSERT stops the
    // test if that script fails, since every case depends on these rows.
    void SetUp() override
    {
        seedSalons();
        // execScript runs the whole multi-statement script in one call.
        const server::DbResult seeded = TestDatabase::instance().connection().execScript(
            withAccountIds(QString::fromUtf8(kGroupServices)));
        ASSERT_TRUE(seeded.ok()) << seeded.error().message.toStdString();
    }
};

// Returns an insert ending in its VALUES tuple, so callers can append ", (...)" for multi-row
// inserts. A null service becomes SQL null, meaning an appointment with no group rules.
// buffer_time is 0, so the held time equals minutes. The later .arg calls fill %7, then %8,
// because each QString::arg replaces the lowest placeholder still present.
QString book(const char *id, const char *salon, const char *employee, const char *client,
             const char *service, const char *start, int minutes = 30,
             const char *status = "confirmed")
{
    return QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id,"
                          " service_id, appointment_date, duration, buffer_time, status)"
                          " values ('%1', '%2', '%3', '%4', %5, '%6', %7, 0, '%8')")
        .arg(QLatin1String(id), QLatin1String(salon), QLatin1String(employee),
             QLatin1String(client),
             service ? QStringLiteral("'%1'").arg(QLatin1String(service)) : QStringLiteral("null"),
             QLatin1String(start))
        .arg(minutes)
        .arg(QLatin1String(status));
}

// Each case is the statement, the actor that runs it, and the expected text from outcomeOf: "ok",
// "23505", or a named refusal such as "slot_taken".
struct BookingCase {
    const char *name;
    Actor actor;
    QString sql;
    const char *outcome;
};

// Each case commits, so later cases see earlier bookings. The order of a list is part of what it
// tests.
void expectBookings(std::initializer_list<BookingCase> cases)
{
    for (const BookingCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcomeOf(runAs(c.actor, c.sql, {}, Commit::Yes)), QLatin1String(c.outcome));
    }
}

TEST_F(BookingRefusalsTest, GroupSlotsHoldTheirPlacesOncePerClient)
{
    // At 09:00, gA has its base capacity of 2.
    const char *nine = "2030-06-03T09:00:00Z";
    // At 10:00, gA's override raises capacity to 3.
    const char *ten = "2030-06-03T10:00:00Z";
    // Trace for gA at 09:00: CL takes place 1, and CL again gets group_already_booked. C2 takes
    // place 2 (allowed through the link), and a walk-in is then full. The g3 retry hits its key
    // (23505) rather than a capacity check. The cancelled g5 takes no place. At 10:00, three fit
    // and the fourth is full. For gB, 15:00 UTC is 09:00 in UTC-6, giving 2 places. At 16:00 UTC
    // (10:00 local) the override "many" is not a number and capacity is null, so 1 place.
    expectBookings({
        {"first place", Actor::Service, book("g1", ":OA", ":OA", ":CL", "gA", nine), "ok"},
        {"same client again", Actor::Service, book("g2", ":OA", ":OA", ":CL", "gA", nine),
         "group_already_booked"},
        {"second place", Actor::OwnerA, book("g3", ":OA", ":OA", ":C2", "gA", nine), "ok"},
        {"walk-in, slot full", Actor::OwnerA, book("g4", ":OA", ":OA", "", "gA", nine),
         "group_slot_full"},
        {"retry of a stored row", Actor::OwnerA, book("g3", ":OA", ":OA", ":C2", "gA", nine),
         "23505"},
        {"cancelled row takes no place", Actor::OwnerA,
         book("g5", ":OA", ":OA", "", "gA", nine, 30, "cancelled"), "ok"},
        {"ten o'clock override, 1", Actor::OwnerA, book("g6", ":OA", ":OA", "", "gA", ten), "ok"},
        {"ten o'clock override, 2", Actor::OwnerA, book("g7", ":OA", ":OA", "", "gA", ten), "ok"},
        {"ten o'clock override, 3", Actor::OwnerA, book("g8", ":OA", ":OA", "", "gA", ten), "ok"},
        {"ten o'clock override full", Actor::OwnerA, book("g9", ":OA", ":OA", "", "gA", ten),
         "group_slot_full"},
        {"zone of the salon: 09:00 in Costa Rica, 1", Actor::Service,
         book("h1", ":OB", ":OB", "", "gB", "2030-06-03T15:00:00Z"), "ok"},
        {"zone of the salon: 09:00 in Costa Rica, 2", Actor::Service,
         book("h2", ":OB", ":OB", "", "gB", "2030-06-03T15:00:00Z"), "ok"},
        {"zone of the salon: 09:00 in Costa Rica, full", Actor::Service,
         book("h3", ":OB", ":OB", "", "gB", "2030-06-03T15:00:00Z"), "group_slot_full"},
        {"no capacity and a non-number override: one place", Actor::Service,
         book("h4", ":OB", ":OB", "", "gB", "2030-06-03T16:00:00Z"), "ok"},
        {"one place taken", Actor::Service,
         book("h5", ":OB", ":OB", "", "gB", "2030-06-03T16:00:00Z"), "group_slot_full"},
    });
    // A cancellation gives its place back.
    TestDatabase::instance().exec(
        QStringLiteral("update appointments set status = 'cancelled' where id = 'g1'"));
    // g1 was cancelled as superuser, so one 09:00 place is free again.
    expectBookings(
        {{"freed place", Actor::OwnerA, book("g10", ":OA", ":OA", "", "gA", nine), "ok"}});
}

// a1 holds EA from 09:00 to 09:30, with touching ends allowed: s1 (08:30) and s2 (09:30) fit. s3
// (09:10 to 09:20) and s4 (08:50 to 09:50) overlap, and the pending s5 holds time too. s6 at 09:45
// collides with s2, committed earlier. Cancelled rows, another performer and group classes are not
// checked. In one statement, r1 and r2 (10:00 and 10:15) refuse each other and both roll back, so
// the weekly r3 at the same 10:00 succeeds.
TEST_F(BookingRefusalsTest, APerformersTimeIsTakenOnce)
{
    // The seed's a1: employee A, 2030-01-07 09:00 for 30 minutes.
    expectBookings({
        {"ends where it starts", Actor::EmployeeA,
         book("s1", ":OA", ":EA", "", nullptr, "2030-01-07T08:30:00Z"), "ok"},
        {"starts where it ends", Actor::EmployeeA,
         book("s2", ":OA", ":EA", "", nullptr, "2030-01-07T09:30:00Z"), "ok"},
        {"inside", Actor::EmployeeA,
         book("s3", ":OA", ":EA", "", nullptr, "2030-01-07T09:10:00Z", 10), "slot_taken"},
        {"across the start", Actor::OwnerA,
         book("s4", ":OA", ":EA", ":CL", nullptr, "2030-01-07T08:50:00Z", 60), "slot_taken"},
        {"an invitation holds the time too", Actor::EmployeeA,
         book("s5", ":OA", ":EA", ":CL", nullptr, "2030-01-07T09:00:00Z", 30, "pending"),
         "slot_taken"},
        {"a client's booking", Actor::Service,
         book("s6", ":OA", ":EA", ":CL", nullptr, "2030-01-07T09:45:00Z"), "slot_taken"},
        {"a cancelled row holds nothing", Actor::EmployeeA,
         book("s7", ":OA", ":EA", "", nullptr, "2030-01-07T09:00:00Z", 30, "cancelled"), "ok"},
        {"another performer", Actor::CollaboratorA,
         book("s8", ":OA", ":CA", "", nullptr, "2030-01-07T09:00:00Z"), "ok"},
        {"a group class over it", Actor::OwnerA,
         book("s9", ":OA", ":EA", "", "gA", "2030-01-07T09:00:00Z"), "ok"},
        {"the retry of a1 meets its key", Actor::OwnerA,
         book("a1", ":OA", ":EA", ":CL", nullptr, "2030-01-07T09:00:00Z"), "23505"},
        {"a series whose occurrences overlap each other", Actor::EmployeeA,
         book("r1", ":OA", ":EA", "", nullptr, "2030-02-01T10:00:00Z") +
             QStringLiteral(", ('r2', ':OA', ':EA', '', null, '2030-02-01T10:15:00Z', 30, 0,"
                            " 'confirmed')"),
         "slot_taken"},
        {"a weekly series", Actor::EmployeeA,
         book("r3", ":OA", ":EA", "", nullptr, "2030-02-01T10:00:00Z") +
             QStringLiteral(", ('r4', ':OA', ':EA', '', null, '2030-02-08T10:00:00Z', 30, 0,"
                            " 'confirmed')"),
         "ok"},
    });
    // The application's own slot write after its appointment still meets the same row.
    EXPECT_EQ(outcomeOf(runAs(Actor::EmployeeA,
                              QStringLiteral("insert into booked_slots (id, pro_id, employee_id,"
                                             " appointment_date, total_duration, status) values"
                                             " ('s1', ':OA', ':EA', '2030-01-07T08:30:00Z', 30,"
                                             " 'confirmed')"))),
              QStringLiteral("23505"));
}

// Lengths the overlap test does not expect: refused when written (not positive, over two
// days), and still counted right when stored before the rule (a missing, zero or negative
// length holds 30 minutes; an overlong one all of its time).
TEST_F(BookingRefusalsTest, OddLengthsNeverShareAPerformersTime)
{
    // Stored as before the rule: its check is off for this write only, the triggers that
    // keep the taken times run.
    const server::DbResult stored = TestDatabase::instance().connection().execScript(
        withAccountIds(QStringLiteral(
            "begin;"
            " alter table appointments disable trigger appointments_15_storable_values;"
            " alter table booked_slots disable trigger booked_slots_15_storable_values;"
            " insert into appointments (id, pro_id, employee_id, appointment_date, duration,"
            " total_duration, status) values"
            " ('old1', ':OA', ':CA', '2030-09-10T09:00:00Z', 3000, 3000, 'confirmed'),"
            " ('old2', ':OA', ':CA', '2030-09-20T09:00:00Z', -120, -120, 'confirmed'),"
            " ('old3', ':OA', ':CA', '2030-09-25T09:00:00Z', 0, 0, 'confirmed');"
            " alter table appointments enable trigger appointments_15_storable_values;"
            " alter table booked_slots enable trigger booked_slots_15_storable_values;"
            " commit;")));
    // Stored rows on CA: old1 lasts 3000 minutes (09-10 09:00 to 09-12 11:00), while old2
    // (negative) and old3 (zero) each count as 09:00 to 09:30. So o9 at 09-11 20:00, o11 at 09:15
    // and o12 at 09:00 are taken, and o10 at 09-12 11:00 starts exactly at old1's end.
    ASSERT_TRUE(stored.ok()) << stored.error().message.toStdString();
    // For new writes: negative, zero and 2881 minutes (over 2880, two days) are refused, and o1's
    // refusal leaves 08:00 free for o2. o6's 1600 minutes run from 09-04 09:00 to 09-05 11:40, so
    // o7 at 10:00 is taken and o8 at 11:40 fits. The last case shows that cancelling a stored odd
    // row is not blocked by the length rule.
    expectBookings({
        {"negative length", Actor::OwnerA,
         book("o1", ":OA", ":EA", "", nullptr, "2030-09-01T09:00:00Z", -120),
         "value_out_of_range"},
        {"after it, the hour before is free", Actor::OwnerA,
         book("o2", ":OA", ":EA", "", nullptr, "2030-09-01T08:00:00Z"), "ok"},
        {"a negative length over a booking", Actor::OwnerA,
         book("o3", ":OA", ":EA", "", nullptr, "2030-09-01T08:00:00Z", -30),
         "value_out_of_range"},
        {"zero length", Actor::OwnerA,
         book("o4", ":OA", ":EA", "", nullptr, "2030-09-02T09:00:00Z", 0), "value_out_of_range"},
        {"longer than two days", Actor::OwnerA,
         book("o5", ":OA", ":EA", "", nullptr, "2030-09-03T09:00:00Z", 2881),
         "value_out_of_range"},
        {"1,600 minutes", Actor::OwnerA,
         book("o6", ":OA", ":EA", "", nullptr, "2030-09-04T09:00:00Z", 1600), "ok"},
        {"25 hours later, inside it", Actor::OwnerA,
         book("o7", ":OA", ":EA", "", nullptr, "2030-09-05T10:00:00Z"), "slot_taken"},
        {"after its end", Actor::OwnerA,
         book("o8", ":OA", ":EA", "", nullptr, "2030-09-05T11:40:00Z"), "ok"},
        {"a staff member's move to a negative length", Actor::EmployeeA,
         QStringLiteral("update appointments set duration = -60, total_duration = null"
                        " where id = 'o2'"),
         "value_out_of_range"},
        {"inside a stored overlong booking, a day later", Actor::CollaboratorA,
         book("o9", ":OA", ":CA", "", nullptr, "2030-09-11T20:00:00Z"), "slot_taken"},
        {"after its end", Actor::CollaboratorA,
         book("o10", ":OA", ":CA", "", nullptr, "2030-09-12T11:00:00Z"), "ok"},
        {"on a stored negative length", Actor::CollaboratorA,
         book("o11", ":OA", ":CA", "", nullptr, "2030-09-20T09:15:00Z"), "slot_taken"},
        {"on a stored zero length", Actor::CollaboratorA,
         book("o12", ":OA", ":CA", "", nullptr, "2030-09-25T09:00:00Z", 15), "slot_taken"},
        {"a stored odd length can still be cancelled", Actor::OwnerA,
         QStringLiteral("update appointments set status = 'cancelled' where id = 'old2'"), "ok"},
    });
}

// A move is refused as an insert would be; the row's own time never counts against it.
TEST_F(BookingRefusalsTest, MovesOntoATakenTimeAreRefused)
{
    // Beside the seed's a1 (employee A, 09:00, 30 min) and a2 (collaborator A, 10:00).
    TestDatabase::instance().exec(withAccountIds(QStringLiteral(
        "insert into appointments (id, pro_id, employee_id, client_id, service_id,"
        " appointment_date, duration, buffer_time, status) values"
        " ('m1', ':OA', ':EA', '', null, '2030-01-07T12:00:00Z', 30, 0, 'confirmed'),"
        " ('m2', ':OA', ':EA', '', null, '2030-01-07T09:00:00Z', 30, 0, 'cancelled'),"
        " ('gx', ':OA', ':OA', '', 'gOne', '2030-06-05T10:00:00Z', 30, 0, 'confirmed'),"
        " ('gy', ':OA', ':OA', '', 'gOne', '2030-06-05T11:00:00Z', 30, 0, 'confirmed')")));
    // Builds an update of appointment id with the given SET clause.
    const auto update = [](const char *set, const char *id) {
        return QStringLiteral("update appointments set %1 where id = '%2'")
            .arg(QLatin1String(set), QLatin1String(id));
    };
    // Trace: m1 at 09:15 overlaps a1 (09:00 to 09:30), then moves to 13:00. a1 lengthened to 300
    // minutes would cover m1, so it is refused. a1 at 09:10 overlaps only its own old time and is
    // allowed. a2 moved to EA at 09:20 then meets a1 (09:10 to 09:40). Reinstating m2 at 09:00
    // meets a1 too. gy onto gx's 10:00 finds gOne's single place taken.
    expectBookings({
        {"onto the performer's other booking", Actor::OwnerA,
         update("appointment_date = '2030-01-07T09:15:00Z'", "m1"), "slot_taken"},
        {"to a free time", Actor::EmployeeA, update("appointment_date = '2030-01-07T13:00:00Z'", "m1"),
         "ok"},
        {"longer, over the next booking", Actor::EmployeeA, update("total_duration = 300", "a1"),
         "slot_taken"},
        {"a little later, within its own time", Actor::EmployeeA,
         update("appointment_date = '2030-01-07T09:10:00Z'", "a1"), "ok"},
        {"to a busy performer", Actor::OwnerA,
         update("employee_id = ':EA', appointment_date = '2030-01-07T09:20:00Z'", "a2"),
         "slot_taken"},
        {"reinstated onto a taken time", Actor::OwnerA, update("status = 'confirmed'", "m2"),
         "slot_taken"},
        {"the client side's move", Actor::Service,
         update("appointment_date = '2030-01-07T13:10:00Z'", "a3"), "ok"},
        {"other columns are not checked", Actor::EmployeeA, update("notes = 'x'", "m1"), "ok"},
        {"onto a full group slot", Actor::OwnerA,
         update("appointment_date = '2030-06-05T10:00:00Z'", "gy"), "group_slot_full"},
    });
    // The refused move of m1 to 09:15 left no slot there, so the slot's change rolled back with
    // the appointment's.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from booked_slots"
                                    " where appointment_date = '2030-01-07T09:15:00Z'")),
              QStringLiteral("0"));
}

// Two sessions aim at the last place or the same time (by insert or by move): the second waits
// for the first and, once it has committed, is refused.
TEST_F(BookingRefusalsTest, ConcurrentBookingsCannotBothSucceed)
{
    // first commits after second has started waiting. outcome is the message second's statement
    // must fail with.
    const struct {
        const char *name;
        QString first;
        QString second;
        const char *outcome;
    } cases[] = {
        {"last place of a group slot",
         book("c1", ":OA", ":OA", ":CL", "gOne", "2030-07-01T10:00:00Z"),
         book("c2", ":OA", ":OA", ":C2", "gOne", "2030-07-01T10:00:00Z"), "group_slot_full"},
        {"same client twice in a group slot",
         book("c3", ":OA", ":OA", ":CL", "gA", "2030-07-02T10:00:00Z"),
         book("c4", ":OA", ":OA", ":CL", "gA", "2030-07-02T10:00:00Z"), "group_already_booked"},
        {"overlapping times of one performer",
         book("c5", ":OA", ":EA", "", nullptr, "2030-07-01T10:00:00Z"),
         book("c6", ":OA", ":EA", "", nullptr, "2030-07-01T10:10:00Z"), "slot_taken"},
        {"a move onto a time being booked",
         book("c7", ":OA", ":EA", "", nullptr, "2030-07-03T10:00:00Z"),
         QStringLiteral("update appointments set appointment_date = '2030-07-03T10:10:00Z'"
                        " where id = 'a1'"),
         "slot_taken"},
        {"two moves onto one time",
         QStringLiteral("update appointments set appointment_date = '2030-07-04T10:00:00Z'"
                        " where id = 'a1'"),
         QStringLiteral("update appointments set employee_id = ':EA',"
                        " appointment_date = '2030-07-04T10:10:00Z' where id = 'a3'"),
         "slot_taken"},
    };
    // One connection per role: first and second write, and observer only watches for second's
    // wait.
    RawSession first;
    RawSession second;
    RawSession observer;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both sessions act as OwnerA through the authenticated role. The explicit commit and
        // rollback below show that each request stays open until then.
        first.beginRequest(QStringLiteral("authenticated"), accountId(Actor::OwnerA));
        second.beginRequest(QStringLiteral("authenticated"), accountId(Actor::OwnerA));
        // first writes but does not commit, so its row and its locks are held.
        const RawOutcome inserted = first.exec(withAccountIds(c.first));
        ASSERT_TRUE(inserted.ok) << inserted.message.toStdString();
        // Sends second's statement without waiting for its result.
        second.start(withAccountIds(c.second));
        // Blocks until observer sees second's backend waiting. This ensures second ran into
        // first's uncommitted write, so the test covers the wait-then-recheck path and not two
        // plain sequential writes.
        waitUntilBlocked(observer, second.backendPid());
        // The commit releases first's locks, and second's check then sees the committed row.
        ASSERT_TRUE(first.exec(QStringLiteral("commit")).ok);
        // Collects second's result, which must now be a refusal.
        const RawOutcome refused = second.finish();
        EXPECT_FALSE(refused.ok);
        // The refusal's message is the expected key itself, for example "slot_taken".
        EXPECT_EQ(refused.message, QLatin1String(c.outcome));
        // Ends second's failed transaction so the next case can begin a new request on the same
        // session. first's rows stay committed, which is why each case uses its own date or rows.
        second.exec(QStringLiteral("rollback"));
    }
}

TEST_F(BookingRefusalsTest, BookingCountFollowsTheAppointmentsThatHoldTheirTime)
{
    // Two limited services, each starting with its own booking_count.
    TestDatabase::instance().exec(withAccountIds(
        QStringLiteral("insert into services (id, pro_id, name, has_quantity_limit, max_bookings)"
                       " values ('q1', ':OA', 'Forfait', true, 5), ('q2', ':OA', 'Autre', true,"
                       " 5)")));
    // counts lists q1's booking_count, then q2's, ordered by id by string_agg.
    const struct {
        const char *name;
        QString sql;
        const char *counts; // "q1,q2"
    } steps[] = {
        {"two bookings",
         book("b1q", ":OA", ":OA", ":CL", "q1", "2030-08-01T09:00:00Z") +
             QStringLiteral(", ('b2q', ':OA', ':OA', ':C2', 'q1', '2030-08-01T10:00:00Z', 30, 0,"
                            " 'confirmed')"),
         "2,0"},
        {"an invitation counts",
         book("b3q", ":OA", ":OA", ":CL", "q1", "2030-08-01T11:00:00Z", 30, "pending"), "3,0"},
        {"a cancelled insert does not",
         book("b4q", ":OA", ":OA", ":CL", "q1", "2030-08-01T12:00:00Z", 30, "cancelled"), "3,0"},
        {"cancelled",
         QStringLiteral("update appointments set status = 'cancelled'"
                        " where id = 'b1q'"),
         "2,0"},
        {"no-show", QStringLiteral("update appointments set status = 'no_show' where id = 'b2q'"),
         "1,0"},
        {"invitation accepted",
         QStringLiteral("update appointments set status = 'confirmed'"
                        " where id = 'b3q'"),
         "1,0"},
        {"moved to another service",
         QStringLiteral("update appointments set service_id = 'q2' where id = 'b3q'"), "0,1"},
        {"reinstated",
         QStringLiteral("update appointments set status = 'confirmed'"
                        " where id = 'b1q'"),
         "1,1"},
    };
    // Trace: b1q and b2q count 2. Pending b3q makes 3, and a cancelled insert adds nothing.
    // Cancelling b1q gives 2, and b2q's no-show gives 1. Accepting b3q keeps 1, since a pending
    // booking already counted. Moving b3q to q2 gives 0 and 1. Reinstating b1q gives 1 and 1.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // ASSERT because each expected count depends on every earlier step having been stored.
        ASSERT_EQ(outcomeOf(runAs(Actor::OwnerA, step.sql, {}, Commit::Yes)), QStringLiteral("ok"));
        EXPECT_EQ(scalar(QStringLiteral("select string_agg(booking_count::text, ',' order by id)"
                                        " from services where id in ('q1', 'q2')")),
                  QLatin1String(step.counts));
    }
}

} // namespace
} // namespace brisq::test::schema

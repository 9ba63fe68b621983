// Writes through the API: what each account may change, and how a refusal shows (42501 for
// a refused insert or a command the role never has; no row touched for rows out of reach).
#include "tests/backend/schema/Outcome.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <span>

namespace brisq::test::schema {
namespace {

using server::DbResult;

// A negative sentinel, so it can never be confused with a real count of rows, which is 0 or more.
constexpr int kRefused = -1; // fails with 42501

// One write through the API: who runs it, the SQL with account tags, and the rows expected to
// change or kRefused.
struct WriteCase {
    Actor actor;
    const char *sql;
    int rows; // rows touched, or kRefused
};

// Runs each case as its actor in a separate, rolled-back request, so the cases in a list never see
// each other's writes. A refusal must carry 42501; an accepted write must change exactly `rows`
// rows.
void expectWrites(std::span<const WriteCase> cases)
{
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + ": " + c.sql);
        const DbResult result = runAs(c.actor, QString::fromUtf8(c.sql));
        if (c.rows == kRefused) {
            // When an expected refusal instead succeeds, the output says "succeeded", since there
            // is no error message to print.
            EXPECT_EQ(result.error().sqlState, QStringLiteral("42501"))
                << (result.ok() ? "succeeded" : result.error().message.toStdString());
        } else {
            // ASSERT returns from this helper on the first failed write, so the remaining cases of
            // that list are skipped and the failure is not buried under later mismatches.
            ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
            EXPECT_EQ(result.affectedRows(), c.rows);
        }
    }
}

class WriteRulesTest : public ::testing::Test {
protected:
    // Each test starts from a fresh seed.
    void SetUp() override { seedSalons(); }
};

TEST_F(WriteRulesTest, Professionals)
{
    // Professional rows. Staff may change how they present themselves but not their role, salon or
    // archived state. The owner may not set its own rating, review count or role. On a staff row
    // the owner may change reservable, personal_phone and a staff role, and may archive, but may
    // not grant owner, change business_name or change email. A row out of reach changes 0 rows
    // rather than being refused; insert and delete are refused outright.
    const WriteCase cases[] = {
        // Own row: presentation yes, standing and identity no.
        {Actor::EmployeeA,
         "update professionals set first_name = 'E', personal_phone = '1' where id = ':EA'", 1},
        {Actor::EmployeeA, "update professionals set role = 'owner' where id = ':EA'", kRefused},
        {Actor::EmployeeA, "update professionals set salon_id = ':OB' where id = ':EA'", kRefused},
        {Actor::EmployeeA,
         "update professionals set active = true, archived = false where id = ':EA'", 1},
        {Actor::EmployeeA, "update professionals set archived = true where id = ':EA'", kRefused},
        {Actor::OwnerA, "update professionals set rating = 5, review_count = 99 where id = ':OA'",
         kRefused},
        {Actor::OwnerA, "update professionals set role = 'employee' where id = ':OA'", kRefused},
        {Actor::OwnerA,
         "update professionals set opening_hours = '{\"monday\": {\"closed\": true}}', "
         "gallery_images = '[\"x\"]' where id = ':OA'",
         1},
        // The owner on a staff row: staff columns only, roles employee/collaborator only.
        {Actor::OwnerA,
         "update professionals set reservable = false, personal_phone = '2', role = 'collaborator' "
         "where id = ':EA'",
         1},
        {Actor::OwnerA,
         "update professionals set active = false, archived = true, archived_at = now(), "
         "archived_by = ':OA' where id = ':EA'",
         1},
        {Actor::OwnerA, "update professionals set role = 'owner' where id = ':EA'", kRefused},
        {Actor::OwnerA, "update professionals set business_name = 'X' where id = ':EA'", kRefused},
        {Actor::OwnerA, "update professionals set email = 'x@y' where id = ':EA'", kRefused},
        // Rows out of reach.
        {Actor::EmployeeA, "update professionals set reservable = false where id = ':CA'", 0},
        {Actor::EmployeeA, "update professionals set first_name = 'X' where id = ':OA'", 0},
        {Actor::OwnerB, "update professionals set reservable = false where id = ':EA'", 0},
        {Actor::Client, "update professionals set first_name = 'X' where id = ':OA'", 0},
        {Actor::OwnerA,
         "insert into professionals (id, salon_id, role) values ('new', ':OA', 'employee')",
         kRefused},
        {Actor::OwnerA, "delete from professionals where id = ':EA'", kRefused},
    };
    expectWrites(cases);
}

TEST_F(WriteRulesTest, Booking)
{
    // Appointments. The owner's update over all of salon A touches 3 rows, the employee's touches
    // its own a1 but not a2, and the collaborator's salon-wide update touches only the 1 row that
    // is its own. An employee may insert only for itself in its own salon. Moving an appointment
    // to another salon, or deleting one, is refused.
    const WriteCase cases[] = {
        // Appointments: staff create and change their own, the owner any of the salon's.
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, client_id, status) values ('n1', "
         "':OA', ':EA', '', 'confirmed')",
         1},
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, status) values ('n2', ':OA', ':CA', "
         "'confirmed')",
         kRefused},
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, status) values ('n3', ':OB', ':EA', "
         "'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, status) values ('n4', ':OA', ':CA', "
         "'confirmed')",
         1},
        {Actor::EmployeeA, "update appointments set private_note = 'x' where id = 'a1'", 1},
        {Actor::EmployeeA, "update appointments set status = 'cancelled' where id = 'a2'", 0},
        {Actor::CollaboratorA, "update appointments set private_note = 'x' where pro_id = ':OA'",
         1},
        {Actor::OwnerA, "update appointments set private_note = 'x' where pro_id = ':OA'", 3},
        {Actor::OwnerB, "update appointments set status = 'cancelled' where id = 'a1'", 0},
        {Actor::ArchivedA, "update appointments set status = 'cancelled' where pro_id = ':OA'", 0},
        {Actor::EmployeeA, "update appointments set pro_id = ':OB' where id = 'a1'", kRefused},
        {Actor::OwnerA, "delete from appointments where id = 'a1'", kRefused},
        {Actor::Client, "update appointments set status = 'cancelled' where id = 'a1'", 0},
        // Booked slots: the owner moves them (reassignment); staff insert their own.
        {Actor::OwnerA, "update booked_slots set employee_id = ':CA' where id = 'a1'", 1},
        {Actor::EmployeeA, "update booked_slots set employee_id = ':CA' where id = 'a1'", 0},
        {Actor::OwnerA, "update booked_slots set total_duration = 5 where id = 'a1'", kRefused},
        {Actor::EmployeeA,
         "insert into booked_slots (id, pro_id, employee_id, status) values ('x1', ':OA', ':EA', "
         "'confirmed')",
         1},
        {Actor::OwnerB,
         "insert into booked_slots (id, pro_id, employee_id, status) values ('x2', ':OA', ':EA', "
         "'confirmed')",
         kRefused},
        {Actor::Client,
         "insert into booked_slots (id, pro_id, employee_id, status) values ('x3', ':OA', ':EA', "
         "'confirmed')",
         kRefused},
        // Slot locks: the salon clears any of its locks (a client's expired one included).
        {Actor::EmployeeA,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', '', '', '2030-02-01T09:00:00Z', now())",
         1},
        {Actor::OwnerB,
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', '', "
         "'2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OB', '', ':CL', '2030-02-01T15:00:00Z', now())",
         1},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OB', '', ':C2', '2030-02-01T10:00:00Z', now())",
         kRefused},
        {Actor::CollaboratorA,
         "delete from slot_locks where pro_id = ':OA' and employee_id = ':EA' and slot_start = "
         "'2030-01-08T09:00:00.000Z'",
         1},
        {Actor::OwnerB, "delete from slot_locks where pro_id = ':OA'", 0},
        {Actor::OtherClient, "delete from slot_locks where pro_id = ':OB'", 1},
        // Change requests: asked by whoever may act on the appointment, in their own name.
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, status) values "
         "('q1', 'a1', ':EA', 'pending')",
         1},
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, status) values "
         "('q2', 'a2', ':EA', 'pending')",
         kRefused},
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, status) values "
         "('q3', 'a1', ':OA', 'pending')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, status) values "
         "('q4', 'a2', ':OA', 'pending')",
         1},
        {Actor::CollaboratorA,
         "update appointment_change_requests set status = 'cancelled' where id = 'r1'", 0},
        {Actor::EmployeeA,
         "update appointment_change_requests set status = 'cancelled' where id = 'r1'", 1},
        {Actor::OwnerA,
         "update appointment_change_requests set status = 'cancelled' where id = 'r1'", 1},
        {Actor::OwnerB,
         "update appointment_change_requests set status = 'cancelled' where id = 'r1'", 0},
    };
    expectWrites(cases);
}

// A row names only its own salon's people, services and known clients: a salon may not take
// another salon's performers' time or group places, nor reach a client by id alone.
TEST_F(WriteRulesTest, RowsNameOnlyTheirOwnSalonsPeopleServicesAndClients)
{
    // Performers from another salon are refused, even to the service role. An empty employee_id,
    // meaning nobody, is accepted, as is the salon's own owner.
    const WriteCase cases[] = {
        // Performers: the salon's owner or staff, or nobody.
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, status) values ('f1', ':OA', ':EB', "
         "'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, status) values ('f2', ':OA', ':OB', "
         "'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, status) values ('f3', ':OA', '', "
         "'confirmed')",
         1},
        {Actor::OwnerA, "update appointments set employee_id = ':EB' where id = 'a2'", kRefused},
        {Actor::OwnerA, "update appointments set employee_id = ':OA' where id = 'a2'", 1},
        {Actor::Service,
         "insert into appointments (id, pro_id, employee_id, client_id, status) values ('f4', "
         "':OA', ':EB', ':CL', 'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into booked_slots (id, pro_id, employee_id, status) values ('f5', ':OA', ':EB', "
         "'confirmed')",
         kRefused},
        {Actor::OwnerA, "update booked_slots set employee_id = ':OB' where id = 'a1'", kRefused},
        // Services: kept by a member of the salon (the staff's own included).
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, service_id, status) values ('f6', "
         "':OA', ':OA', 'sB', 'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, service_id, status) values ('f7', "
         "':OA', ':OA', 'sE', 'confirmed')",
         1},
        // A member books for themself with their own service, or an employee the salon's.
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, service_id, status) values ('f7e', "
         "':OA', ':EA', 'sE', 'confirmed')",
         1},
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, service_id, status) values ('f7s', "
         "':OA', ':EA', 'sA', 'confirmed')",
         1},
        {Actor::OwnerA, "update appointments set service_id = 'sB' where id = 'a3'", kRefused},
        {Actor::OwnerA,
         "insert into booked_slots (id, pro_id, employee_id, service_id, status) values ('f8', "
         "':OA', ':OA', 'sB', 'confirmed')",
         kRefused},
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, "
         "proposed_service_id) values ('f9', 'a1', ':EA', 'sB')",
         kRefused},
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id, "
         "proposed_service_id) values ('f10', 'a1', ':EA', 'sA')",
         1},
        // Clients: those who booked with the salon (or found by their full phone number).
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, client_id, status) values ('f11', "
         "':OA', ':OA', ':C2', 'confirmed')",
         kRefused},
        {Actor::OwnerA,
         "insert into appointments (id, pro_id, employee_id, client_id, status) values ('f12', "
         "':OA', ':OA', ':CL', 'confirmed')",
         1},
        {Actor::OwnerA, "update appointments set client_id = ':C2' where id = 'a2'", kRefused},
        {Actor::OwnerA, "update appointments set client_id = ':CL' where id = 'a2'", 1},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type) values (':C2', ':EA', "
         "'price_set')",
         kRefused},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type, appointment_id) values "
         "(':CL', ':EA', 'price_set', 'b1')",
         kRefused},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type, appointment_id) values "
         "(':CL', ':EA', 'price_set', 'a1')",
         1},
        // Slot locks follow the booking rules: the salon for its own people, staff for
        // themselves, clients in their own name for people who may be booked.
        {Actor::OwnerA,
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', "
         "':EB', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::OwnerA,
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', "
         "':CA', '2030-02-01T09:00:00Z', now())",
         1},
        {Actor::EmployeeA,
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', "
         "':CA', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::EmployeeA,
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', "
         "':EA', '2030-02-01T09:00:00Z', now())",
         1},
        {Actor::OwnerB,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', '', ':OB', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', ':EB', ':CL', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', ':XA', ':CL', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':EA', '', ':CL', '2030-02-01T09:00:00Z', now())",
         kRefused},
        {Actor::Client,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', ':EA', ':CL', '2030-02-01T09:00:00Z', now())",
         1},
        // A service's performer: a member of the salon of its keeper.
        {Actor::OwnerA,
         "insert into services (pro_id, employee_id, name) values (':OA', ':EB', 'Soin')",
         kRefused},
        {Actor::OwnerA,
         "insert into services (pro_id, employee_id, name) values (':OA', ':EA', 'Soin')", 1},
        {Actor::EmployeeA, "update services set employee_id = ':OB' where id = 'sE'", kRefused},
        {Actor::EmployeeA, "update services set employee_id = ':EA' where id = 'sE'", 1},
        // Notes: about a client the salon knows.
        {Actor::EmployeeA,
         "insert into client_notes (pro_id, client_id, text, author_id) values (':OA', ':C2', "
         "'n', ':EA')",
         kRefused},
        {Actor::OwnerB,
         "insert into client_notes (pro_id, client_id, text, author_id) values (':OB', ':C2', "
         "'n', ':OB')",
         1},
        // Reports: about a message of a chat the reporter reads.
        {Actor::OwnerB, "insert into message_reports (message_id, reporter_id) values ('mA', ':OB')",
         kRefused},
        {Actor::OtherClient,
         "insert into message_reports (message_id, reporter_id) values ('mA', ':C2')", kRefused},
        {Actor::ArchivedA,
         "insert into message_reports (message_id, reporter_id) values ('mA', ':XA')", kRefused},
        {Actor::Client, "insert into message_reports (message_id, reporter_id) values ('mA', ':CL')",
         1},
        {Actor::EmployeeA, "update message_reports set message_id = 'mB' where reporter_id = ':EA'",
         kRefused},
    };
    expectWrites(cases);
}

// A review is of one of its salon's appointments, by that appointment's client, once. The
// clients' side writes reviews as the service role.
TEST_F(WriteRulesTest, AReviewIsOfItsSalonsAppointmentByItsClientOnce)
{
    // Builds a review insert. A null appointment becomes the SQL literal null instead of a quoted
    // id.
    const auto review = [](const char *salon, const char *appointment, const char *client) {
        return QStringLiteral("insert into reviews (pro_id, appointment_id, client_id, rating)"
                              " values ('%1', %2, '%3', 5)")
            .arg(QLatin1String(salon),
                 appointment ? QStringLiteral("'%1'").arg(QLatin1String(appointment))
                             : QStringLiteral("null"),
                 QLatin1String(client));
    };
    // These run with Commit::Yes, so they build on one another in order. The repeated a1 review is
    // a duplicate (23505), and the final comment update finds the a1 review made first.
    const struct {
        QString sql;
        const char *outcome;
    } cases[] = {
        {review(":OA", "a1", ":CL"), "ok"},
        {review(":OA", "a1", ":CL"), "23505"},
        {review(":OA", "a3", ":CL"), "ok"},
        {review(":OA", "b1", ":C2"), "appointment_not_in_salon"},
        {review(":OA", nullptr, ":CL"), "appointment_not_in_salon"},
        {review(":OA", "a2", ":CL"), "client_not_of_appointment"}, // a walk-in
        {review(":OB", "b1", ":CL"), "client_not_of_appointment"},
        {QStringLiteral("update reviews set appointment_id = 'b1', pro_id = ':OB'"
                        " where appointment_id = 'a1'"),
         "client_not_of_appointment"},
        {QStringLiteral("update reviews set comment = 'Merci' where appointment_id = 'a1'"), "ok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        // Outcomes other than ok and 23505 are the names reported by outcomeOf for the review
        // rules: the appointment must belong to the review's salon, and the client must be that
        // appointment's client. a2 has no client, and Client is not b1's client.
        EXPECT_EQ(outcomeOf(runAs(Actor::Service, c.sql, {}, Commit::Yes)),
                  QLatin1String(c.outcome));
    }
    // Only the a1 and a3 reviews were stored. The null-appointment insert was refused, so no
    // review lacks an appointment.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from reviews where appointment_id is not null")),
              QStringLiteral("2"));
}

TEST_F(WriteRulesTest, CatalogueAndPlanning)
{
    // The employee keeps its own catalogue under its own id and cannot add to the owner's. The
    // owner cannot rename sE (0 rows), while the employee may reorder and delete it. Moving a
    // service between catalogues either touches 0 rows or is refused. Unavailabilities: the owner
    // manages the employee's and its own, the employee cannot add for the collaborator or delete
    // the owner's uA, and neither salon B nor the archived member may add.
    const WriteCase cases[] = {
        {Actor::EmployeeA,
         "insert into services (pro_id, employee_id, created_by, name) values (':EA', ':EA', "
         "':EA', 'Soin')",
         1},
        {Actor::EmployeeA, "insert into services (pro_id, name) values (':OA', 'Soin')", kRefused},
        {Actor::OwnerA, "update services set name = 'X' where id = 'sE'", 0},
        {Actor::EmployeeA, "update services set sort_order = 1 where id = 'sE'", 1},
        {Actor::EmployeeA, "delete from services where id = 'sE'", 1},
        // Nobody moves a service to another catalogue: not a staff member taking the owner's,
        // not the owner giving theirs away.
        {Actor::EmployeeA,
         "update services set pro_id = ':EA', employee_id = ':EA', created_by = ':EA' where id = "
         "'sA'",
         0},
        {Actor::OwnerA, "update services set pro_id = ':EA' where id = 'sA'", kRefused},
        {Actor::OwnerA, "update services set pro_id = ':OB' where id = 'sA'", kRefused},
        {Actor::Client, "insert into services (pro_id, name) values (':CL', 'Soin')", kRefused},
        {Actor::OwnerA,
         "insert into unavailabilities (pro_id, type, days, full_day) values (':EA', 'recurring', "
         "'[\"monday\"]', true)",
         1},
        {Actor::OwnerA, "delete from unavailabilities where id = 'uE'", 1},
        {Actor::OwnerA, "update unavailabilities set days = '[\"sunday\"]' where id = 'uA'", 1},
        {Actor::EmployeeA, "insert into unavailabilities (pro_id, type) values (':CA', 'punctual')",
         kRefused},
        {Actor::EmployeeA, "delete from unavailabilities where id = 'uA'", 0},
        {Actor::OwnerB, "insert into unavailabilities (pro_id, type) values (':EA', 'punctual')",
         kRefused},
        {Actor::ArchivedA, "insert into unavailabilities (pro_id, type) values (':XA', 'punctual')",
         kRefused},
    };
    expectWrites(cases);
}

// A service asking for a deposit names a way to pay it (a payment number, or a card link
// switched on), whoever writes it; a row kept from before the rule stays editable in its other
// columns.
TEST_F(WriteRulesTest, ADepositNamesAWayToPayIt)
{
    // Stored directly by the superuser, so that a service exists with a deposit enabled and no
    // means of payment, as a row from before the rule would be; scalar fails the test if this
    // insert fails.
    scalar(withAccountIds(QStringLiteral(
        "insert into public.services (id, pro_id, name, prepayment_enabled) values "
        "('sOld', ':OA', 'Ancien', true) returning id")));
    // One write, and whether it must fail the deposit check. A refusal is expected as 23514, a
    // check violation naming deposit_without_payment_means.
    struct DepositCase {
        Actor actor;
        const char *sql;
        bool refused;
    };
    // Refused: a phone of only spaces, a card link with the card switched off, and switching on a
    // deposit with nothing to pay by. sOld still accepts edits to other columns and switching its
    // deposit off, but writing an empty phone to it re-runs the check and is refused.
    const DepositCase cases[] = {
        {Actor::OwnerA,
         "insert into services (pro_id, name, prepayment_enabled, sinpe_phone) values (':OA', "
         "'Tatouage', true, '  ')",
         true},
        {Actor::CollaboratorA,
         "insert into services (pro_id, name, prepayment_enabled, card_payment_enabled, "
         "card_payment_link) values (':CA', 'Soin', true, false, 'https://pay.example/x')",
         true},
        {Actor::EmployeeA, "update services set prepayment_enabled = true where id = 'sE'", true},
        {Actor::OwnerA,
         "insert into services (pro_id, name, prepayment_enabled, sinpe_phone) values (':OA', "
         "'Tatouage', true, '8888-8888')",
         false},
        {Actor::CollaboratorA,
         "insert into services (pro_id, name, prepayment_enabled, card_payment_enabled, "
         "card_payment_link) values (':CA', 'Soin', true, true, 'https://pay.example/x')",
         false},
        {Actor::OwnerA, "update services set sort_order = 2, name = 'Ancien soin' where id = 'sOld'",
         false},
        {Actor::OwnerA, "update services set sinpe_phone = '' where id = 'sOld'", true},
        {Actor::OwnerA, "update services set prepayment_enabled = false where id = 'sOld'", false},
    };
    for (const DepositCase &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + ": " + c.sql);
        const DbResult result = runAs(c.actor, QString::fromUtf8(c.sql));
        if (c.refused) {
            EXPECT_EQ(result.error().sqlState, QStringLiteral("23514"));
            EXPECT_TRUE(result.error().message.contains(QStringLiteral("deposit_without_payment_means")));
        } else {
            EXPECT_TRUE(result.ok()) << result.error().message.toStdString();
            EXPECT_EQ(result.affectedRows(), 1);
        }
    }
}

// Rows stored before the value rules (or by a repair): written with the row triggers off.
void storeAsBefore(const QString &sql)
{
    // session_replication_role = replica keeps PostgreSQL from firing ordinary triggers, and `set
    // local` confines that to this transaction. A failed store fails the test, but the ASSERT only
    // returns from this helper.
    const DbResult stored = TestDatabase::instance().connection().execScript(
        withAccountIds(QStringLiteral("begin; set local session_replication_role = replica; ") +
                       sql + QStringLiteral("; commit;")));
    ASSERT_TRUE(stored.ok()) << stored.error().message.toStdString();
}

// Instants, dates and numbers that would not read back as what they are (infinities, years
// BC, NaN) or break the salon's figures are refused at write, whoever writes them (the
// procedures, running as their owner, and the database owner included); the app's own
// extremes pass; a row stored before stays editable in its other columns.
TEST_F(WriteRulesTest, ValuesReadBackAsTheyAreWritten)
{
    // A row holding -infinity and NaN, which the last case cancels to show that it stays editable.
    storeAsBefore(QStringLiteral(
        "insert into public.appointments (id, pro_id, employee_id, appointment_date, price,"
        " status) values ('bad', ':OA', ':EA', '-infinity', 'NaN', 'confirmed')"));
    // Return-offer settings of 3,000,000 days, kept from before; no offer running yet.
    storeAsBefore(QStringLiteral(
        "update public.reactivation_settings set active = true, offer_validity_days = 3000000"
        " where pro_id = ':OA'; delete from public.reactivation_offers where pro_id = ':OA'"));
    const struct {
        Actor actor;
        const char *sql;
        const char *outcome;
    } cases[] = {
        {Actor::OwnerA, "update appointments set appointment_date = '-infinity' where id = 'a1'",
         "value_out_of_range"},
        {Actor::EmployeeA, "update appointments set appointment_date = 'infinity' where id = 'a1'",
         "value_out_of_range"},
        {Actor::OwnerA,
         "update appointments set appointment_date = '4713-01-01 00:00:00+00 BC' where id = 'a3'",
         "value_out_of_range"},
        {Actor::OwnerA, "update appointments set appointment_date = '10000-01-01' where id = 'a3'",
         "value_out_of_range"},
        {Actor::OwnerA, "update appointments set price = 'NaN' where id = 'a3'",
         "value_out_of_range"},
        {Actor::OwnerA, "update appointments set price = -1 where id = 'a3'", "value_out_of_range"},
        {Actor::OwnerA, "update appointments set prepayment_deadline = 'infinity' where id = 'a3'",
         "value_out_of_range"},
        {Actor::Service, "update appointments set original_price = 'Infinity' where id = 'a1'",
         "value_out_of_range"},
        {Actor::OwnerA, "insert into services (pro_id, name, price) values (':OA', 'x', 'NaN')",
         "value_out_of_range"},
        {Actor::OwnerA, "insert into services (pro_id, name, price) values (':OA', 'x', 1e308)",
         "value_out_of_range"},
        {Actor::OwnerA, "insert into services (pro_id, name, duration) values (':OA', 'x', -30)",
         "value_out_of_range"},
        {Actor::OwnerA,
         "insert into unavailabilities (pro_id, type, start_date) values (':OA', 'punctual', "
         "'infinity')",
         "value_out_of_range"},
        {Actor::OwnerA,
         "update professionals set max_advance_booking_date = '-infinity' where id = ':OA'",
         "value_out_of_range"},
        {Actor::OwnerA, "update professionals set latitude = 'NaN' where id = ':OA'",
         "value_out_of_range"},
        {Actor::Service,
         "insert into loyalty_claims (pro_id, service_price) values (':OA', 'Infinity')",
         "value_out_of_range"},
        // Procedures write only what the tables take.
        {Actor::OwnerA,
         "select create_exclusive_slot(now() + interval '1 day', 'infinity', null, null, ':EA')",
         "value_out_of_range"},
        {Actor::OwnerA, "select send_reactivation(':CL')", "value_out_of_range"},
        // The settings' own days, and points entries, an integer column.
        {Actor::OwnerA,
         "update reactivation_settings set offer_validity_days = 2000000 where pro_id = ':OA'",
         "value_out_of_range"},
        {Actor::OwnerA, "update reactivation_settings set inactivity_days = 0 where pro_id = ':OA'",
         "value_out_of_range"},
        {Actor::Service,
         "insert into loyalty_points (pro_id, client_id, points, kind) values (':OA', ':CL',"
         " 1000000001, 'earn')",
         "value_out_of_range"},
        {Actor::Service,
         "insert into loyalty_points (pro_id, client_id, points, kind) values (':OA', ':CL',"
         " -2147483647, 'redeem')",
         "value_out_of_range"},
        {Actor::Service,
         "insert into loyalty_points (pro_id, client_id, points, kind) values (':OA', ':CL',"
         " 1000000000, 'earn')",
         "ok"},
        // Whole-number columns hold numbers like the others.
        {Actor::Service, "update loyalty set visit_count = 2147483647 where pro_id = ':OA'",
         "value_out_of_range"},
        {Actor::OwnerA, "update services set slot_capacity = -2000000000 where id = 'sA'",
         "value_out_of_range"},
        {Actor::Service, "update loyalty set visit_count = 1000000000 where pro_id = ':OA'", "ok"},
        {Actor::OwnerA,
         "update reactivation_settings set offer_validity_days = 90, inactivity_days = 360"
         " where pro_id = ':OA'",
         "ok"},
        {Actor::OwnerA,
         "select create_exclusive_slot(now() + interval '1 day', now() + interval '25 hours')",
         "ok"},
        // The longest service the form makes (24 h 60 min and a 30 min buffer), a free one.
        {Actor::OwnerA,
         "insert into services (pro_id, name, price, duration, buffer_time, total_duration) "
         "values (':OA', 'x', 0, 1500, 30, 1530)",
         "ok"},
        {Actor::OwnerA,
         "update appointments set appointment_date = '2030-01-07T12:00:00.123Z', price = 15000.5 "
         "where id = 'a3'",
         "ok"},
        {Actor::OwnerA, "update appointments set status = 'cancelled' where id = 'bad'", "ok"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.actor)) + ": " + c.sql);
        EXPECT_EQ(outcomeOf(runAs(c.actor, QString::fromUtf8(c.sql))), QLatin1String(c.outcome));
    }
    // Sent on the superuser connection, outside any API request, and still refused, so the rule
    // does not depend on the caller's role.
    const DbResult byOwner = TestDatabase::instance().connection().exec(
        QStringLiteral("update public.exclusive_slots set ends_at = 'infinity'"));
    EXPECT_EQ(outcomeOf(byOwner), QStringLiteral("value_out_of_range")) << "the database owner";
}

TEST_F(WriteRulesTest, ChatAndNotices)
{
    // Messages are sent only in one's own name, as a pro, in a chat the sender belongs to. Marking
    // the unread client messages of a1 as read touches 1 row, while editing a message body is
    // refused. Each report upsert touches 1 row whether it inserts or updates, and reports are
    // made only in one's own name.
    const WriteCase cases[] = {
        {Actor::CollaboratorA,
         "insert into messages (appointment_id, sender_id, sender_role, body) values ('a1', ':CA', "
         "'pro', 'Bonjour')",
         1},
        {Actor::CollaboratorA,
         "insert into messages (appointment_id, sender_id, sender_role, body) values ('a1', ':EA', "
         "'pro', 'x')",
         kRefused},
        {Actor::CollaboratorA,
         "insert into messages (appointment_id, sender_id, sender_role, body) values ('a1', ':CA', "
         "'client', 'x')",
         kRefused},
        {Actor::OwnerB,
         "insert into messages (appointment_id, sender_id, sender_role, body) values ('a1', ':OB', "
         "'pro', 'x')",
         kRefused},
        {Actor::EmployeeA,
         "update messages set read_at = now() where appointment_id = 'a1' and sender_role <> 'pro' "
         "and read_at is null",
         1},
        {Actor::EmployeeA, "update messages set body = 'changed' where id = 'mA'", kRefused},
        {Actor::OwnerB, "update messages set read_at = now() where appointment_id = 'a1'", 0},
        {Actor::CollaboratorA,
         "insert into message_reports (message_id, reporter_id, reason) values ('mA', ':CA', 'x') "
         "on conflict (message_id, reporter_id) do update set reason = excluded.reason",
         1},
        {Actor::EmployeeA,
         "insert into message_reports (message_id, reporter_id, reason) values ('mA', ':EA', "
         "'again') on conflict (message_id, reporter_id) do update set reason = excluded.reason",
         1},
        {Actor::CollaboratorA,
         "insert into message_reports (message_id, reporter_id) values ('mA', ':EA')", kRefused},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type, data) values (':CL', ':EA', "
         "'price_set', '{}')",
         1},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type, data) values (':CL', ':OA', "
         "'appointment_reassigned', '{}')",
         1},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type) values (':CL', ':CA', "
         "'price_set')",
         kRefused},
        {Actor::EmployeeA,
         "insert into client_notifications (client_id, pro_id, type) values (':CL', ':OB', "
         "'price_set')",
         kRefused},
        {Actor::OwnerA,
         "update client_notifications set resolved = true where client_id = ':CL' and "
         "data->>'requestId' = 'r1'",
         1},
        {Actor::EmployeeA,
         "update client_notifications set resolved = true where client_id = ':CL' and "
         "data->>'requestId' = 'r1'",
         1},
        {Actor::CollaboratorA,
         "update client_notifications set resolved = true where client_id = ':CL' and "
         "data->>'requestId' = 'r1'",
         0},
        {Actor::OwnerB, "update client_notifications set resolved = true where id = 'cnA'", 0},
        {Actor::Client, "update client_notifications set read = true where id = 'cnA'", 1},
        {Actor::EmployeeA, "update client_notifications set type = 'x' where id = 'cnA'", kRefused},
        {Actor::EmployeeA, "update pro_notifications set read = true where pro_id = ':OA'", 1},
        {Actor::OwnerA,
         "update pro_notifications set read = true where id in ('pnE', 'pnC', 'pnB')", 2},
        {Actor::EmployeeA, "delete from pro_notifications where id = 'pnC'", 0},
        {Actor::OwnerA, "delete from pro_notifications where id = 'pnC'", 1},
        {Actor::OwnerA, "insert into pro_notifications (pro_id, type) values (':OA', 'new_review')",
         kRefused},
        {Actor::EmployeeA,
         "insert into fcm_tokens (user_id, token, platform, locale, app) values (':EA', 'tok-ea', "
         "'macos', 'fr', 'pro') on conflict (user_id, token) do update set updated_at = now()",
         1},
        {Actor::EmployeeA, "insert into fcm_tokens (user_id, token) values (':OA', 'stolen')",
         kRefused},
    };
    expectWrites(cases);
}

TEST_F(WriteRulesTest, SalonDataAndClientSide)
{
    // Reviews, loyalty rows, campaigns, loyalty points and freed-slot offers cannot be inserted by
    // a salon through the API. Loyalty and return-offer settings are written by the owner only,
    // under its own id.
    const WriteCase cases[] = {
        {Actor::OwnerA, "insert into reviews (pro_id, rating) values (':OA', 5)", kRefused},
        {Actor::OwnerA, "insert into loyalty (pro_id, client_id) values (':OA', ':C2')", kRefused},
        {Actor::OwnerA, "insert into pro_campaigns (pro_id, title) values (':OA', 'x')", kRefused},
        // Loyalty settings are the salon's, under the owner's id: only the owner writes them.
        {Actor::OwnerA,
         "insert into loyalty_settings (pro_id, active) values (':OA', false) on conflict (pro_id) "
         "do update set active = excluded.active",
         1},
        {Actor::EmployeeA,
         "insert into loyalty_settings (pro_id, active) values (':EA', true) on conflict (pro_id) "
         "do update set active = excluded.active",
         kRefused},
        {Actor::EmployeeA,
         "insert into loyalty_settings (pro_id) values (':OA') on conflict (pro_id) do update set "
         "active = false",
         kRefused},
        {Actor::CollaboratorA,
         "insert into loyalty_settings (pro_id, active) values (':CA', true) on conflict (pro_id) "
         "do update set active = excluded.active",
         kRefused},
        {Actor::EmployeeA, "update loyalty_settings set active = true where pro_id = ':EA'", 0},
        {Actor::EmployeeA, "insert into loyalty_settings (pro_id) values (':CA')", kRefused},
        {Actor::OwnerA,
         "insert into reactivation_settings (pro_id, active, inactivity_days) values (':OA', true, "
         "60) on conflict (pro_id) do update set active = excluded.active",
         1},
        {Actor::Client, "insert into reactivation_settings (pro_id) values (':CL')", kRefused},
        // The salon's return-offer settings: staff read them, only the owner writes them.
        {Actor::EmployeeA, "insert into reactivation_settings (pro_id) values (':EA')", kRefused},
        {Actor::EmployeeA, "update reactivation_settings set active = false where pro_id = ':OA'", 0},
        {Actor::EmployeeA,
         "insert into client_notes (pro_id, client_id, text, author_id, author_name) values "
         "(':OA', ':CL', 'n', ':EA', 'E')",
         1},
        {Actor::EmployeeA,
         "insert into client_notes (pro_id, client_id, text, author_id) values (':OA', ':CL', 'n', "
         "':OA')",
         kRefused},
        {Actor::EmployeeA, "update client_notes set text = 'x' where id = 'nO'", 0},
        {Actor::EmployeeA, "delete from client_notes where id = 'nE'", 1},
        {Actor::OwnerA, "update client_notes set text = 'x' where id = 'nE'", 1},
        {Actor::OwnerA, "delete from client_notes where id = 'nE'", 1},
        {Actor::OwnerB, "delete from client_notes where pro_id = ':OA'", 0},
        {Actor::Anonymous, "insert into geo_regions (market, level1) values ('ci', 'x')", kRefused},
        {Actor::Client, "update clients set phone = '0202', birth_month = 3 where id = ':CL'", 1},
        {Actor::Client, "update clients set phone = '0202' where id = ':C2'", 0},
        {Actor::OwnerA, "update clients set full_name = 'X' where id = ':CL'", 0},
        {Actor::Client, "insert into client_favorites (client_id, pro_id) values (':CL', ':OB')",
         1},
        {Actor::Client, "insert into client_favorites (client_id, pro_id) values (':C2', ':OA')",
         kRefused},
        {Actor::OwnerA, "insert into client_favorites (client_id, pro_id) values (':OA', ':OA')",
         kRefused},
        {Actor::Client, "delete from client_favorites where pro_id = ':OA'", 1},
        {Actor::Client, "insert into client_sub_profiles (client_id, name) values (':CL', 'Léa')",
         1},
        {Actor::OwnerA,
         "insert into loyalty_points (pro_id, client_id, points, kind) values (':OA', ':CL', 100, "
         "'earn')",
         kRefused},
        {Actor::Client, "update client_offers set read_at = now() where client_id = ':CL'", 1},
        {Actor::OwnerA, "update client_offers set read_at = now()", 0},
        {Actor::OwnerA,
         "insert into freed_slot_offers (appointment_id, pro_id) values ('a3', ':OA')", kRefused},
    };
    expectWrites(cases);
}

TEST_F(WriteRulesTest, ProceduresAreGrantedToTheirCallersOnly)
{
    // Private fields and lock expiry are not granted to anonymous callers, and maintenance is
    // granted to the service role only.
    const WriteCase cases[] = {
        {Actor::Anonymous, "select * from pro_private_fields(array[':OA'])", kRefused},
        {Actor::Anonymous, "select slot_lock_expiry(':OA', null, now())", kRefused},
        {Actor::OwnerA, "select run_maintenance()", kRefused},
        {Actor::Client, "select run_maintenance()", kRefused},
    };
    expectWrites(cases);
    // The service role's call must succeed; like every runAs without Commit::Yes, it is rolled
    // back afterwards.
    EXPECT_TRUE(runAs(Actor::Service, QStringLiteral("select run_maintenance()")).ok());
}

} // namespace
} // namespace brisq::test::schema

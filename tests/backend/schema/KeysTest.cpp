// The unique keys the application relies on (a repeat fails with 23505) and the lookup of the
// lock that holds a start time.
#include "tests/backend/schema/SchemaFixture.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

class KeysTest : public ::testing::Test {
protected:
    // The cases refer to seeded accounts and appointments such as a1, a3 and mA.
    void SetUp() override { seedSalons(); }
};

// Each repeat differs from its first insert only outside the key (status, reason, app, active,
// visit_count), so the failure shows which columns form the key. The slot_locks pairs show that
// '.000Z' and 'Z' spell the same instant, and that null and '' employees collide. They also show
// that a lock which expired an hour ago still holds its key.
TEST_F(KeysTest, RepeatedKeysFailWith23505)
{
    const struct {
        Actor actor;
        const char *first;
        const char *repeat;
    } cases[] = {
        {Actor::EmployeeA,
         "insert into appointments (id, pro_id, employee_id, status) values ('k1', ':OA', ':EA', "
         "'confirmed')",
         "insert into appointments (id, pro_id, employee_id, status) values ('k1', ':OA', ':EA', "
         "'pending')"},
        {Actor::EmployeeA,
         "insert into booked_slots (id, pro_id, employee_id) values ('k2', ':OA', ':EA')",
         "insert into booked_slots (id, pro_id, employee_id) values ('k2', ':OA', ':EA')"},
        {Actor::EmployeeA,
         "insert into appointment_change_requests (id, appointment_id, pro_id) values ('k3', 'a1', "
         "':EA')",
         "insert into appointment_change_requests (id, appointment_id, pro_id) values ('k3', 'a1', "
         "':EA')"},
        {Actor::EmployeeA,
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', '', '', '2030-06-01T09:00:00.000Z', now() - interval '1 hour')",
         "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at) values "
         "(':OA', '', ':CL', '2030-06-01T09:00:00Z', now() + interval '3 minutes')"},
        {Actor::EmployeeA, // null and "" name the same person
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', "
         "null, '2030-06-01T10:00:00Z', now())",
         "insert into slot_locks (pro_id, employee_id, slot_start, expires_at) values (':OA', '', "
         "'2030-06-01T10:00:00Z', now())"},
        {Actor::OwnerA,
         "insert into message_reports (message_id, reporter_id) values ('mA', ':OA')",
         "insert into message_reports (message_id, reporter_id, reason) values ('mA', ':OA', 'x')"},
        {Actor::EmployeeA, "insert into fcm_tokens (user_id, token) values (':EA', 'device-1')",
         "insert into fcm_tokens (user_id, token, app) values (':EA', 'device-1', 'pro')"},
        {Actor::Service, "insert into loyalty_settings (pro_id) values (':CA')",
         "insert into loyalty_settings (pro_id, active) values (':CA', true)"},
        {Actor::Service, "insert into reactivation_settings (pro_id) values (':CA')",
         "insert into reactivation_settings (pro_id, active) values (':CA', true)"},
        {Actor::Service, "insert into loyalty (pro_id, client_id) values (':OB', ':CL')",
         "insert into loyalty (pro_id, client_id, visit_count) values (':OB', ':CL', 3)"},
        {Actor::Service,
         "insert into freed_slot_offers (appointment_id, pro_id) values ('a3', ':OA')",
         "insert into freed_slot_offers (appointment_id, pro_id) values ('a3', ':OA')"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.repeat);
        // Only the first insert is committed. Its key (k1, k2, …) stays distinct from the other
        // cases', so no case trips on another's row.
        const DbResult first = runAs(c.actor, QString::fromUtf8(c.first), {}, Commit::Yes);
        ASSERT_TRUE(first.ok()) << first.error().message.toStdString();
        // The repeat runs without Commit::Yes; 23505 is PostgreSQL's unique_violation.
        EXPECT_EQ(runAs(c.actor, QString::fromUtf8(c.repeat)).error().sqlState,
                  QStringLiteral("23505"));
    }
}

TEST_F(KeysTest, LockExpiryTreatsNullAndEmptyAlike)
{
    const QString start = QStringLiteral("2030-06-02T09:00:00.000Z");
    // The expiry is 180 seconds ahead at millisecond precision, which is the precision the lookup
    // is compared at below.
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addSecs(180);
    // The client takes the lock with an empty employee, passing the start and the expiry as bound
    // parameters.
    const DbResult locked =
        runAs(Actor::Client,
              QStringLiteral("insert into slot_locks (pro_id, employee_id, client_id, slot_start,"
                             " expires_at) values (':OA', '', ':CL', $1, $2)"),
              {start, expiry}, Commit::Yes);
    ASSERT_TRUE(locked.ok()) << locked.error().message.toStdString();

    const struct {
        QVariant employee;
        QString start;
        bool found;
    } cases[] = {
        {QVariant(), start, true},
        {QString(), start, true},
        {QStringLiteral(""), QStringLiteral("2030-06-02T09:00:00Z"), true},
        {QStringLiteral(""), QStringLiteral("2030-06-02T09:00:00.000001Z"), false},
        {withAccountIds(QStringLiteral(":EA")), start, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.employee.toString().toStdString() + " at " + c.start.toStdString());
        // The salon sees the client's lock through the procedure.
        const DbResult result =
            runAs(Actor::EmployeeA, QStringLiteral("select slot_lock_expiry(':OA', $1, $2)"),
                  {c.employee, c.start});
        ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
        if (!c.found) {
            // When no lock matches, the procedure returns SQL null, so the scalar has no value.
            EXPECT_FALSE(result.scalar().has_value());
            continue;
        }
        const QDateTime read =
            QDateTime::fromString(result.scalar().value_or(QString()), Qt::ISODateWithMs);
        EXPECT_TRUE(read.isValid());
        // Comparing milliseconds since the epoch checks that the stored expiry survives the round
        // trip exactly.
        EXPECT_EQ(read.toMSecsSinceEpoch(), expiry.toMSecsSinceEpoch());
    }
}

TEST_F(KeysTest, AnExpiredLockOfAClientIsReplacedBySalonStaff)
{
    // The seed holds a lock of the client on employee A's 2030-01-08 09:00, expired.
    const QString insert = QStringLiteral(
        "insert into slot_locks (pro_id, employee_id, client_id, slot_start, expires_at)"
        " values (':OA', ':EA', '', '2030-01-08T09:00:00.000Z', now() + interval '3 minutes')");
    // The seeded lock has expired but still holds its key, so inserting over it fails.
    EXPECT_EQ(runAs(Actor::EmployeeA, insert).error().sqlState, QStringLiteral("23505"));
    const DbResult expiry =
        runAs(Actor::EmployeeA,
              QStringLiteral(
                  "select slot_lock_expiry(':OA', ':EA', '2030-01-08T09:00:00.000Z')::timestamptz"
                  " < now()"));
    // Confirms the existing lock is the expired one: its expiry read back as a timestamp is before
    // now().
    EXPECT_EQ(expiry.scalar(), QStringLiteral("t"));
    const DbResult cleared =
        runAs(Actor::EmployeeA,
              QStringLiteral("delete from slot_locks where pro_id = ':OA' and employee_id = ':EA'"
                             " and slot_start = '2030-01-08T09:00:00.000Z'"),
              {}, Commit::Yes);
    // Exactly one row is removed: an employee can delete a lock that belongs to a client.
    EXPECT_EQ(cleared.affectedRows(), 1);
    // With the expired lock gone, the same insert now succeeds.
    EXPECT_TRUE(runAs(Actor::EmployeeA, insert).ok());
}

} // namespace
} // namespace brisq::test::schema

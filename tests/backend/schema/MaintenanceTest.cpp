// The periodic job: unanswered invitations, overdue deposits and expired slot locks.
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

using server::DbResult;

// Each test starts from seedSalons(); the lock test depends on that seed holding one expired and
// one live slot lock.
class MaintenanceTest : public ::testing::Test {
protected:
    void SetUp() override { seedSalons(); }
};

// Runs run_maintenance() as the service role and commits, so the later checks see its changes. It
// then parses the scalar it returns as a JSON object of counters. If the call fails or returns
// null, value_or gives an empty string and the result is an empty object. Every counter lookup is
// then undefined, so the comparisons fail instead of crashing.
QJsonObject runMaintenance()
{
    const DbResult result =
        runAs(Actor::Service, QStringLiteral("select run_maintenance()"), {}, Commit::Yes);
    EXPECT_TRUE(result.ok()) << result.error().message.toStdString();
    return QJsonDocument::fromJson(result.scalar().value_or(QString()).toUtf8()).object();
}

// Replaces the account tags (":OA", ":EA", ...) with the seeded ids and runs the statement on the
// test database's own connection, with no request role set.
void exec(const QString &sql)
{
    TestDatabase::instance().exec(withAccountIds(sql));
}

// "status|cancel_reason|has slot" of an appointment.
QString stateOf(const QString &id)
{
    // A boolean joined to text gives 'true' or 'false'. A cancelled appointment whose slot was
    // freed therefore reads "cancelled|proposal_expired|false", and an untouched pending one reads
    // "pending||true".
    return scalar(QStringLiteral("select a.status || '|' || coalesce(a.cancel_reason, '') || '|'"
                                 " || exists (select 1 from booked_slots s where s.id = a.id)"
                                 " from appointments a where a.id = $1"),
                  {id});
}

// 'late' passed its response deadline a minute ago and 'open' still has an hour left, so only
// 'late' should expire.
TEST_F(MaintenanceTest, UnansweredInvitationsExpireAndFreeTheirSlot)
{
    exec(QStringLiteral(
        "insert into appointments (id, pro_id, employee_id, client_id, client_name, service_name,"
        " appointment_date, duration, status, response_deadline) values"
        " ('late', ':OA', ':EA', ':CL', 'Client One', 'Coupe', now() + interval '2 days', 30,"
        "  'pending', now() - interval '1 minute'),"
        " ('open', ':OA', ':EA', ':CL', 'Client One', 'Coupe', now() + interval '3 days', 30,"
        "  'pending', now() + interval '1 hour')"));
    // A count of exactly 1 also shows that 'open' was left alone.
    EXPECT_EQ(runMaintenance()[QStringLiteral("expired_invitations")], 1);
    EXPECT_EQ(stateOf(QStringLiteral("late")), QStringLiteral("cancelled|proposal_expired|false"));
    EXPECT_EQ(stateOf(QStringLiteral("open")), QStringLiteral("pending||true"));
    // The expiry notice goes to the salon owner, unread, and names the invited employee together
    // with the client and service names copied from the appointment.
    EXPECT_EQ(
        scalar(withAccountIds(QStringLiteral(
            "select employee_id || '|' || (data->>'clientName') || '|' || (data->>'serviceName')"
            " from pro_notifications where type = 'appointment_proposal_expired'"
            " and appointment_id = 'late' and pro_id = ':OA' and read = false"))),
        withAccountIds(QStringLiteral(":EA|Client One|Coupe")));
}

// Only the first three cases should be cancelled. 'submitted' and 'validated' already have a
// deposit in hand, 'still-time' is not yet due, 'past' has already started, and 'done-already' was
// cancelled before the run.
TEST_F(MaintenanceTest, OverdueDepositsAreCancelledWithTheirReason)
{
    const struct {
        const char *id;
        const char *status;
        // Spliced into the SQL as written, so "null" inserts a SQL null and the quoted values
        // insert text.
        const char *deposit; // prepayment_status, or null
        const char *deadline;
        const char *start;
        const char *expected; // status|cancel_reason|has slot
    } cases[] = {
        {"not-sent", "confirmed", "'pending'", "now() - interval '1 hour'",
         "now() + interval '1 day'", "cancelled|prepayment_not_submitted|false"},
        {"no-status", "confirmed", "null", "now() - interval '1 hour'", "now() + interval '1 day'",
         "cancelled|prepayment_not_submitted|false"},
        {"refused", "confirmed", "'rejected'", "now() - interval '1 hour'",
         "now() + interval '1 day'", "cancelled|prepayment_rejected|false"},
        {"submitted", "confirmed", "'submitted'", "now() - interval '1 hour'",
         "now() + interval '1 day'", "confirmed||true"},
        {"validated", "confirmed", "'confirmed'", "now() - interval '1 hour'",
         "now() + interval '1 day'", "confirmed||true"},
        {"still-time", "confirmed", "'pending'", "now() + interval '1 hour'",
         "now() + interval '1 day'", "confirmed||true"},
        {"past", "confirmed", "'pending'", "now() - interval '3 days'", "now() - interval '1 day'",
         "confirmed||true"},
        {"done-already", "cancelled", "'pending'", "now() - interval '1 hour'",
         "now() + interval '1 day'", "cancelled||false"},
    };
    // The five arguments fill %1 to %5 in order: id, start, status (quoted in the template),
    // deposit and deadline. The deposit and the two times stay unquoted because they are SQL
    // expressions.
    for (const auto &c : cases)
        exec(QStringLiteral("insert into appointments (id, pro_id, employee_id, client_id,"
                            " appointment_date, duration, status, prepayment_required,"
                            " prepayment_status, prepayment_deadline) values"
                            " ('%1', ':OA', ':CA', ':CL', %2, 30, '%3', true, %4, %5)")
                 .arg(QLatin1String(c.id), QLatin1String(c.start), QLatin1String(c.status),
                      QLatin1String(c.deposit), QLatin1String(c.deadline)));

    // The three cancellations are not-sent, no-status and refused. A null prepayment_status is
    // treated like 'pending' and reported as prepayment_not_submitted.
    EXPECT_EQ(runMaintenance()[QStringLiteral("overdue_deposits")], 3);
    for (const auto &c : cases)
        EXPECT_EQ(stateOf(QLatin1String(c.id)), QLatin1String(c.expected)) << c.id;
    // Ordering by appointment_id makes the aggregate a fixed string. 'done-already' must get no
    // notice even though its deadline has passed.
    EXPECT_EQ(
        scalar(QStringLiteral("select string_agg(appointment_id || ':' || (data->>'reason'), ','"
                              " order by appointment_id) from pro_notifications"
                              " where type = 'prepayment_auto_cancelled'")),
        QStringLiteral("no-status:prepayment_not_submitted,not-sent:prepayment_not_submitted,"
                       "refused:prepayment_rejected"));
}

// The 'late' invitation gives the first run something to expire and notify about, so the second
// run can show it does not do the same work again.
TEST_F(MaintenanceTest, ExpiredLocksGoAndASecondRunFindsNothing)
{
    // The seed holds one expired lock (salon A) and one live lock (salon B).
    exec(QStringLiteral("insert into appointments (id, pro_id, employee_id, appointment_date,"
                        " status, response_deadline) values ('late', ':OA', ':EA',"
                        " now() + interval '1 day', 'pending', now() - interval '1 minute')"));
    // Only the seeded lock of salon A is expired, so exactly one lock should go.
    const QJsonObject first = runMaintenance();
    EXPECT_EQ(first[QStringLiteral("expired_locks")], 1);
    // The live lock of salon B remains.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from slot_locks")), QStringLiteral("1"));

    // The notice count is taken between the runs, so any notice the second run added would change
    // it.
    const QString notices = scalar(QStringLiteral("select count(*) from pro_notifications"));
    const QJsonObject second = runMaintenance();
    // A second run right after the first finds nothing: every counter is 0.
    for (const char *key : {"expired_invitations", "overdue_deposits", "expired_locks"})
        EXPECT_EQ(second[QLatin1String(key)], 0) << key;
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pro_notifications")), notices);
}

} // namespace
} // namespace brisq::test::schema

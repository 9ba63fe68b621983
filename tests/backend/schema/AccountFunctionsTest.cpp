// The database side of "create-employee" and "delete-account", called as the gateway calls
// them (database owner, the caller's id from the verified token).
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

class AccountFunctionsTest : public ::testing::Test {
protected:
    // Each test starts from seedSalons(), so footprints and counts are taken against the same
    // seed.
    void SetUp() override { seedSalons(); }
};

// Runs the SQL on TestDatabase's own connection, not as an API role, and parses its single text
// result as JSON. A null result or non-object JSON yields an empty QJsonObject, which then fails
// equality against any expected non-empty reply.
QJsonObject call(const QString &sql, const QVariantList &params)
{
    const server::DbResult result = TestDatabase::instance().exec(sql, params);
    return QJsonDocument::fromJson(result.scalar().value_or(QString()).toUtf8()).object();
}

QJsonObject createEmployee(const QString &caller, const char *email, const char *first,
                           const char *last, const char *full, const char *role)
{
    // The seventh argument is always "0123abcd". The creation test later finds that same text as
    // auth.users.confirmation_token, and pace_create_employee is given it as the key.
    return call(QStringLiteral("select private.create_employee($1, $2, $3, $4, $5, $6, $7)::text"),
                {caller, QString::fromUtf8(email), QString::fromUtf8(first),
                 QString::fromUtf8(last), QString::fromUtf8(full), QString::fromUtf8(role),
                 QStringLiteral("0123abcd")});
}

void exec(const char *sql)
{
    // Expands account tags such as ':EA' through withAccountIds and discards the result, so a
    // failing statement only shows up in the checks that follow.
    TestDatabase::instance().exec(withAccountIds(QString::fromUtf8(sql)));
}

QJsonObject deleteAccount(const QString &caller)
{
    // The reply is the procedure's JSON as text. It carries user_id and storage_objects on
    // success, or an error key.
    return call(QStringLiteral("select private.delete_account($1)::text"), {caller});
}

// Row counts of the tables the functions touch, as one text.
QString footprint()
{
    // Joins six table counts with '/' into one string, so a single equality compares them all. A
    // refusal must leave this string unchanged.
    return scalar(QStringLiteral(
        "select (select count(*) from auth.users) || '/' || (select count(*) from professionals)"
        " || '/' || (select count(*) from private.professional_private_fields)"
        " || '/' || (select count(*) from appointments) || '/' || (select count(*) from services)"
        " || '/' || (select count(*) from clients)"));
}

TEST_F(AccountFunctionsTest, CreateEmployeeRefusalsWriteNothing)
{
    const struct {
        Actor caller;
        const char *email;
        const char *first;
        const char *role;
        const char *error;
    } cases[] = {
        {Actor::EmployeeA, "new@test.local", "Ana", "employee", "not_owner"},
        {Actor::Client, "new@test.local", "Ana", "employee", "not_owner"},
        {Actor::Anonymous, "new@test.local", "Ana", "employee", "not_owner"},
        {Actor::OwnerA, "new@test.local", "Ana", "owner", "invalid_role"},
        {Actor::OwnerA, "not-an-address", "Ana", "employee", "invalid_email"},
        {Actor::OwnerA, "new@test.local", "  ", "employee", "invalid_name"},
        {Actor::OwnerA, " Employee-B@TEST.local ", "Ana", "collaborator", "email_taken"},
    };
    // The snapshot is taken once before all seven calls, so the final comparison shows that none
    // of them wrote anything.
    const QString before = footprint();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(actorName(c.caller)) + " " + c.email + " " + c.role);
        const QJsonObject reply =
            createEmployee(accountId(c.caller), c.email, c.first, "Diaz", "", c.role);
        // The reply must be exactly {"error": ...}. Any extra key, such as a user_id, fails the
        // comparison.
        EXPECT_EQ(reply, (QJsonObject{{"error", QString::fromUtf8(c.error)}}));
    }
    EXPECT_EQ(footprint(), before);
}

TEST_F(AccountFunctionsTest, CreateEmployeeMakesAnInvitedAccountAndTheStaffRow)
{
    // The inputs are padded and mixed-case. The expected reply shows the email trimmed and
    // lowercased, the first name trimmed, and full_name built as "Ana Diaz" from first and last
    // name because the given one is empty.
    const QJsonObject reply = createEmployee(accountId(Actor::OwnerA), " New.Member@Test.LOCAL ",
                                             " Ana ", "Diaz", "", "collaborator");
    const QString id = reply[QStringLiteral("user_id")].toString();
    // Stops with the reply printed if no user_id came back, since every later check looks the new
    // member up by it.
    ASSERT_FALSE(id.isEmpty()) << QJsonDocument(reply).toJson().constData();
    // salon_id equals OwnerA's account id, and salon_name and market come from that salon, not
    // from the arguments.
    EXPECT_EQ(reply, (QJsonObject{{"user_id", id},
                                  {"email", "new.member@test.local"},
                                  {"first_name", "Ana"},
                                  {"last_name", "Diaz"},
                                  {"full_name", "Ana Diaz"},
                                  {"role", "collaborator"},
                                  {"salon_id", accountId(Actor::OwnerA)},
                                  {"salon_name", "Salon A"},
                                  {"market", "ci"}}));
    // No password usable until the invitation is followed; only the token's hash is kept.
    EXPECT_EQ(scalar(QStringLiteral("select (encrypted_password is null) || '/' ||"
                                    " (invited_at is not null) || '/' || confirmation_token"
                                    " || '/' || (email_confirmed_at is null)"
                                    " from auth.users where id = $1::uuid"),
                     {id}),
              QStringLiteral("true/true/0123abcd/true"));
    // The member has no clients row, so the account is staff only.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from clients where id = $1"), {id}),
              QStringLiteral("0"));
    // The owner's staff list and private fields show the member; the row holds no address.
    const server::DbResult staff = runAs(
        Actor::OwnerA,
        QStringLiteral("select p.role || '/' || p.active || '/' || p.archived || '/' ||"
                       " p.reservable || '/' || p.market || '/' || (p.email is null) || '/' ||"
                       " f.email from professionals p, pro_private_fields(array[p.id]) f"
                       " where p.salon_id = ':OA' and p.id = $1"),
        {id});
    // ASSERT because the next check reads the scalar of this result.
    ASSERT_TRUE(staff.ok()) << staff.error().message.toStdString();
    // The fields read: collaborator role, active, not archived, reservable, market ci.
    // professionals.email is null while the private field holds the normalized address.
    EXPECT_EQ(staff.scalar(),
              QStringLiteral("collaborator/true/false/true/ci/true/new.member@test.local"));
    // The same address a second time.
    EXPECT_EQ(createEmployee(accountId(Actor::OwnerA), "new.member@test.local", "Ana", "Diaz", "",
                             "employee"),
              (QJsonObject{{"error", "email_taken"}}));
}

// A count made ahead by the companion serves the one call that passes its key; the same key
// again, or no count ahead, counts the call anew: the bound holds whoever calls the procedure.
TEST_F(AccountFunctionsTest, AnInvitationCountedAheadServesOneCall)
{
    // Calls private.pace_create_employee with the caller and the same key "0123abcd" that
    // createEmployee always sends, so the next createEmployee call carries the key that was
    // counted.
    const auto pace = [](Actor caller) {
        return call(QStringLiteral("select private.pace_create_employee($1, $2)::text"),
                    {accountId(caller), QStringLiteral("0123abcd")});
    };
    // OwnerA asking for an address already in use. It is refused with email_taken, but it still
    // goes through the counting, so the row count shows whether this call was counted anew.
    const auto taken = [] {
        return createEmployee(accountId(Actor::OwnerA), "employee-b@test.local", "Ana", "Diaz", "",
                              "employee");
    };
    // The steps run in order on shared state, and counted is the expected row count of
    // private.staff_invitation_calls after each step. Trace: pace adds a row, giving 1. The first
    // taken call uses that count, so it stays 1. The same key again is counted, giving 2.
    // EmployeeA's pace is refused with not_owner and adds nothing, so it stays 2. The empty answer
    // of the first step means the reply parsed to an empty object.
    const struct {
        const char *what;
        std::function<QJsonObject()> step;
        QJsonObject answer;
        const char *counted;
    } steps[] = {
        {"counted ahead", [&] { return pace(Actor::OwnerA); }, {}, "1"},
        {"the call with its key", taken, {{"error", "email_taken"}}, "1"},
        {"the same key again", taken, {{"error", "email_taken"}}, "2"},
        {"not an owner", [&] { return pace(Actor::EmployeeA); }, {{"error", "not_owner"}}, "2"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.step(), s.answer);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from private.staff_invitation_calls")),
                  QString::fromLatin1(s.counted));
    }
}

TEST_F(AccountFunctionsTest, ProceduresAreOutOfReachOfTheApi)
{
    // Even the owner, reaching the database through runAs, gets 42501. The procedures answer only
    // on the connection call() uses.
    for (const Actor actor : {Actor::OwnerA, Actor::Anonymous}) {
        SCOPED_TRACE(actorName(actor));
        EXPECT_EQ(
            runAs(actor, QStringLiteral("select private.delete_account(':OA')")).error().sqlState,
            QStringLiteral("42501"));
        // Same refusal for create_employee. The null seventh argument does not matter because the
        // permission check fails first.
        EXPECT_EQ(runAs(actor, QStringLiteral("select private.create_employee(':OA', 'x@y.z',"
                                              " 'a', 'b', 'a b', 'employee', null)"))
                      .error()
                      .sqlState,
                  QStringLiteral("42501"));
    }
}

TEST_F(AccountFunctionsTest, DeleteAccountRefusals)
{
    // One snapshot covers both refusals below.
    const QString before = footprint();
    // Salon A still has staff, so deleting its owner is refused.
    EXPECT_EQ(deleteAccount(accountId(Actor::OwnerA)), (QJsonObject{{"error", "salon_has_staff"}}));
    // An id the test expects to match no account gives user_not_found, not an empty success.
    EXPECT_EQ(deleteAccount(QStringLiteral("44444444-0000-4000-8000-000000000009")),
              (QJsonObject{{"error", "user_not_found"}}));
    // Neither refusal changed any of the six counted tables.
    EXPECT_EQ(footprint(), before);
}

// What remains after a deletion, as "query → expected" checks run as superuser.
struct Remains {
    // SQL with account tags. It is expanded through withAccountIds before it runs.
    const char *query;
    // The expected text. It is expanded the same way, so ":EA" compares equal to the real id the
    // query returns.
    const char *expected;
};

void expectRemains(std::initializer_list<Remains> checks)
{
    // Each check is traced by its query text, so a failure names the query that differed.
    for (const Remains &r : checks) {
        SCOPED_TRACE(r.query);
        EXPECT_EQ(scalar(withAccountIds(QString::fromUtf8(r.query))),
                  withAccountIds(QString::fromUtf8(r.expected)));
    }
}

TEST_F(AccountFunctionsTest, AStaffMemberGoesAndTheSalonKeepsItsHistory)
{
    // A past appointment performed by EA. It is used to show that history keeps its performer
    // after EA's deletion, while upcoming a1 moves to the owner.
    exec("insert into appointments (id, pro_id, employee_id, client_id, appointment_date, status)"
         " values ('past', ':OA', ':EA', ':CL', '2020-01-01T09:00:00Z', 'confirmed')");
    // Three stored files: one in EA's gallery folder, one under appointment a1's media with EA in
    // its path, and one in OA's gallery. The reply is expected to list only the first.
    exec("insert into storage.objects (bucket_id, name) values ('gallery', ':EA/g.png'),"
         " ('appointment_media', 'a1/:EA/1.jpeg'), ('gallery', ':OA/o.png')");

    const QJsonObject reply = deleteAccount(accountId(Actor::EmployeeA));
    // The reply echoes the deleted account's id.
    EXPECT_EQ(reply[QStringLiteral("user_id")].toString(), accountId(Actor::EmployeeA));
    // Only the gallery object under EA's own folder is handed back for removal. The salon's
    // appointment media, even with ':EA' in its path, and the owner's gallery are not.
    EXPECT_EQ(reply[QStringLiteral("storage_objects")].toArray(),
              (QJsonArray{QJsonObject{{"bucket_id", "gallery"},
                                      {"name", withAccountIds(QStringLiteral(":EA/g.png"))}}}));
    expectRemains({
        {"select count(*) from auth.users where id::text = ':EA'", "0"},
        {"select count(*) from professionals where id = ':EA'", "0"},
        {"select count(*) from private.professional_private_fields where id = ':EA'", "0"},
        {"select count(*) from services where pro_id = ':EA'", "0"},
        {"select count(*) from unavailabilities where pro_id = ':EA'", "0"},
        {"select count(*) from loyalty_settings where pro_id = ':EA'", "0"},
        {"select count(*) from reactivation_settings where pro_id = ':EA'", "0"},
        {"select count(*) from fcm_tokens where user_id = ':EA'", "0"},
        {"select count(*) from message_reports where reporter_id = ':EA'", "0"},
        {"select count(*) from slot_locks where employee_id = ':EA'", "0"},
        // upcoming work passes to the owner, with its slot; the past keeps its performer
        {"select employee_id from appointments where id = 'a1'", ":OA"},
        {"select employee_id from booked_slots where id = 'a1'", ":OA"},
        {"select employee_id from appointments where id = 'past'", ":EA"},
        // notes, chats and notices stay the salon's
        {"select author_id from client_notes where id = 'nE'", ":EA"},
        {"select pro_id from client_notifications where id = 'cnA'", ":OA"},
        // files are removed by the storage service (the gateway), never here
        {"select count(*) from storage.objects", "3"},
        // the rest of the salon is untouched
        {"select count(*) from professionals where salon_id = ':OA'", "3"},
        {"select count(*) from services where pro_id = ':OA'", "1"},
    });
}

TEST_F(AccountFunctionsTest, AnOwnerWithoutActiveStaffTakesTheSalonAlong)
{
    // EB is made inactive and archived first, so owner B has no active staff and the deletion goes
    // ahead instead of answering salon_has_staff.
    exec("update professionals set active = false, archived = true where id = ':EB'");
    // Four files: three belong to salon B (its appointment b1 and its photos). The fourth is salon
    // A's a1 media and must stay out of the reply.
    exec("insert into storage.objects (bucket_id, name) values"
         " ('appointment_media', 'b1/:C2/1.jpeg'), ('prepayment_justificatifs', 'b1/:C2/p.jpeg'),"
         " ('professional_photos', ':OB/salon/s.jpeg'), ('appointment_media', 'a1/:CL/1.jpeg')");

    const QJsonObject reply = deleteAccount(accountId(Actor::OwnerB));
    // Builds one expected storage_objects entry with its tags expanded.
    const auto object = [](const char *bucket, const char *name) {
        return QJsonObject{{"bucket_id", bucket}, {"name", withAccountIds(QString::fromUtf8(name))}};
    };
    // QJsonArray equality compares element by element, so the reply must list the objects in
    // exactly this order.
    EXPECT_EQ(reply[QStringLiteral("storage_objects")].toArray(),
              (QJsonArray{object("appointment_media", "b1/:C2/1.jpeg"),
                          object("prepayment_justificatifs", "b1/:C2/p.jpeg"),
                          object("professional_photos", ":OB/salon/s.jpeg")}));
    // Tables holding salon rows keyed by pro_id. Each must have no row left for owner B.
    const char *const salonTables[] = {
        "appointments",      "booked_slots",     "slot_locks",
        "pro_notifications", "reviews",          "loyalty",
        "loyalty_claims",    "loyalty_points",   "reactivation_offers",
        "client_offers",     "exclusive_slots",  "freed_slot_offers",
        "pro_campaigns",     "client_notes",     "client_favorites",
        "services",          "loyalty_settings", "reactivation_settings"};
    for (const char *table : salonTables) {
        SCOPED_TRACE(table);
        // Counted as superuser, so row-level security cannot hide leftovers.
        EXPECT_EQ(
            scalar(withAccountIds(QStringLiteral("select count(*) from %1 where pro_id = ':OB'")
                                      .arg(QLatin1String(table)))),
            QStringLiteral("0"));
    }
    // Rows tied to salon B but not keyed by its pro_id are checked by id. All four files still
    // exist, because the function only lists them.
    expectRemains({
        {"select count(*) from auth.users where id::text = ':OB'", "0"},
        {"select count(*) from messages where id = 'mB'", "0"},
        {"select count(*) from message_reports where message_id = 'mB'", "0"},
        {"select count(*) from appointment_change_requests where id = 'r2'", "0"},
        {"select count(*) from client_notifications where id = 'cnB'", "0"},
        {"select count(*) from storage.objects", "4"},
        // the former member keeps their own account; the other salon and the clients remain
        {"select count(*) from professionals where id = ':EB'", "1"},
        {"select count(*) from appointments where pro_id = ':OA'", "3"},
        {"select count(*) from clients", "2"},
    });
}

TEST_F(AccountFunctionsTest, AClientGoesAndTheSalonsKeepTheirRecords)
{
    // C2 stored no files, so an empty list is expected and nothing is handed to the storage
    // service.
    const QJsonObject reply = deleteAccount(accountId(Actor::OtherClient));
    EXPECT_EQ(reply[QStringLiteral("storage_objects")].toArray(), QJsonArray{});
    // The client's own rows go. Their appointment and loyalty rows remain with the salons, still
    // pointing at ':C2'.
    expectRemains({
        {"select count(*) from auth.users where id::text = ':C2'", "0"},
        {"select count(*) from clients where id = ':C2'", "0"},
        {"select count(*) from client_favorites where client_id = ':C2'", "0"},
        {"select count(*) from client_sub_profiles where client_id = ':C2'", "0"},
        {"select count(*) from appointments where client_id = ':C2'", "1"},
        {"select count(*) from loyalty where client_id = ':C2'", "1"},
    });
}

} // namespace
} // namespace brisq::test::schema

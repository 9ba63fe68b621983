// Realtime capture: each committed change of a published table is announced with its keys and
// filter columns, and the visibility check the gateway uses for deleted rows agrees with the
// read policies for every account.
#include "tests/backend/schema/RawSession.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <iterator>
#include <map>

namespace brisq::test::schema {
namespace {

// Must match the channel the fixture LISTENs on in SetUp.
const QString kChannel = QStringLiteral("brisq_realtime");

// Each test gets its own listener session, which LISTENs before the test makes any change. Changes
// committed by other sessions then arrive on it.
class RealtimeCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedSalons();
        ASSERT_TRUE(listener.exec(QStringLiteral("listen brisq_realtime")).ok);
    }

    // Runs on the shared test connection, not on the listener, after replacing the account tags.
    void exec(const char *sql)
    {
        TestDatabase::instance().exec(withAccountIds(QString::fromUtf8(sql)));
    }

    RawSession listener;
};

// An unparsable payload gives an empty object, so the comparison fails instead of crashing.
QJsonObject parsed(const QByteArray &payload)
{
    return QJsonDocument::fromJson(payload).object();
}

// The cases run in order, each acting on the row the previous one created. The expected payloads
// keep only key and filter columns. Appointment notes, message body, notification data and
// professional email are never announced. The professional's active and archived values, which
// this insert does not set, still appear.
TEST_F(RealtimeCaptureTest, EachChangeAnnouncesItsKeysAndFilterColumns)
{
    const struct {
        const char *sql;
        const char *payload; // without commit_timestamp; account tags allowed
    } cases[] = {
        {"insert into appointments (id, pro_id, employee_id, client_id, series_id, status,"
         " notes) values ('rt1', ':OA', ':EA', ':CL', 'ser', 'confirmed', 'long notes')",
         R"({"schema":"public","table":"appointments","type":"INSERT","record":{"id":"rt1",
            "pro_id":":OA","employee_id":":EA","client_id":":CL","series_id":"ser",
            "status":"confirmed"}})"},
        {"update appointments set status = 'cancelled' where id = 'rt1'",
         R"({"schema":"public","table":"appointments","type":"UPDATE","record":{"id":"rt1",
            "pro_id":":OA","employee_id":":EA","client_id":":CL","series_id":"ser",
            "status":"cancelled"},"old_record":{"id":"rt1","pro_id":":OA","employee_id":":EA",
            "client_id":":CL","series_id":"ser","status":"confirmed"}})"},
        {"delete from appointments where id = 'rt1'",
         R"({"schema":"public","table":"appointments","type":"DELETE","old_record":{"id":"rt1",
            "pro_id":":OA","employee_id":":EA","client_id":":CL","series_id":"ser",
            "status":"cancelled"}})"},
        {"insert into messages (id, appointment_id, sender_id, sender_role, body)"
         " values ('rm1', 'a1', ':OA', 'pro', 'Bonjour')",
         R"({"schema":"public","table":"messages","type":"INSERT","record":{"id":"rm1",
            "appointment_id":"a1","sender_id":":OA","sender_role":"pro"}})"},
        {"update messages set read_at = now() where id = 'rm1'",
         R"({"schema":"public","table":"messages","type":"UPDATE","record":{"id":"rm1",
            "appointment_id":"a1","sender_id":":OA","sender_role":"pro"},"old_record":{
            "id":"rm1","appointment_id":"a1","sender_id":":OA","sender_role":"pro"}})"},
        {"delete from messages where id = 'rm1'",
         R"({"schema":"public","table":"messages","type":"DELETE","old_record":{"id":"rm1",
            "appointment_id":"a1","sender_id":":OA","sender_role":"pro"}})"},
        {"insert into pro_notifications (id, pro_id, employee_id, type, data)"
         " values ('rn1', ':OA', null, 'new_review', '{\"preview\": \"Super\"}')",
         R"({"schema":"public","table":"pro_notifications","type":"INSERT","record":{
            "id":"rn1","pro_id":":OA","employee_id":null,"appointment_id":null,
            "type":"new_review"}})"},
        {"update pro_notifications set read = true where id = 'rn1'",
         R"({"schema":"public","table":"pro_notifications","type":"UPDATE","record":{
            "id":"rn1","pro_id":":OA","employee_id":null,"appointment_id":null,
            "type":"new_review"},"old_record":{"id":"rn1","pro_id":":OA","employee_id":null,
            "appointment_id":null,"type":"new_review"}})"},
        {"delete from pro_notifications where id = 'rn1'",
         R"({"schema":"public","table":"pro_notifications","type":"DELETE","old_record":{
            "id":"rn1","pro_id":":OA","employee_id":null,"appointment_id":null,
            "type":"new_review"}})"},
        {"insert into professionals (id, salon_id, role, email) values ('rp1', ':OA',"
         " 'employee', 'secret@test.local')",
         R"({"schema":"public","table":"professionals","type":"INSERT","record":{"id":"rp1",
            "salon_id":":OA","role":"employee","active":true,"archived":false}})"},
        {"update professionals set archived = true, active = false where id = 'rp1'",
         R"({"schema":"public","table":"professionals","type":"UPDATE","record":{"id":"rp1",
            "salon_id":":OA","role":"employee","active":false,"archived":true},"old_record":{
            "id":"rp1","salon_id":":OA","role":"employee","active":true,"archived":false}})"},
        {"delete from professionals where id = 'rp1'",
         R"({"schema":"public","table":"professionals","type":"DELETE","old_record":{
            "id":"rp1","salon_id":":OA","role":"employee","active":false,"archived":true}})"},
    };
    // For each change there must be exactly one announcement, shorter than 1000 bytes. Its
    // commit_timestamp must parse as ISO with milliseconds and is removed, and the rest must equal
    // the expected JSON after the account tags are replaced.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        exec(c.sql);
        const QList<QByteArray> received = listener.notifications(kChannel, 1);
        ASSERT_EQ(received.size(), 1);
        EXPECT_LT(received.first().size(), 1000);
        QJsonObject payload = parsed(received.first());
        EXPECT_TRUE(
            QDateTime::fromString(payload.take(QStringLiteral("commit_timestamp")).toString(),
                                  Qt::ISODateWithMs)
                .isValid());
        EXPECT_EQ(payload, parsed(withAccountIds(QString::fromUtf8(c.payload)).toUtf8()));
    }
}

TEST_F(RealtimeCaptureTest, OnlyCommittedChangesAreAnnouncedOneByOne)
{
    ASSERT_TRUE(listener.exec(QStringLiteral("select 1")).ok);
    // The writer's change to a1 is rolled back, so it must produce no announcement. Had it
    // produced one, a third payload or the id a1 would show up below.
    RawSession writer;
    ASSERT_TRUE(writer
                    .exec(withAccountIds(
                        QStringLiteral("begin; update appointments set notes = 'x' where id = 'a1';"
                                       " rollback")))
                    .ok);
    // Two rows in one statement: two announcements.
    exec("update appointments set notes = 'y' where id in ('a2', 'a3')");
    const QList<QByteArray> received = listener.notifications(kChannel, 2);
    ASSERT_EQ(received.size(), 2);
    QStringList ids;
    for (const QByteArray &payload : received)
        ids << parsed(payload)[QStringLiteral("record")][QStringLiteral("id")].toString();
    // Sorting is needed because the order of row announcements within one statement is not fixed.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("a2"), QStringLiteral("a3")}));
}

TEST_F(RealtimeCaptureTest, AnOversizedKeyStillWritesAndAnnouncesATruncatedEnvelope)
{
    // A 7000-character key makes the full envelope too large for a NOTIFY payload, which
    // PostgreSQL limits to under 8000 bytes by default. The insert must still succeed, and only a
    // truncated envelope is sent.
    const QString longId(7000, QLatin1Char('k'));
    TestDatabase::instance().exec(
        withAccountIds(QStringLiteral("insert into appointments (id, pro_id) values ($1, ':OA')")),
        {longId});
    const QList<QByteArray> received = listener.notifications(kChannel, 1);
    ASSERT_EQ(received.size(), 1);
    const QJsonObject payload = parsed(received.first());
    EXPECT_EQ(payload[QStringLiteral("truncated")], true);
    EXPECT_EQ(payload[QStringLiteral("table")], QStringLiteral("appointments"));
    // The truncated envelope still names the table, flags itself as truncated and carries no
    // record.
    EXPECT_FALSE(payload.contains(QStringLiteral("record")));
}

TEST_F(RealtimeCaptureTest, ThePublicationHoldsThePublishedTables)
{
    // The publication lists exactly the four tables that the visibility tests below iterate over.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(tablename, ',' order by tablename)"
                                    " from pg_publication_tables"
                                    " where pubname = 'supabase_realtime'")),
              QStringLiteral("appointments,messages,pro_notifications,professionals"));
}

// For every account, the rows the visibility check admits from their captured columns are
// exactly the rows the select policy lets that account read.
TEST_F(RealtimeCaptureTest, VisibilityOfCapturedRowsMatchesTheReadPolicies)
{
    // Adds a pro_notifications row with a null employee_id, so the policy comparison covers that
    // case.
    exec("insert into pro_notifications (id, pro_id, employee_id, type) values"
         " ('pnO', ':OA', null, 'new_review')");
    const Actor actors[] = {Actor::OwnerA,    Actor::EmployeeA,   Actor::CollaboratorA,
                            Actor::ArchivedA, Actor::OwnerB,      Actor::EmployeeB,
                            Actor::Client,    Actor::OtherClient, Actor::Service};
    for (const char *table : {"appointments", "messages", "pro_notifications", "professionals"}) {
        // Each row reduced to what its trigger captures (the trigger's own column list).
        const QString rows = scalar(
            QStringLiteral("select jsonb_agg(private.realtime_columns(to_jsonb(t),"
                           " array_remove(string_to_array(encode(g.tgargs, 'escape'), '\\000'),"
                           " '')))::text from public.%1 t, pg_trigger g"
                           " where g.tgname = '%1_90_realtime'")
                .arg(QLatin1String(table)));
        // An empty result means the table has no rows or no trigger named <table>_90_realtime.
        ASSERT_FALSE(rows.isEmpty()) << table;
        for (const Actor actor : actors) {
            SCOPED_TRACE(std::string(table) + " as " + actorName(actor));
            // The ids this account reads through the select policy, sorted and comma-joined.
            const server::DbResult readable =
                runAs(actor, QStringLiteral("select coalesce(string_agg(id, ',' order by id), '')"
                                            " from public.%1")
                                 .arg(QLatin1String(table)));
            // The captured rows that realtime_visible admits for this account, in the same sorted
            // format. Coalescing to '' lets two empty sets compare equal.
            const server::DbResult admitted =
                runAs(actor,
                      QStringLiteral("select coalesce(string_agg(r ->> 'id', ','"
                                     " order by r ->> 'id'), '')"
                                     " from jsonb_array_elements($1::jsonb) r"
                                     " where private.realtime_visible($2, r)"),
                      {rows, QString::fromLatin1(table)});
            ASSERT_TRUE(readable.ok() && admitted.ok())
                << readable.error().message.toStdString() << admitted.error().message.toStdString();
            EXPECT_EQ(admitted.scalar(), readable.scalar());
        }
    }
}

// Accounts the gateway checks once for all (equal groups for a row) get the same answer from the
// read policy for that row, whether the group is made from the whole row or from the columns a
// deletion announces. Staff of one salon, or clients, share a group unless the row names them.
TEST_F(RealtimeCaptureTest, ReadersOfOneGroupGetTheSameAnswerFromTheReadPolicies)
{
    // Service is left out here; only these eight accounts are grouped.
    const Actor actors[] = {Actor::OwnerA,    Actor::EmployeeA, Actor::CollaboratorA,
                            Actor::ArchivedA, Actor::OwnerB,    Actor::EmployeeB,
                            Actor::Client,    Actor::OtherClient};
    QStringList ids;
    for (const Actor actor : actors)
        ids.append(accountId(actor));
    // Builds a PostgreSQL array literal in actor order, so the i-th group returned below belongs
    // to actors[i].
    const QString idArray = QStringLiteral("{%1}").arg(ids.join(QLatin1Char(',')));
    int shared = 0;
    for (const char *table : {"appointments", "messages", "pro_notifications", "professionals"}) {
        // Each account's readable ids, split into a list. An empty result becomes [""], which
        // contains no real id.
        std::map<Actor, QStringList> readable;
        for (const Actor actor : actors) {
            const server::DbResult rows =
                runAs(actor, QStringLiteral("select coalesce(string_agg(id, ','), '')"
                                            " from public.%1")
                                 .arg(QLatin1String(table)));
            ASSERT_TRUE(rows.ok()) << rows.error().message.toStdString();
            readable[actor] = rows.scalar().value_or(QString()).split(QLatin1Char(','));
        }
        // Per row: its id, the groups from the whole row and from its captured columns.
        const server::DbResult groups = TestDatabase::instance().connection().exec(
            QStringLiteral(
                "select t.id, private.realtime_reader_groups($1, to_jsonb(t), $2::text[])::text,"
                " private.realtime_reader_groups($1, private.realtime_columns(to_jsonb(t),"
                " array_remove(string_to_array(encode(g.tgargs, 'escape'), '\\000'), '')),"
                " $2::text[])::text"
                " from public.%1 t, pg_trigger g where g.tgname = '%1_90_realtime'")
                .arg(QLatin1String(table)),
            {QString::fromLatin1(table), idArray});
        ASSERT_TRUE(groups.ok()) << groups.error().message.toStdString();
        ASSERT_GT(groups.rowCount(), 0) << table;
        for (qsizetype row = 0; row < groups.rowCount(); ++row) {
            const QString id = groups.value(row, 0).value_or(QString());
            const QString whole = groups.value(row, 1).value_or(QString());
            SCOPED_TRACE(std::string(table) + " row " + id.toStdString() + ": " +
                         whole.toStdString());
            // Both must agree, so grouping readers from a deletion announcement gives the same
            // groups as grouping them from the full row.
            EXPECT_EQ(groups.value(row, 2).value_or(QString()), whole);
            // Splits the group array text into its elements in order; with ordinality keeps
            // element n aligned with actors[n - 1].
            const server::DbResult keys = TestDatabase::instance().connection().exec(
                QStringLiteral("select k from unnest($1::text[]) with ordinality u(k, n)"
                               " order by n"),
                {whole});
            // There must be exactly one group entry per account.
            ASSERT_TRUE(keys.ok() && keys.rowCount() == qsizetype(std::size(actors)));
            for (qsizetype a = 0; a < keys.rowCount(); ++a) {
                for (qsizetype b = a + 1; b < keys.rowCount(); ++b) {
                    const std::optional<QString> key = keys.value(a, 0);
                    // A null group never pairs with anything. Two accounts with the same non-null
                    // group must either both read the row or both not read it.
                    if (!key || key != keys.value(b, 0))
                        continue;
                    ++shared;
                    EXPECT_EQ(readable[actors[a]].contains(id), readable[actors[b]].contains(id))
                        << actorName(actors[a]) << " and " << actorName(actors[b]);
                }
            }
        }
    }
    // At least one pair must share a group, or the comparisons above would have checked nothing.
    EXPECT_GT(shared, 0) << "no two accounts shared a group";
}

} // namespace
} // namespace brisq::test::schema

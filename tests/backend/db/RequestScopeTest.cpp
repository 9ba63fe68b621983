/*
 * Tests runAsRequest and runStatementAsRequest. Both run work on a shared connection inside a
 * transaction that acts as a request's role, with its JWT claims and a statement time limit. The
 * checks cover what the work sees inside, and that afterwards the connection is back to the
 * superuser with no claims. Roles outside the allowed set and claims that are not JSON must be
 * refused. Work that returns false, or whose statement failed, must roll back, and a result can be
 * looked at before commit. DbConnection::execPipeline is tested for result order, skipping after a
 * failure, and closing the connection after large results.
 */
#include "backend/db/RequestScope.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace brisq::server;
using brisq::test::failureText;
using brisq::test::sqlStateOf;
using brisq::test::TestDatabase;

namespace {
// Claims of a signed-in user: sub must come back as auth.uid(), and email is read back through
// auth.jwt().
const QByteArray kClaims =
    R"({"sub":"6f1c2d1e-64c1-4c39-9f57-6b1d1c2a0b11","role":"authenticated","email":"a@b.c"})";
}

TEST(RunAsRequest, ActsAsTheRoleWithTheClaimsOnlyInsideTheTransaction)
{
    DbConnection &db = TestDatabase::instance().connection();
    DbResult seen;
    const Expected<void, DbError> ran =
        runAsRequest(db, QStringLiteral("authenticated"), kClaims, [&](DbConnection &c) {
            // Everything is read inside the transaction. Returning true asks for a commit.
            seen = c.exec(QStringLiteral("select current_user, auth.uid(), auth.role(),"
                                         " auth.jwt()->>'email',"
                                         " current_setting('statement_timeout')"));
            return true;
        });
    ASSERT_EQ(failureText(ran), QString());
    ASSERT_TRUE(seen.ok()) << seen.error().message.toStdString();
    EXPECT_EQ(seen.value(0, 0), QStringLiteral("authenticated"));
    EXPECT_EQ(seen.value(0, 1), QStringLiteral("6f1c2d1e-64c1-4c39-9f57-6b1d1c2a0b11"));
    EXPECT_EQ(seen.value(0, 2), QStringLiteral("authenticated"));
    EXPECT_EQ(seen.value(0, 3), QStringLiteral("a@b.c"));
    // With no limit passed, the transaction shows a statement_timeout of 8s. Later tests check
    // that the connection does not keep this value.
    EXPECT_EQ(seen.value(0, 4), QStringLiteral("8s"));

    const DbResult after = db.exec(QStringLiteral("select current_user, auth.uid()"));
    // After the call the user is postgres again and auth.uid() is null, so the role and the claims
    // held only inside the transaction.
    EXPECT_EQ(after.value(0, 0), QStringLiteral("postgres"));
    EXPECT_EQ(after.value(0, 1), std::nullopt);
}

TEST(RunAsRequest, RefusesRolesOutsideTheAllowedSet)
{
    DbConnection &db = TestDatabase::instance().connection();
    // The superuser, an empty name, a name carrying SQL and a built-in role must all be refused
    // with the same state, and the work must never run.
    for (const char *role : {"postgres", "", "anon; drop table x", "pg_read_server_files"}) {
        bool ran = false;
        const Expected<void, DbError> refused =
            runAsRequest(db, QString::fromLatin1(role), {}, [&](DbConnection &) {
                ran = true;
                return true;
            });
        EXPECT_EQ(sqlStateOf(refused), QStringLiteral("42501")) << role;
        EXPECT_FALSE(ran) << role;
    }
    // Claims that are not JSON are refused with a different state, even for the allowed role anon.
    EXPECT_EQ(sqlStateOf(runAsRequest(db, QStringLiteral("anon"), "not json",
                                      [](DbConnection &) { return true; })),
              QStringLiteral("22023"));
}

TEST(RunAsRequest, RollsBackOnRequestAndEnforcesTheTimeLimit)
{
    TestDatabase &database = TestDatabase::instance();
    database.exec(QStringLiteral("create table w (id int)"));
    database.exec(QStringLiteral("grant all on w to anon"));
    DbConnection &db = database.connection();
    // The work returns false, so the insert is rolled back, yet the call itself reports success.
    EXPECT_TRUE(runAsRequest(db, QStringLiteral("anon"), {}, [](DbConnection &c) {
                    c.exec(QStringLiteral("insert into w values (1)"));
                    return false;
                }).ok());
    DbError slow;
    // A 50 ms limit cancels pg_sleep(5). The work keeps the error and returns false, and the call
    // still succeeds.
    EXPECT_TRUE(runAsRequest(
                    db, QStringLiteral("anon"), {},
                    [&](DbConnection &c) {
                        slow = c.exec(QStringLiteral("select pg_sleep(5)")).error();
                        return false;
                    },
                    std::chrono::milliseconds(50))
                    .ok());
    EXPECT_EQ(slow.sqlState, QStringLiteral("57014"));
    // Work that ignored its own failure cannot commit it.
    const Expected<void, DbError> failed =
        runAsRequest(db, QStringLiteral("anon"), {}, [](DbConnection &c) {
            // Inserting 'x' into an int column fails and aborts the transaction. The work still
            // returns true, so the failure only shows at the commit.
            c.exec(QStringLiteral("insert into w values ('x')"));
            return true;
        });
    EXPECT_EQ(sqlStateOf(failed), QStringLiteral("25P02"));
    // Zero rows: none of the three inserts stayed.
    EXPECT_EQ(database.exec(QStringLiteral("select count(*) from w")).scalar(),
              QStringLiteral("0"));
}

namespace {

// What a request's transaction acts as; outside one, the superuser with no claims.
const QString kWhoAmI = QStringLiteral(
    "select current_user::text, auth.uid()::text, current_setting('request.jwt.claims', true),"
    " current_setting('statement_timeout')");

// One runStatementAsRequest case. After each case the connection must be outside a transaction,
// acting as the superuser, with no claims and without the request's time limit.
struct ScopeCase {
    const char *name;
    QString sql;
    bool withKeep;  // the result is looked at before the commit
    bool keep;      // what that look decides
    QString state;  // expected SQLSTATE, empty for success
    QString stored; // rows of scoped_rows afterwards
};

} // namespace

TEST(RunStatementAsRequest, CommitsOrUndoesAsToldAndLeavesTheConnectionClean)
{
    TestDatabase &database = TestDatabase::instance();
    // ref points back into scoped_rows, and the check is deferred to commit. An insert with ref 99
    // is accepted and then refused only at commit.
    database.exec(QStringLiteral("create table scoped_rows (id int primary key, ref int references scoped_rows (id)"
                                 " deferrable initially deferred)"));
    database.exec(QStringLiteral("grant all on scoped_rows to authenticated"));
    DbConnection &db = database.connection();
    // stored is cumulative. Row 1 is committed (count 1) and row 2 is kept after a look (count 2).
    // Every later case is undone, fails, or is refused at commit, so the count stays 2. The
    // duplicate 4 fails inside its statement, and the last case lacks rights on the private table.
    const ScopeCase cases[] = {
        {"committed in one round trip", QStringLiteral("insert into scoped_rows values (1)"), false, false,
         {}, QStringLiteral("1")},
        {"kept after a look", QStringLiteral("insert into scoped_rows values (2)"), true, true, {},
         QStringLiteral("2")},
        {"undone after a look", QStringLiteral("insert into scoped_rows values (3)"), true, false, {},
         QStringLiteral("2")},
        {"failed statement", QStringLiteral("insert into scoped_rows values ('x')"), false, false,
         QStringLiteral("22P02"), QStringLiteral("2")},
        {"failed statement, looked at", QStringLiteral("insert into scoped_rows values (4), (4)"), true,
         true, QStringLiteral("23505"), QStringLiteral("2")},
        {"refused at commit", QStringLiteral("insert into scoped_rows values (5, 99)"), false, false,
         QStringLiteral("23503"), QStringLiteral("2")},
        {"refused at commit, looked at", QStringLiteral("insert into scoped_rows values (6, 99)"), true,
         true, QStringLiteral("23503"), QStringLiteral("2")},
        {"no right", QStringLiteral("delete from private.salon_client_links"), false, false,
         QStringLiteral("42501"), QStringLiteral("2")},
    };
    for (const ScopeCase &c : cases) {
        KeepResult keep;
        // An empty KeepResult sends the statement and the commit together. When set, the callback
        // sees the result, and its answer decides between commit and undo.
        if (c.withKeep)
            keep = [&c](const DbResult &) { return c.keep; };
        const Expected<DbResult, DbError> ran = runStatementAsRequest(
            db, QStringLiteral("authenticated"), kClaims, {c.sql, {}}, keep);
        EXPECT_EQ(sqlStateOf(ran), c.state) << c.name;
        // No transaction may stay open after any outcome, including a refusal at commit.
        EXPECT_FALSE(db.inTransaction()) << c.name;
        const DbResult after = db.exec(kWhoAmI);
        ASSERT_TRUE(after.ok()) << c.name << ": the connection is unusable";
        EXPECT_EQ(after.value(0, 0), QStringLiteral("postgres")) << c.name;
        EXPECT_EQ(after.value(0, 1), std::nullopt) << c.name;
        // The claims setting is read with missing_ok true, so null and an empty string both count
        // as no claims.
        EXPECT_EQ(after.value(0, 2).value_or(QString()), QString()) << c.name;
        // The request's 8s limit must not stay on the connection.
        EXPECT_NE(after.value(0, 3), QStringLiteral("8s")) << c.name;
        EXPECT_EQ(db.exec(QStringLiteral("select count(*) from scoped_rows")).scalar(), c.stored) << c.name;
    }
}

TEST(RunStatementAsRequest, AFailedRequestLeaksNothingIntoTheNextOnTheSameConnection)
{
    DbConnection &db = TestDatabase::instance().connection();
    // Fails after the set-up ran, then fails at the set-up itself (bad role), then a read as
    // anon must see only its own scope.
    const auto failed = runStatementAsRequest(db, QStringLiteral("authenticated"), kClaims,
                                              {QStringLiteral("select 1 / 0"), {}});
    // The division by zero fails after the role and claims were already set up.
    EXPECT_EQ(sqlStateOf(failed), QStringLiteral("22012"));
    // postgres is refused at set-up, before the statement runs.
    EXPECT_EQ(sqlStateOf(runStatementAsRequest(db, QStringLiteral("postgres"), kClaims,
                                               {kWhoAmI, {}})),
              QStringLiteral("42501"));
    const Expected<DbResult, DbError> next =
        runStatementAsRequest(db, QStringLiteral("anon"), {}, {kWhoAmI, {}});
    ASSERT_EQ(failureText(next), QString());
    EXPECT_EQ(next->value(0, 0), QStringLiteral("anon"));
    EXPECT_EQ(next->value(0, 1), std::nullopt);
    EXPECT_EQ(next->value(0, 2), QStringLiteral("{}"));
}

TEST(DbPipeline, SkipsWhatFollowsAFailureAndKeepsTheResultsInOrder)
{
    DbConnection &db = TestDatabase::instance().connection();
    // Three statements are sent together, and the second divides by zero.
    const QList<DbResult> results = db.execPipeline(
        {{QStringLiteral("select $1::text"), {QStringLiteral("é☕𝄞")}},
         {QStringLiteral("select 1 / $1::int"), {0}},
         {QStringLiteral("select 2"), {}}});
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0].scalar(), QStringLiteral("é☕𝄞"));
    // bytes returns the raw UTF-8 of the value, and it must match the string's own UTF-8 encoding.
    EXPECT_EQ(results[0].bytes(0, 0), QStringLiteral("é☕𝄞").toUtf8());
    EXPECT_EQ(results[1].error().sqlState, QStringLiteral("22012"));
    // The third statement never ran: it carries the failure's state because it was skipped.
    EXPECT_EQ(results[2].error().sqlState, QStringLiteral("22012")) << "skipped, not run";
    // The connection serves normal queries after the failed pipeline.
    EXPECT_EQ(db.exec(QStringLiteral("select 3")).scalar(), QStringLiteral("3"));
}

// A result at least as large as asked closes a connection left outside a transaction (libpq's
// input buffer goes with it) and is still answered whole; inside a transaction, or below the
// size, the connection stays.
TEST(DbPipeline, ALargeResultClosesTheIdleConnectionAndIsAnsweredWhole)
{
    // 300000 characters is over 256 * 1024 = 262144, the limit used in most of the cases.
    const QString large = QStringLiteral("select repeat('x', 300000)");
    const struct {
        const char *name;
        QList<DbStatement> statements;
        // closeAfter is the result size at which an idle connection is closed; 0 means no limit.
        // staysOpen is the expected state afterwards.
        qint64 closeAfter;
        bool staysOpen;
    } cases[] = {
        {"large, idle", {{large, {}}}, 256 * 1024, false},
        {"large, no limit", {{large, {}}}, 0, true},
        {"below the limit", {{QStringLiteral("select repeat('x', 1000)"), {}}}, 256 * 1024, true},
        {"large, in a transaction", {{QStringLiteral("begin"), {}}, {large, {}}}, 256 * 1024,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own connection, because one case closes it.
        DbConnection db = TestDatabase::instance().connect();
        const QList<DbResult> results = db.execPipeline(c.statements, c.closeAfter);
        ASSERT_EQ(results.size(), c.statements.size());
        ASSERT_TRUE(results.last().ok()) << results.last().error().message.toStdString();
        // Even when the connection closes, the last result arrives whole: 300000 characters for
        // the large query, 1000 otherwise.
        EXPECT_EQ(results.last().scalar().value_or(QString()).size(),
                  c.statements.last().sql == large ? 300000 : 1000);
        // Only the idle connection with a limit and a large result closes. No limit, a smaller
        // result or an open transaction keep it open.
        EXPECT_EQ(db.isOpen(), c.staysOpen);
    }
}

/*
 * Tests DbConnection and DbTransaction on the shared test database. It covers how QVariant values
 * are sent as text parameters, and what results expose: columns, nulls, affected rows and
 * out-of-range reads. It also checks which server error fields come back, how opening without a
 * server fails, and that a transaction rolls back unless committed. A commit of a failed
 * transaction must be reported as an error.
 */
#include "backend/db/DbConnection.h"
#include "backend/db/DbTransaction.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brisq::server;
using brisq::test::failureText;
using brisq::test::sqlStateOf;
using brisq::test::TestDatabase;

namespace {

// One binding case: a name for failure messages, the value to bind, and the expected text, or
// nullopt when it must arrive as SQL NULL.
struct BindCase {
    const char *name;
    QVariant value;
    std::optional<QString> expected;
};

} // namespace

TEST(DbConnection, BindsEveryValueAsTextParameter)
{
    // 10:00 at UTC+1 is 09:00 UTC, the text expected in the date-time case.
    const QDateTime instant(QDate(2025, 3, 1), QTime(10, 0), QTimeZone(3600));
    const BindCase cases[] = {
        {"null", QVariant(), std::nullopt},
        {"nullptr", QVariant::fromValue(nullptr), std::nullopt},
        // Only an invalid or null variant is NULL: a null QString is still a text.
        {"null QString is text", QVariant(QString()), QStringLiteral("")},
        {"empty string is not null", QVariant(QStringLiteral("")), QStringLiteral("")},
        {"bool", QVariant(true), QStringLiteral("true")},
        {"integer", QVariant(4294967295LL), QStringLiteral("4294967295")},
        {"date-time in UTC", QVariant(instant), QStringLiteral("2025-03-01T09:00:00.000Z")},
        {"map as JSON", QVariant(QVariantMap{{QStringLiteral("a"), 1}}),
         QStringLiteral("{\"a\":1}")},
        {"SQL stays data", QVariant(QStringLiteral("x'); drop table t; --")),
         QStringLiteral("x'); drop table t; --")},
        {"unicode", QVariant(QStringLiteral("Côte d’Ivoire ₡")), QStringLiteral("Côte d’Ivoire ₡")},
    };
    DbConnection &db = TestDatabase::instance().connection();
    for (const BindCase &c : cases) {
        // The server casts the parameter back to text, so the scalar shows exactly what was sent.
        const DbResult result = db.exec(QStringLiteral("select $1::text"), {c.value});
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().message.toStdString();
        EXPECT_EQ(result.scalar(), c.expected) << c.name;
    }
}

TEST(DbConnection, ResultsCarryColumnsNullsAndAffectedRows)
{
    TestDatabase &database = TestDatabase::instance();
    database.exec(QStringLiteral("create table t (id int primary key, note text)"));
    // The second value is an invalid QVariant, so that row's note is bound as NULL.
    const DbResult inserted = database.exec(QStringLiteral("insert into t values (1, $1), (2, $2)"),
                                            {QStringLiteral("a"), QVariant()});
    EXPECT_EQ(inserted.affectedRows(), 2);
    const DbResult rows = database.exec(QStringLiteral("select id, note from t order by id"));
    EXPECT_EQ(rows.columns(), (QStringList{QStringLiteral("id"), QStringLiteral("note")}));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("note")), QStringLiteral("a"));
    EXPECT_EQ(rows.value(1, QStringLiteral("note")), std::nullopt);
    // Reading a row past the end gives nullopt instead of an error.
    EXPECT_EQ(rows.value(5, 0), std::nullopt);
}

TEST(DbConnection, ErrorsCarrySqlStateDetailAndHint)
{
    DbConnection &db = TestDatabase::instance().connection();
    db.exec(QStringLiteral("create table u (id int primary key)"));
    db.exec(QStringLiteral("insert into u values (1)"));
    // The second insert of id 1 breaks the primary key, and the error's detail names the clashing
    // key and value.
    const DbResult duplicate = db.exec(QStringLiteral("insert into u values (1)"));
    EXPECT_FALSE(duplicate.ok());
    EXPECT_EQ(duplicate.error().sqlState, QStringLiteral("23505"));
    EXPECT_TRUE(duplicate.error().detail.contains(QStringLiteral("(id)=(1)")));

    // The message, detail and hint set in the raise come back unchanged as separate error fields.
    const DbResult raised = db.exec(QStringLiteral("do $$ begin raise exception 'slot_taken' using "
                                                   "hint = 'pick another', detail = 'd'; end $$"));
    EXPECT_EQ(raised.error().sqlState, QStringLiteral("P0001"));
    EXPECT_EQ(raised.error().message, QStringLiteral("slot_taken"));
    EXPECT_EQ(raised.error().detail, QStringLiteral("d"));
    EXPECT_EQ(raised.error().hint, QStringLiteral("pick another"));

    // "selec" is a syntax error, reported with its own state.
    EXPECT_EQ(db.exec(QStringLiteral("selec 1")).error().sqlState, QStringLiteral("42601"));
    // The connection stays usable after errors.
    EXPECT_EQ(db.exec(QStringLiteral("select 1")).scalar(), QStringLiteral("1"));
}

TEST(DbConnection, FailsClearlyWithoutServer)
{
    DbConnection db;
    DbConnectParams params;
    // A host starting with a slash is a Unix socket folder for libpq; this one does not exist, so
    // the open fails.
    params.host = QStringLiteral("/nonexistent-socket-dir");
    params.dbname = QStringLiteral("x");
    EXPECT_EQ(sqlStateOf(db.open(params)), QStringLiteral("08006"));
    EXPECT_FALSE(db.isOpen());
    // exec on a connection that never opened reports the same connection-failure state.
    EXPECT_EQ(db.exec(QStringLiteral("select 1")).error().sqlState, QStringLiteral("08006"));
}

TEST(DbTransaction, RollsBackUnlessCommittedAndReportsFailedCommits)
{
    TestDatabase &database = TestDatabase::instance();
    DbConnection &db = database.connection();
    database.exec(QStringLiteral("create table v (id int primary key)"));
    {
        // Begun and inserted but never committed, so leaving the block rolls back row 1.
        DbTransaction transaction(db);
        ASSERT_TRUE(transaction.begun().ok());
        db.exec(QStringLiteral("insert into v values (1)"));
    }
    {
        // Committed, so row 2 stays.
        DbTransaction transaction(db);
        db.exec(QStringLiteral("insert into v values (2)"));
        EXPECT_TRUE(transaction.commit().ok());
    }
    {
        // Row 3 goes in, then the duplicate 2 fails and aborts the transaction, so the commit must
        // fail and row 3 is lost.
        DbTransaction transaction(db);
        db.exec(QStringLiteral("insert into v values (3)"));
        EXPECT_FALSE(db.exec(QStringLiteral("insert into v values (2)")).ok());
        // COMMIT of a failed transaction must not pass for success.
        EXPECT_EQ(sqlStateOf(transaction.commit()), QStringLiteral("25P02"));
    }
    // Only row 2 survives the three blocks.
    EXPECT_EQ(database.exec(QStringLiteral("select string_agg(id::text, ',') from v")).scalar(),
              QStringLiteral("2"));
}

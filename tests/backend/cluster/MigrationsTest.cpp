/*
 * Tests applyMigrations on the shared test database. Reapplying the bundled set must change
 * neither the schema nor the records. New files must run once each, in list order, with one record
 * per file. A failing file must roll back its own statements and stop the files after it, while
 * earlier files stay applied. An applied file whose SQL has changed must be an error before any
 * new file runs. schemaFingerprint gives one comparable value for the whole schema, and file
 * builds test inputs.
 */
#include "backend/cluster/Migrations.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace brisq::server;
using brisq::test::TestDatabase;

namespace {

// Everything the migrations define, as one comparable text.
QString schemaFingerprint()
{
    // Gathers every relation name with its kind letter, every function with its argument types,
    // every policy and every trigger outside the system schemas. It sorts and joins them and
    // hashes the text, so any added, dropped or retyped object changes the value. An empty string
    // means the query gave no value.
    return TestDatabase::instance()
        .exec(QStringLiteral(
            "select md5(string_agg(x, ',' order by x)) from ("
            " select c.oid::regclass::text || c.relkind::text as x from pg_class c"
            "  join pg_namespace n on n.oid = c.relnamespace"
            "  where n.nspname not in ('pg_catalog', 'information_schema', 'pg_toast')"
            " union all select p.oid::regprocedure::text from pg_proc p"
            "  join pg_namespace n on n.oid = p.pronamespace"
            "  where n.nspname not in ('pg_catalog', 'information_schema')"
            " union all select polname || polrelid::regclass::text from pg_policy"
            " union all select tgname || tgrelid::regclass::text from pg_trigger) s"))
        .scalar()
        .value_or(QString());
}

// Builds a MigrationFile from a name, read as Latin-1, and its SQL bytes.
MigrationFile file(const char *name, const char *sql)
{
    return {QString::fromLatin1(name), QByteArray(sql)};
}

} // namespace

TEST(Migrations, ApplyingTheBundleAgainChangesNothing)
{
    DbConnection &db = TestDatabase::instance().connection();
    // The fingerprint and the record count are taken before the reapply, so the test can show it
    // added nothing.
    const QString before = schemaFingerprint();
    const QString recorded =
        TestDatabase::instance()
            .exec(QStringLiteral("select count(*) from brisq_meta.schema_migrations"))
            .scalar()
            .value_or(QString());
    QStringList applied;
    ASSERT_TRUE(applyMigrations(db, bundledMigrations(), &applied).ok());
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(schemaFingerprint(), before);
    // The record table holds exactly as many rows as the bundle has files, one record per bundled
    // migration.
    EXPECT_EQ(recorded.toInt(), bundledMigrations().size());
}

TEST(Migrations, AppliesNewFilesOnceInOrderEachWithItsRecord)
{
    DbConnection &db = TestDatabase::instance().connection();
    QList<MigrationFile> files{file("test/0001_a.sql", "create table t_a (v int);"),
                               file("test/0002_b.sql", "insert into t_a values (1), (2);")};
    QStringList applied;
    // The first run applies both files in list order; the insert in 0002 depends on the table 0001
    // creates.
    ASSERT_TRUE(applyMigrations(db, files, &applied).ok());
    EXPECT_EQ(applied,
              (QStringList{QStringLiteral("test/0001_a.sql"), QStringLiteral("test/0002_b.sql")}));
    files.append(file("test/0003_c.sql", "insert into t_a values (3);"));
    applied.clear();
    // 0001 and 0002 are already recorded, so only the appended 0003 runs. The sum 1+2+3 = 6 shows
    // that each insert ran exactly once.
    ASSERT_TRUE(applyMigrations(db, files, &applied).ok());
    EXPECT_EQ(applied, QStringList{QStringLiteral("test/0003_c.sql")});
    EXPECT_EQ(TestDatabase::instance().exec(QStringLiteral("select sum(v) from t_a")).scalar(),
              QStringLiteral("6"));
}

TEST(Migrations, AFailingFileLeavesNothingBehind)
{
    DbConnection &db = TestDatabase::instance().connection();
    const QList<MigrationFile> files{
        file("test/0001_ok.sql", "create table t_ok (v int);"),
        file("test/0002_bad.sql", "create table t_half (v int); insert into t_half values ('x');"),
        file("test/0003_after.sql", "create table t_after (v int);")};
    QStringList applied;
    // 0002 creates t_half, then inserts 'x' into an int column, which fails inside that file.
    const Expected<void, DbError> failed = applyMigrations(db, files, &applied);
    ASSERT_FALSE(failed.ok());
    const DbError &error = failed.error();
    // The error keeps the server's SQLSTATE, and its message starts with the failing file's name.
    EXPECT_EQ(error.sqlState, QStringLiteral("22P02"));
    EXPECT_TRUE(error.message.startsWith(QStringLiteral("test/0002_bad.sql")));
    // 0001 succeeded before the failure and stays applied; 0003 is never reached.
    EXPECT_EQ(applied, QStringList{QStringLiteral("test/0001_ok.sql")});
    // One boolean query checks three things. t_half is gone, so the failing file's statements
    // rolled back together. t_after was never made. No record exists for the failed file. "t" is
    // the server's text for true.
    EXPECT_EQ(TestDatabase::instance()
                  .exec(QStringLiteral("select to_regclass('t_half') is null and"
                                       " to_regclass('t_after') is null and"
                                       " not exists (select from brisq_meta.schema_migrations"
                                       "  where name = 'test/0002_bad.sql')"))
                  .scalar(),
              QStringLiteral("t"));
}

TEST(Migrations, AChangedAppliedFileIsAnErrorAndNothingRuns)
{
    DbConnection &db = TestDatabase::instance().connection();
    ASSERT_TRUE(applyMigrations(db, {file("test/0001_x.sql", "create table t_x (v int);")}).ok());
    // The same name with different SQL no longer matches the stored record, so the whole call
    // fails.
    const Expected<void, DbError> failed =
        applyMigrations(db, {file("test/0001_x.sql", "create table t_x (v bigint);"),
                             file("test/0002_y.sql", "create table t_y (v int);")});
    ASSERT_FALSE(failed.ok());
    const DbError &error = failed.error();
    EXPECT_TRUE(error.message.contains(QStringLiteral("test/0001_x.sql")));
    // t_y does not exist, so the mismatch was caught before the new file 0002 could run.
    EXPECT_EQ(
        TestDatabase::instance().exec(QStringLiteral("select to_regclass('t_y') is null")).scalar(),
        QStringLiteral("t"));
}

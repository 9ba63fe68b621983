// The schema files are applied once: a second pass over a migrated database is a no-op.
#include "backend/cluster/Migrations.h"
#include "tests/backend/schema/SchemaFixture.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test::schema {
namespace {

// A fingerprint of what the schema files make: tables, columns, policies, functions, triggers.
QString schemaFingerprint()
{
    // Hashes a sorted list of what the migrations create. It covers each column with its type and
    // default, each policy with its command and expressions, each function signature in the public
    // and private schemas, and each non-internal trigger name. Sorting makes the md5 independent
    // of catalog order, so any added, dropped or altered item changes it.
    return scalar(QStringLiteral(
        "select md5(string_agg(item, ',' order by item)) from ("
        " select table_schema || '.' || table_name || '.' || column_name || ':' || data_type"
        "   || ':' || coalesce(column_default, '') as item from information_schema.columns"
        "   where table_schema in ('public', 'private')"
        " union all select tablename || '.' || policyname || ':' || cmd || ':'"
        "   || coalesce(qual, '') || ':' || coalesce(with_check, '') from pg_policies"
        " union all select p.oid::regprocedure::text from pg_proc p"
        "   where p.pronamespace in ('public'::regnamespace, 'private'::regnamespace)"
        " union all select tgname from pg_trigger where not tgisinternal) items"));
}

// The checks run against the database the test process already migrated.
TEST(MigrationsRecordTest, ApplyingAgainChangesNothing)
{
    server::DbConnection &connection = TestDatabase::instance().connection();
    // The records are checked against the list from bundledMigrations(false), while the full
    // bundledMigrations() list is the one applied again.
    const QList<server::MigrationFile> files = server::bundledMigrations();
    const QList<server::MigrationFile> schemaFiles = server::bundledMigrations(false);
    ASSERT_FALSE(schemaFiles.isEmpty());
    // Each of those files must appear exactly once in brisq_meta.schema_migrations with its
    // current checksum; a file edited after being applied would leave a count of 0 here.
    for (const server::MigrationFile &file : schemaFiles)
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from brisq_meta.schema_migrations"
                                        " where name = $1 and checksum = $2"),
                         {file.name, file.checksum()}),
                  QStringLiteral("1"))
            << file.name.toStdString();

    const QString before = schemaFingerprint();
    QStringList applied;
    // `applied` receives the names of the files this call actually ran.
    const server::Expected<void, server::DbError> migrated =
        server::applyMigrations(connection, files, &applied);
    // failureText gives an empty string when the call succeeded.
    EXPECT_EQ(failureText(migrated), QString());
    EXPECT_TRUE(applied.isEmpty()) << applied.join(QLatin1Char(' ')).toStdString();
    // An unchanged fingerprint shows the second pass altered no table, policy, function or
    // trigger.
    EXPECT_EQ(schemaFingerprint(), before);
}

} // namespace
} // namespace brisq::test::schema

/*
 * Checks that ensureTemplate rebuilds a template database only when the file list gains a file or
 * a file's SQL changes, and reports whether it rebuilt. When a file fails, the last good template
 * must stay. The test runs on the shared test cluster with an admin connection and drops the
 * database at the end.
 */
#include "tests/support/FailureText.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestCluster.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace brisq::server;
using namespace brisq::test;

TEST(TemplateDatabase, IsRebuiltOnlyWhenAFileIsAddedOrChanged)
{
    const Cluster cluster = testCluster();
    DbConnection admin;
    ASSERT_TRUE(admin.open(cluster.connectParams()).ok());
    // Named like a test database, so a run that dies here leaves nothing for long.
    const QString name = QString::fromLatin1(kTestDatabasePrefix) + QStringLiteral("tpl_") +
                         QString::number(QCoreApplication::applicationPid());
    // Counts the template's tables matching 't_%'; the result is -1 when the database cannot be
    // opened.
    auto tableCount = [&] {
        DbConnection db;
        if (!db.open(cluster.connectParams(name)).ok())
            return -1;
        return db.exec(QStringLiteral("select count(*) from pg_tables where tablename like 't_%'"))
            .scalar()
            .value_or(QString())
            .toInt();
    };
    QList<MigrationFile> files{{QStringLiteral("test/0001_a.sql"), "create table t_a (v int);"}};
    bool rebuilt = false;
    // Sets rebuilt only when the call succeeded and returned true, and returns the failure text,
    // which is empty on success.
    auto ensure = [&] {
        const Expected<bool, QString> made = ensureTemplate(cluster, admin, name, files);
        rebuilt = made.ok() && made.value();
        return failureText(made);
    };
    ASSERT_EQ(ensure(), QString());
    EXPECT_TRUE(rebuilt);
    ASSERT_EQ(ensure(), QString());
    EXPECT_FALSE(rebuilt);

    files.append({QStringLiteral("test/0002_b.sql"), "create table t_b (v int);"});
    ASSERT_EQ(ensure(), QString());
    EXPECT_TRUE(rebuilt);
    // Two files give two tables, t_a and t_b.
    EXPECT_EQ(tableCount(), 2);

    files[0].sql = "create table t_c (v int);";
    ASSERT_EQ(ensure(), QString());
    EXPECT_TRUE(rebuilt);
    // Changing the first file's SQL rebuilds from scratch: t_c replaces t_a and t_b stays, so the
    // count is still 2.
    EXPECT_EQ(tableCount(), 2);

    // A broken file keeps the last good template.
    files.append({QStringLiteral("test/0003_bad.sql"), "create table oops ("});
    EXPECT_NE(ensure(), QString());
    // Still 2: the broken 0003 did not replace the template built from the good files.
    EXPECT_EQ(tableCount(), 2);
    EXPECT_EQ(failureText(dropDatabase(admin, name)), QString());
}

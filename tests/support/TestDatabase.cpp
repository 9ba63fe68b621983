/*
 * Gives each test process its own database, cloned from the migrated template on the shared test
 * cluster. instance() creates it on first call and registers an exit hook that drops it.
 * connection() keeps one session and opens it on first use, while connect() opens a new one on
 * each call. exec() runs statements on the kept session and reports a failure as a gtest failure,
 * still handing the result back.
 */
#include "tests/support/TestDatabase.h"

#include "tests/support/ExitHooks.h"
#include "tests/support/TestCluster.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace brisq::test {

using server::DbConnection;
using server::DbResult;

namespace {

// Database names are made here from digits and a fixed prefix only, so quoting them as
// identifiers is enough.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

TestDatabase &TestDatabase::instance()
{
    // The function-local static makes this run once per process; when create fails, the failure is
    // reported and the object is still returned, but with no exit hook to drop it.
    static TestDatabase *database = [] {
        auto *made = new TestDatabase;
        const server::Expected<void, QString> created = made->create();
        if (!created.ok()) {
            ADD_FAILURE() << "test database: " << created.error().toStdString();
            return made;
        }
        atTestExit([made] {
            made->drop();
            delete made;
        });
        return made;
    }();
    return *database;
}

server::DbConnectParams TestDatabase::params() const
{
    return testCluster().connectParams(m_name);
}

server::Expected<void, QString> TestDatabase::create()
{
    DbConnection admin;
    if (const server::Expected<void, server::DbError> opened =
            admin.open(testCluster().connectParams());
        !opened.ok())
        return QStringLiteral("no test cluster (run the tests through ctest): %1")
            .arg(opened.error().message);
    // Prefix, process id, underscore and a random number below 2^30, e.g. brisq_t_4812_73519022:
    // processes running in parallel get different names.
    m_name = QString::fromLatin1(kTestDatabasePrefix) +
             QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_') +
             QString::number(QRandomGenerator::global()->bounded(1u << 30));
    const DbResult made =
        admin.exec(QStringLiteral("create database %1 template %2 strategy file_copy")
                       .arg(quoted(m_name), quoted(kTemplateDatabase)));
    if (!made.ok())
        return made.error().message;
    return {};
}

void TestDatabase::drop()
{
    // The kept session is closed first, so this process holds no session on the database it drops.
    m_connection.close();
    DbConnection admin;
    // If the cluster cannot be reached at exit, the database is left in place and nothing is
    // reported.
    if (!admin.open(testCluster().connectParams()).ok())
        return;
    admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(m_name)));
}

DbConnection &TestDatabase::connection()
{
    // Opens only once; a failed open is reported, and the closed connection is still returned to
    // the caller.
    if (!m_connection.isOpen()) {
        if (const server::Expected<void, server::DbError> opened = m_connection.open(params());
            !opened.ok())
            ADD_FAILURE() << "test database connection: " << opened.error().message.toStdString();
    }
    return m_connection;
}

DbConnection TestDatabase::connect() const
{
    DbConnection connection;
    if (const server::Expected<void, server::DbError> opened = connection.open(params());
        !opened.ok())
        ADD_FAILURE() << "test database connection: " << opened.error().message.toStdString();
    return connection;
}

DbResult TestDatabase::exec(const QString &sql, const QVariantList &params)
{
    DbResult result = connection().exec(sql, params);
    // A gtest streamed message is built only when the check fails, so error() is read only for a
    // failed result.
    EXPECT_TRUE(result.ok()) << sql.toStdString() << "\n -> "
                             << result.error().message.toStdString();
    return result;
}

void TestDatabase::removeAccounts()
{
    // cascade also empties every table holding a foreign key to auth.users, so rows that hang on
    // an account go with it.
    exec(QStringLiteral("truncate auth.users cascade"));
}

} // namespace brisq::test

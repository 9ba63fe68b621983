// The set-up and clean-up of the "backend_cluster" CTest fixture:
//   brisq_test_cluster setup    creates or recovers the run's cluster, starts it, drops the
//                               databases of earlier runs' tests, and (re)builds the migrated
//                               template when the compiled-in SQL changed;
//   brisq_test_cluster cleanup  stops the cluster.
#include "backend/cluster/Cluster.h"
#include "backend/cluster/Migrations.h"
#include "tests/support/TestCluster.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace brisq::backend;
using brisq::test::kTemplateDatabase;
using brisq::test::kTestDatabasePrefix;

namespace {

QString quoted(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString dropDatabase(DbConnection &admin, const QString &name)
{
    const DbResult unmark = admin.exec(
        QStringLiteral("update pg_database set datistemplate = false where datname = $1"), {name});
    if (!unmark.ok())
        return unmark.error().message;
    const DbResult dropped =
        admin.exec(QStringLiteral("drop database if exists %1 with (force)").arg(quoted(name)));
    return dropped.ok() ? QString() : dropped.error().message;
}

QString buildTemplate(const Cluster &cluster, DbConnection &admin)
{
    const QList<MigrationFile> files = bundledMigrations(true);
    const QString checksum = bundleChecksum(files);
    const DbResult current =
        admin.exec(QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database"
                                  " where datname = $1"),
                   {QString::fromLatin1(kTemplateDatabase)});
    if (!current.ok())
        return current.error().message;
    if (current.rowCount() == 1 && current.scalar() == checksum)
        return {};

    const QString building = QString::fromLatin1(kTemplateDatabase) + QStringLiteral("_build");
    if (QString error = dropDatabase(admin, building); !error.isEmpty())
        return error;
    if (DbResult made = admin.exec(QStringLiteral("create database %1").arg(quoted(building)));
        !made.ok())
        return made.error().message;
    {
        DbConnection connection;
        if (DbError error = connection.open(cluster.connectParams(building)); error)
            return error.message;
        if (DbError error = applyMigrations(connection, files); error) {
            connection.close();
            dropDatabase(admin, building);
            return QStringLiteral("migrations failed: %1 %2 %3")
                .arg(error.sqlState, error.message, error.detail);
        }
    }
    if (QString error = dropDatabase(admin, QString::fromLatin1(kTemplateDatabase));
        !error.isEmpty())
        return error;
    const QStringList steps{
        QStringLiteral("alter database %1 rename to %2")
            .arg(quoted(building), quoted(QString::fromLatin1(kTemplateDatabase))),
        QStringLiteral("alter database %1 is_template true")
            .arg(quoted(QString::fromLatin1(kTemplateDatabase))),
        QStringLiteral("comment on database %1 is '%2'")
            .arg(quoted(QString::fromLatin1(kTemplateDatabase)), checksum)};
    for (const QString &step : steps) {
        if (DbResult done = admin.exec(step); !done.ok())
            return done.error().message;
    }
    return {};
}

QString setUp()
{
    Cluster cluster = brisq::test::testCluster();
    if (QString error = cluster.ensureCreated(); !error.isEmpty())
        return error;
    if (QString error = cluster.start(); !error.isEmpty())
        return error;
    DbConnection admin;
    if (DbError error = admin.open(cluster.connectParams()); error)
        return error.message;
    // Databases left by test processes of an earlier run that did not end cleanly.
    const DbResult leftovers =
        admin.exec(QStringLiteral("select datname from pg_database where starts_with(datname, $1)"),
                   {QString::fromLatin1(kTestDatabasePrefix)});
    if (!leftovers.ok())
        return leftovers.error().message;
    for (const auto &row : leftovers.rows()) {
        if (QString error = dropDatabase(admin, row.at(0).value_or(QString())); !error.isEmpty())
            return error;
    }
    return buildTemplate(cluster, admin);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString command = args.value(1);
    QString error;
    if (command == QLatin1String("setup"))
        error = setUp();
    else if (command == QLatin1String("cleanup"))
        error = brisq::test::testCluster().stop();
    else
        error = QStringLiteral("usage: brisq_test_cluster setup|cleanup");
    if (!error.isEmpty()) {
        QTextStream(stderr) << "brisq_test_cluster: " << error << "\n";
        return 1;
    }
    return 0;
}

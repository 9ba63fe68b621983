// The set-up and clean-up of the "backend_cluster" CTest fixture:
//   brisq_test_cluster setup    creates or recovers the run's cluster, starts it, drops the
//                               databases of earlier runs' tests, and (re)builds the migrated
//                               template when the compiled-in SQL changed;
//   brisq_test_cluster cleanup  stops the cluster.
#include "backend/cluster/Cluster.h"
#include "backend/cluster/Migrations.h"
#include "tests/support/TemplateDatabase.h"
#include "tests/support/TestCluster.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace brisq::server;
using brisq::test::dropDatabase;
using brisq::test::ensureTemplate;
using brisq::test::kTemplateDatabase;
using brisq::test::kTestDatabasePrefix;

namespace {

Expected<void, QString> setUp()
{
    Cluster cluster = brisq::test::testCluster();
    if (Expected<void, QString> created = cluster.ensureCreated(); !created.ok())
        return created;
    if (Expected<void, QString> started = cluster.start(); !started.ok())
        return started;
    DbConnection admin;
    if (Expected<void, DbError> opened = admin.open(cluster.connectParams()); !opened.ok())
        return opened.error().message;
    // Databases left by test processes of an earlier run that did not end cleanly.
    const DbResult leftovers =
        admin.exec(QStringLiteral("select datname from pg_database where starts_with(datname, $1)"),
                   {QString::fromLatin1(kTestDatabasePrefix)});
    if (!leftovers.ok())
        return leftovers.error().message;
    for (const auto &row : leftovers.rows()) {
        if (Expected<void, QString> dropped = dropDatabase(admin, row.at(0).value_or(QString()));
            !dropped.ok())
            return dropped;
    }
    const Expected<bool, QString> made = ensureTemplate(
        cluster, admin, QString::fromLatin1(kTemplateDatabase), bundledMigrations(true));
    if (!made.ok())
        return made.error();
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString command = args.value(1);
    Expected<void, QString> done = QStringLiteral("usage: brisq_test_cluster setup|cleanup");
    if (command == QLatin1String("setup"))
        done = setUp();
    else if (command == QLatin1String("cleanup"))
        done = brisq::test::testCluster().stop();
    if (!done.ok()) {
        QTextStream(stderr) << "brisq_test_cluster: " << done.error() << "\n";
        return 1;
    }
    return 0;
}

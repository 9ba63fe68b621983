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
    return ensureTemplate(cluster, admin, QString::fromLatin1(kTemplateDatabase),
                          bundledMigrations(true));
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

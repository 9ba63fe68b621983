/*
 * Exercises the life of a Cluster on a real server in a temporary folder. The ClusterLife fixture
 * creates and starts one cluster before each test and stops it afterwards. The tests restart it
 * and check that table data and migration records survive. They also start a second Cluster on the
 * same folder and check that it adopts the running server instead of launching another. Two
 * standalone tests check that creation refuses an over-long path, and that a cluster whose files
 * are still syncing in the background already serves.
 */
#include "backend/cluster/Cluster.h"
#include "backend/cluster/Migrations.h"
#include "tests/support/FailureText.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brisq::server;
using brisq::test::failureText;

namespace {

// A throw-away cluster in a temporary folder, stopped at the end whatever happens.
class ClusterLife : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to make its folder; a fatal assertion here ends SetUp, so the
        // test body is skipped instead of building a cluster on an empty path.
        ASSERT_TRUE(m_dir.isValid());
        m_cluster = std::make_unique<Cluster>(Cluster::Options{m_dir.path(), false});
        ASSERT_EQ(failureText(m_cluster->ensureCreated()), QString());
        ASSERT_EQ(failureText(m_cluster->start()), QString());
    }
    void TearDown() override
    {
        // SetUp may have failed before the cluster was built, so m_cluster can be null. The stop
        // result is discarded, because a test may already have stopped the server itself.
        if (m_cluster)
            static_cast<void>(m_cluster->stop());
    }
    // Opens a fresh connection on every call and folds each outcome into one string. The result is
    // the result's scalar, "NULL" when that is empty, or "error: " plus the message when opening
    // or running fails. Tests can then compare a single value.
    QString query(const QString &sql)
    {
        DbConnection db;
        if (const Expected<void, DbError> opened = db.open(m_cluster->connectParams());
            !opened.ok())
            return QStringLiteral("error: ") + opened.error().message;
        const DbResult result = db.exec(sql);
        return result.ok() ? result.scalar().value_or(QStringLiteral("NULL"))
                           : QStringLiteral("error: ") + result.error().message;
    }
    // Returns the first line of postmaster.pid in the data folder, which the tests treat as the
    // server's process id. The result is empty when the file cannot be opened.
    QString postmasterPid() const
    {
        QFile file(m_cluster->dataDir() + QStringLiteral("/postmaster.pid"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readLine()).trimmed()
                                              : QString();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Cluster> m_cluster;
};

} // namespace

TEST_F(ClusterLife, DataAndMigrationsSurviveARestart)
{
    DbConnection db;
    ASSERT_TRUE(db.open(m_cluster->connectParams()).ok());
    ASSERT_TRUE(applyMigrations(db, bundledMigrations()).ok());
    ASSERT_TRUE(db.exec(QStringLiteral("create table kept (v text)")).ok());
    ASSERT_TRUE(db.exec(QStringLiteral("insert into kept values ('still here')")).ok());
    db.close();

    // After the stop, query opens a new connection, and it must come back as an error string, so
    // the server really is unreachable.
    ASSERT_EQ(failureText(m_cluster->stop()), QString());
    EXPECT_FALSE(m_cluster->isRunning());
    EXPECT_TRUE(query(QStringLiteral("select 1")).startsWith(QStringLiteral("error")));
    ASSERT_EQ(failureText(m_cluster->ensureCreated()),
              QString()); // a created cluster is left as it is
    ASSERT_EQ(failureText(m_cluster->start()), QString());
    // This start launched the server itself after the earlier stop, so it must not count as
    // adopted.
    EXPECT_FALSE(m_cluster->wasAdopted());

    EXPECT_EQ(query(QStringLiteral("select v from kept")), QStringLiteral("still here"));
    ASSERT_TRUE(db.open(m_cluster->connectParams()).ok());
    QStringList applied;
    // No migration is applied the second time, which shows the records written before the restart
    // were kept on disk together with the table.
    ASSERT_TRUE(applyMigrations(db, bundledMigrations(), &applied).ok());
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(ClusterLife, AServerLeftRunningIsAdoptedNotDuplicated)
{
    // The pid of the server started in SetUp, kept to prove later that no second server replaced
    // it.
    const QString pid = postmasterPid();
    ASSERT_FALSE(pid.isEmpty());
    // A later run finds the server of a run that ended without stopping it.
    Cluster later({m_dir.path(), false});
    ASSERT_EQ(failureText(later.ensureCreated()), QString());
    ASSERT_EQ(failureText(later.start()), QString());
    // later finds the fixture's server already running, so it reports adopting it, and the pid
    // file still names the same process.
    EXPECT_TRUE(later.wasAdopted());
    EXPECT_EQ(postmasterPid(), pid);
    EXPECT_EQ(query(QStringLiteral("select 1")), QStringLiteral("1"));
    ASSERT_EQ(failureText(later.stop()), QString());
    // Both objects share one server, so stopping it through later also leaves the fixture's
    // Cluster not running; TearDown's stop then meets a stopped cluster.
    EXPECT_FALSE(m_cluster->isRunning());
}

TEST(Cluster, RefusesADataFolderTooDeepForASocket)
{
    // "/tmp/" plus 120 characters gives a data path longer than ensureCreated accepts; the refusal
    // must say "too long" and leave nothing created.
    Cluster cluster({QStringLiteral("/tmp/") + QString(120, QLatin1Char('d')), false});
    EXPECT_TRUE(failureText(cluster.ensureCreated()).contains(QStringLiteral("too long")));
    EXPECT_FALSE(cluster.isCreated());
}

TEST(Cluster, ANewClusterWrittenToTheDiskMeanwhileServesAndIsFinishedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Cluster cluster({.root = dir.path(), .durable = true, .stopsWithThisProcess = true});
    // InBackground lets ensureCreated return before the new files reach the disk; finishCreation
    // is what waits for that.
    ASSERT_EQ(failureText(cluster.ensureCreated(Cluster::Sync::InBackground)), QString());
    // The server starts and answers while the new files are written to the disk.
    ASSERT_EQ(failureText(cluster.start()), QString());
    DbConnection db;
    ASSERT_TRUE(db.open(cluster.connectParams()).ok());
    EXPECT_TRUE(db.exec(QStringLiteral("create table made_meanwhile (v int)")).ok());
    // The first call waits for the background write. The second has nothing left to wait for and
    // must still succeed.
    EXPECT_EQ(failureText(cluster.finishCreation()), QString());
    EXPECT_EQ(failureText(cluster.finishCreation()), QString()) << "nothing left to wait for";
    db.close();
    ASSERT_EQ(failureText(cluster.stop()), QString());
    EXPECT_TRUE(cluster.isCreated());
}

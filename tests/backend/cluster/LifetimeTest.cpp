// The gateway program and its database server end together; a gateway started by the
// programs' launcher stops once no program holds a lease on it, one started by hand does not.
#include "tests/backend/cluster/OwnClusterGateway.h"
#include "tests/support/ProcessTable.h"
#include "tests/support/WaitUntil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace brisq::test;

namespace {

using GatewayLifetime = OwnClusterGateway;

// A flock as the launcher's instances take theirs.
class HeldLock {
public:
    HeldLock(const QString &path, int operation)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::flock(m_fd, operation | LOCK_NB), 0);
    }
    ~HeldLock() { release(); }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

TEST_F(GatewayLifetime, AKilledGatewayTakesItsDatabaseServerWithIt)
{
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(startGateway().isValid()) << m_gateway.readAllStandardError().toStdString();
    ASSERT_GT(serverPid(), 0);
    ASSERT_FALSE(processesWorkingIn(serverDataDir()).isEmpty());

    ASSERT_EQ(::kill(pid_t(m_gateway.processId()), SIGKILL), 0);
    ASSERT_TRUE(m_gateway.waitForFinished(10000));

    EXPECT_TRUE(waitUntil([&] { return processesWorkingIn(serverDataDir()).isEmpty(); }, 30000))
        << "database processes left: " << processesWorkingIn(serverDataDir()).size();
    // Shut down in order (a fast shutdown), not merely gone.
    EXPECT_FALSE(QFile::exists(serverDataDir() + QStringLiteral("/postmaster.pid")));
}

TEST_F(GatewayLifetime, StopsOnceNoProgramHoldsALeaseAndNoneIsJoining)
{
    ASSERT_TRUE(m_dir.isValid());
    const QString leases = m_dir.filePath(QStringLiteral("leases.lock"));
    const QString joining = m_dir.filePath(QStringLiteral("launcher.lock"));
    HeldLock lease(leases, LOCK_SH);
    const QUrl gateway =
        startGateway({QStringLiteral("--lease-file"), leases, QStringLiteral("--join-lock"),
                      joining, QStringLiteral("--unused-grace-ms"), QStringLiteral("300")});
    ASSERT_TRUE(gateway.isValid()) << m_gateway.readAllStandardError().toStdString();

    // Many grace periods pass while a program holds its lease, then while one is joining.
    EXPECT_FALSE(m_gateway.waitForFinished(3000)) << "stopped under a lease";
    EXPECT_EQ(readStatus(gateway), 200);
    lease.release();
    HeldLock join(joining, LOCK_EX);
    EXPECT_FALSE(m_gateway.waitForFinished(3000)) << "stopped while a program was joining";
    EXPECT_EQ(readStatus(gateway), 200);
    join.release();

    ASSERT_TRUE(m_gateway.waitForFinished(30000)) << "still running without users";
    EXPECT_EQ(m_gateway.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_gateway.exitCode(), 0) << m_gateway.readAllStandardError().toStdString();
    EXPECT_TRUE(processesWorkingIn(serverDataDir()).isEmpty());
}

TEST_F(GatewayLifetime, AGatewayStartedByHandIsNotStoppedForWantOfLeases)
{
    ASSERT_TRUE(m_dir.isValid());
    // Lock files left by the programs, held by nobody.
    for (const char *name : {"leases.lock", "launcher.lock"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QUrl gateway = startGateway();
    ASSERT_TRUE(gateway.isValid()) << m_gateway.readAllStandardError().toStdString();

    // Longer than the grace period the launcher's backends get.
    EXPECT_FALSE(m_gateway.waitForFinished(8000));
    EXPECT_EQ(readStatus(gateway), 200);

    ::kill(pid_t(m_gateway.processId()), SIGTERM);
    ASSERT_TRUE(m_gateway.waitForFinished(60000));
    EXPECT_EQ(m_gateway.exitCode(), 0);
    EXPECT_TRUE(processesWorkingIn(serverDataDir()).isEmpty());
}

} // namespace

// The gateway program owning its cluster starts the database server again when it dies, and
// answers again afterwards.
#include "tests/backend/cluster/OwnClusterGateway.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace brisq;
using namespace brisq::test;

namespace {

using Supervision = OwnClusterGateway;

TEST_F(Supervision, AKilledDatabaseServerIsStartedAgainAndTheGatewayAnswersAgain)
{
    ASSERT_TRUE(m_dir.isValid());
    const QUrl gateway = startGateway();
    ASSERT_TRUE(gateway.isValid()) << m_gateway.readAllStandardError().toStdString();
    ASSERT_EQ(readStatus(gateway), 200);

    // The pid before the kill, so the wait below can recognise a restarted server by a different
    // pid.
    const qint64 killed = serverPid();
    ASSERT_GT(killed, 0);
    ASSERT_EQ(::kill(pid_t(killed), SIGKILL), 0);

    QByteArray log;
    // Standard error is collected on every poll, so the log keeps both supervisor messages. The
    // wait ends only when the pid has changed and a read answers 200 again.
    EXPECT_TRUE(waitUntil(
        [&] {
            log += m_gateway.readAllStandardError();
            return serverPid() != killed && readStatus(gateway) == 200;
        },
        60000))
        << log.toStdString();
    log += m_gateway.readAllStandardError();
    EXPECT_TRUE(log.contains("the database server stopped unexpectedly")) << log.toStdString();
    EXPECT_TRUE(log.contains("the database server runs again")) << log.toStdString();

    ::kill(pid_t(m_gateway.processId()), SIGTERM);
    // After SIGTERM the gateway must end within a minute with exit code 0.
    ASSERT_TRUE(m_gateway.waitForFinished(60000));
    EXPECT_EQ(m_gateway.exitCode(), 0);
}

} // namespace

// The gateway program owning its cluster starts the database server again when it dies, and
// answers again afterwards.
#include "backend/cluster/Cluster.h"
#include "tests/support/HttpCall.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace brisq;
using namespace brisq::test;

namespace {

class Supervision : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (m_gateway.state() != QProcess::NotRunning) {
            m_gateway.kill();
            m_gateway.waitForFinished(10000);
        }
        static_cast<void>(server::Cluster(server::Cluster::Options{m_dir.path(), false}).stop());
    }

    // Starts the program on its own cluster in the folder; returns its address.
    QUrl startGateway()
    {
        m_gateway.start(QStringLiteral(BRISQ_GATEWAY_PROGRAM),
                        {QStringLiteral("--data"), m_dir.path()});
        // A new cluster is created and migrated first.
        waitUntil([&] { return m_gateway.canReadLine() ||
                               m_gateway.state() == QProcess::NotRunning; },
                  90000);
        const QJsonObject ready = QJsonDocument::fromJson(m_gateway.readLine()).object();
        m_anonKey = ready.value(QLatin1String("anon_key")).toString().toUtf8();
        return QUrl(ready.value(QLatin1String("url")).toString());
    }

    int readStatus(const QUrl &gateway)
    {
        return httpCall("GET",
                        QUrl(gateway.toString() + QStringLiteral("/rest/v1/geo_regions?select=id&limit=1")),
                        {{"apikey", m_anonKey}})
            .status;
    }

    qint64 serverPid() const
    {
        QFile file(server::Cluster(server::Cluster::Options{m_dir.path(), false}).dataDir() +
                   QStringLiteral("/postmaster.pid"));
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    }

    QTemporaryDir m_dir;
    QProcess m_gateway;
    QByteArray m_anonKey;
};

TEST_F(Supervision, AKilledDatabaseServerIsStartedAgainAndTheGatewayAnswersAgain)
{
    ASSERT_TRUE(m_dir.isValid());
    const QUrl gateway = startGateway();
    ASSERT_TRUE(gateway.isValid()) << m_gateway.readAllStandardError().toStdString();
    ASSERT_EQ(readStatus(gateway), 200);

    const qint64 killed = serverPid();
    ASSERT_GT(killed, 0);
    ASSERT_EQ(::kill(pid_t(killed), SIGKILL), 0);

    QByteArray log;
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
    ASSERT_TRUE(m_gateway.waitForFinished(60000));
    EXPECT_EQ(m_gateway.exitCode(), 0);
}

} // namespace

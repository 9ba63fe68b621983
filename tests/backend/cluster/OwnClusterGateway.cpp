/*
 * Runs the gateway program as a child process on the fixture's temporary folder. It reads the
 * program's one-line JSON ready report to get its address and anonymous key. Tests can then probe
 * the gateway with an HTTP read and read the server's pid file. TearDown kills the process if it
 * still runs, then stops the cluster through a separate Cluster built on the same folder.
 */
#include "tests/backend/cluster/OwnClusterGateway.h"

#include "backend/cluster/Cluster.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::test {

namespace {

server::Cluster clusterOf(const QString &dir)
{
    return server::Cluster(server::Cluster::Options{dir, false});
}

} // namespace

void OwnClusterGateway::TearDown()
{
    if (m_gateway.state() != QProcess::NotRunning) {
        m_gateway.kill();
        m_gateway.waitForFinished(10000);
    }
    // A killed gateway can leave its server running, so a Cluster on the same folder is made only
    // to stop it; a failed stop is ignored.
    static_cast<void>(clusterOf(m_dir.path()).stop());
}

QUrl OwnClusterGateway::startGateway(const QStringList &extraArguments)
{
    m_gateway.start(GatewayProcess::gatewayProgram(),
                    QStringList{QStringLiteral("--data"), m_dir.path()} + extraArguments);
    // A new cluster is created and migrated first.
    waitUntil([&] { return m_gateway.canReadLine() || m_gateway.state() == QProcess::NotRunning; },
              90000);
    // The first output line is taken as the ready report. If the program ended first, nothing is
    // read, the JSON object is empty and the returned URL is invalid.
    const QJsonObject ready = QJsonDocument::fromJson(m_gateway.readLine()).object();
    m_anonKey = ready.value(QLatin1String("anon_key")).toString().toUtf8();
    return QUrl(ready.value(QLatin1String("url")).toString());
}

int OwnClusterGateway::readStatus(const QUrl &gateway)
{
    return httpCall(
               "GET",
               QUrl(gateway.toString() + QStringLiteral("/rest/v1/geo_regions?select=id&limit=1")),
               {{"apikey", m_anonKey}})
        .status;
}

qint64 OwnClusterGateway::serverPid() const
{
    QFile file(serverDataDir() + QStringLiteral("/postmaster.pid"));
    // Reads the first line of the pid file as a number; if the file cannot be opened the result is
    // 0.
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
}

QString OwnClusterGateway::serverDataDir() const
{
    return clusterOf(m_dir.path()).dataDir();
}

} // namespace brisq::test

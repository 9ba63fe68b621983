/*
 * Runs a gateway program as a child process over a temporary folder and reads the one-line JSON
 * ready message it prints for the URL and anonymous key. Benchmarks can then reach its database,
 * read its key file and sample its memory from /proc. start() must come first, since the memory
 * readings use the running process's id. allowConnections() and the allocator comparison both stop
 * the process and launch it again, and each launch reads the URL and key afresh.
 */
#include "bench/support/BenchBackend.h"

#include "backend/cluster/Cluster.h"
#include "backend/cluster/PgProgram.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <stdexcept>

namespace brisq::bench {

namespace {
// The first start creates the database cluster: give it time.
constexpr int kReadyTimeoutMs = 120000;
} // namespace

BenchBackend::~BenchBackend()
{
    // terminate() does nothing when the program never started (no signal to pid 0).
    m_process.terminate();
    m_process.waitForFinished(60000);
}

void BenchBackend::start()
{
    // Every later path, the key file, the socket and the data, lies under this folder, so without
    // it nothing can start.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    launch();
    // The first launch creates the cluster. It is then stopped, the server is started again
    // through pg_ctl from this process's environment, and the second launch runs over that server.
    if (qEnvironmentVariable("BRISQ_BENCH_SERVER_ALLOCATOR") == QLatin1String("glibc")) {
        restartClusterWithOwnEnvironment();
        launch();
        std::printf("database server: the C library's own allocator settings\n");
    }
}

void BenchBackend::stop()
{
    m_process.terminate();
    if (!m_process.waitForFinished(60000))
        throw std::runtime_error("the gateway did not stop");
}

void BenchBackend::allowConnections(int connections)
{
    {
        // The connection lives only in this block, so it is closed before the gateway stops.
        server::DbConnection db;
        openDatabase(db);
        // ALTER SYSTEM keeps the value in the server's data folder, and max_connections only takes
        // effect when the server restarts, hence the stop() and launch() that follow.
        const server::DbResult set = db.exec(
            QStringLiteral("alter system set max_connections = %1").arg(connections));
        if (!set.ok())
            throw std::runtime_error(set.error().message.toStdString());
    }
    stop();
    launch();
}

void BenchBackend::restartClusterWithOwnEnvironment()
{
    stop();
    const server::Cluster cluster({m_dir.path()});
    const QString dataDir = cluster.dataDir();
    // -w waits until the server accepts connections, -s keeps pg_ctl quiet, and -l sends the
    // server's log to server.log in the data directory.
    const server::PgProgram::Outcome started = server::PgProgram::run(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("start"), QStringLiteral("-D"), dataDir, QStringLiteral("-l"),
         dataDir + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-s")});
    if (!started.ok())
        throw std::runtime_error("cannot start the database server: " +
                                 started.output.toStdString());
}

void BenchBackend::launch()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The load clients stand for many machines but all come from 127.0.0.1, and realtime
    // receivers may share one token: the per-address and per-token shares are lifted to the
    // whole.
    m_process.start(qEnvironmentVariable("BRISQ_BENCH_GATEWAY",
                                         QStringLiteral(BRISQ_GATEWAY_PROGRAM)),
                    {QStringLiteral("--data"), m_dir.path(),
                     QStringLiteral("--max-connections-per-address"), QStringLiteral("1000"),
                     QStringLiteral("--max-websockets-per-address"), QStringLiteral("1000"),
                     QStringLiteral("--max-websockets-per-token"), QStringLiteral("1000")});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("cannot start the gateway");
    // A read may bring only part of a line, so wait until a whole one is there; each wait may take
    // up to two minutes.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kReadyTimeoutMs))
            throw std::runtime_error("the gateway did not get ready");
    }
    // A first line that is not a JSON object gives an empty object, so the check below throws.
    const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
    m_url = QUrl(ready.value(QLatin1String("url")).toString());
    m_anonKey = ready.value(QLatin1String("anon_key")).toString();
    if (!m_url.isValid() || m_anonKey.isEmpty())
        throw std::runtime_error("the gateway's ready line has no url or key");
}

QByteArray BenchBackend::jwtSecret() const
{
    QFile keys(m_dir.path() + QStringLiteral("/keys.json"));
    if (!keys.open(QIODevice::ReadOnly))
        throw std::runtime_error("no key file");
    const QByteArray secret = QJsonDocument::fromJson(keys.readAll())
                                  .object()
                                  .value(QLatin1String("jwt_secret"))
                                  .toString()
                                  .toUtf8();
    if (secret.isEmpty())
        throw std::runtime_error("no signing secret in the key file");
    return secret;
}

void BenchBackend::openDatabase(server::DbConnection &db) const
{
    server::DbConnectParams params;
    params.host = m_dir.path() + QStringLiteral("/socket");
    params.dbname = QStringLiteral("brisqueval");
    params.user = QStringLiteral("postgres");
    if (const server::Expected<void, server::DbError> opened = db.open(params); !opened.ok())
        throw std::runtime_error(opened.error().message.toStdString());
}

namespace {

// A "Name:   N kB" line of /proc/<pid>/status, in bytes (0 when absent).
qint64 statusBytes(qint64 pid, const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

qint64 BenchBackend::residentBytes() const
{
    return statusBytes(m_process.processId(), "VmRSS");
}

qint64 BenchBackend::peakResidentBytes() const
{
    return statusBytes(m_process.processId(), "VmHWM");
}

bool BenchBackend::resetPeakResident() const
{
    QFile clearRefs(QStringLiteral("/proc/%1/clear_refs").arg(m_process.processId()));
    // Writing 5 to clear_refs makes the kernel reset the peak resident size (VmHWM) to the current
    // one; success means the one byte was written.
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace brisq::bench

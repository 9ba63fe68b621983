#include "backend/cluster/Cluster.h"

#include "backend/cluster/ChildServer.h"
#include "backend/cluster/PgProgram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace brisq::server {

namespace {

// sun_path holds 108 bytes on Linux, including the terminating zero.
constexpr int kMaxSocketPath = 107;

Expected<void, QString> writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return QStringLiteral("cannot write %1").arg(path);
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("cannot restrict %1").arg(path);
    return PgProgram::giveToServer(path);
}

// A value of postgresql.conf in single quotes.
QByteArray confText(const QString &value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return "'" + escaped.toUtf8() + "'";
}

Expected<void, QString> makePrivateDir(const QString &path)
{
    if (!QDir().mkpath(path))
        return QStringLiteral("cannot create %1").arg(path);
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("cannot restrict %1").arg(path);
    return PgProgram::giveToServer(path);
}

// True when every folder above `path` lets others (the server user) pass through.
bool othersCanReach(const QString &path)
{
    QDir dir(path);
    while (dir.cdUp()) {
        const QFileInfo info(dir.absolutePath());
        if (info.exists() && !info.permission(QFile::ExeOther))
            return false;
        if (dir.isRoot())
            break;
    }
    return true;
}

const char *const kFallbackBase = "/var/lib/brisqueval";

// Writes everything of the file system holding `path` to the disk (what PostgreSQL's own
// "syncfs" sync method does), so a power cut cannot take back what was written before.
Expected<void, QString> syncFileSystem(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::syncfs(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return QStringLiteral("cannot write %1 to the disk: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    return {};
}

// How long a server may take to start (crash recovery included) or stop.
constexpr int kServerWaitSeconds = 60;

// The lines of postmaster.pid that tell its process and state.
constexpr int kPidFilePidLine = 0;
constexpr int kPidFileStatusLine = 7;

} // namespace

Cluster::Cluster(Options options)
    : m_options(std::move(options))
{
    m_options.root = QDir::cleanPath(QDir(m_options.root).absolutePath());
    m_serverBase = m_options.root;
    if (PgProgram::runsAsOtherUser() && !othersCanReach(m_options.root)) {
        const QByteArray key =
            QCryptographicHash::hash(m_options.root.toUtf8(), QCryptographicHash::Sha256).toHex();
        m_serverBase = QString::fromLatin1(kFallbackBase) + QLatin1Char('/') +
                       QString::fromLatin1(key.left(24));
    }
}

Cluster::~Cluster() = default;
Cluster::Cluster(Cluster &&) noexcept = default;
Cluster &Cluster::operator=(Cluster &&) noexcept = default;

QString Cluster::dataDir() const
{
    return m_serverBase + QStringLiteral("/pg");
}

QString Cluster::socketDir() const
{
    return m_serverBase + QStringLiteral("/socket");
}

DbConnectParams Cluster::connectParams(const QString &dbname) const
{
    DbConnectParams params;
    params.host = socketDir();
    params.port = kPort;
    params.dbname = dbname;
    params.user = QString::fromLatin1(kSuperuser);
    return params;
}

bool Cluster::isCreated() const
{
    return QFileInfo::exists(dataDir() + QStringLiteral("/PG_VERSION"));
}

Expected<void, QString> Cluster::ensureCreated(Sync sync)
{
    // The data folder itself may be new even when the server's folders live elsewhere.
    if (isCreated()) {
        if (!QDir().mkpath(root()))
            return QStringLiteral("cannot create %1").arg(root());
        return {};
    }
    const QString socketFile = socketDir() + QStringLiteral("/.s.PGSQL.%1").arg(kPort);
    if (socketFile.toLocal8Bit().size() > kMaxSocketPath)
        return QStringLiteral("the data folder path is too long for a unix socket: %1").arg(root());
    if (root().contains(QLatin1Char(',')) || root().contains(QLatin1Char('\n')))
        return QStringLiteral("the data folder path may not contain a comma or a line break");
    if (!QDir().mkpath(root()))
        return QStringLiteral("cannot create %1").arg(root());
    // As root, the server user must be able to pass through the data folder to reach its own
    // sub-folders; the secrets beside them are owner-only files.
    const QFile::Permissions rootPermissions =
        PgProgram::runsAsOtherUser() ? (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ExeGroup | QFile::ExeOther)
                                     : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QFile::setPermissions(root(), rootPermissions))
        return QStringLiteral("cannot set the permissions of %1").arg(root());
    if (m_serverBase != root()) {
        // Only root writes here; the server user passes through to its own folders.
        const QFile::Permissions passThrough = QFile::ReadOwner | QFile::WriteOwner |
                                               QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if (!QDir().mkpath(m_serverBase) ||
            !QFile::setPermissions(QString::fromLatin1(kFallbackBase), passThrough) ||
            !QFile::setPermissions(m_serverBase, passThrough))
            return QStringLiteral("cannot create %1").arg(m_serverBase);
    }

    QDir(dataDir()).removeRecursively();
    if (Expected<void, QString> made = makePrivateDir(dataDir()); !made.ok())
        return made;
    QStringList initArguments{
        QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), QString::fromLatin1(kSuperuser),
        QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
        QStringLiteral("--auth-local=peer"), QStringLiteral("--auth-host=reject"),
        QStringLiteral("--no-instructions"),
        // WAL in 1 MB files rather than 16 MB: initdb writes out a whole first file of zeros,
        // which was a fifth of its time; a salon's trickle of writes never needs big ones.
        QStringLiteral("--wal-segsize=1"),
        // initdb syncs its ~1,000 files one by one; one syncfs below
        // makes them as durable at a fraction of the cost.
        QStringLiteral("--no-sync")};
    Expected<void, QString> made = initialiseDataDir(initArguments);
    if (made.ok() && m_options.durable) {
        if (sync == Sync::InBackground) {
            m_pendingSync = std::async(std::launch::async, [path = dataDir()] {
                const Expected<void, QString> synced = syncFileSystem(path);
                return synced.ok() ? QString() : synced.error();
            });
            return made;
        }
        made = syncFileSystem(dataDir());
    }
    if (!made.ok())
        QDir(dataDir()).removeRecursively();
    return made;
}

Expected<void, QString> Cluster::finishCreation()
{
    if (!m_pendingSync.valid())
        return {};
    const QString failure = m_pendingSync.get();
    if (failure.isEmpty())
        return {};
    static_cast<void>(stop()); // the failure to report is the write's
    QDir(dataDir()).removeRecursively();
    return failure;
}

Expected<void, QString> Cluster::initialiseDataDir(const QStringList &initArguments)
{
    const PgProgram::Outcome init = PgProgram::run(QStringLiteral("initdb"), initArguments);
    if (!init.ok())
        return QStringLiteral("initdb failed: %1").arg(init.output);
    // Only peer connections over the socket, and only our OS user (and the server's own, for
    // its tools) may act as the superuser.
    const QByteArray hba = "# Written by brisqueval: socket only, our OS user only.\n"
                           "local all all peer map=brisqueval\n";
    QByteArray ident = "brisqueval " + PgProgram::ownUser().toUtf8() + " " + kSuperuser + "\n";
    if (PgProgram::serverUser() != PgProgram::ownUser())
        ident += "brisqueval " + PgProgram::serverUser().toUtf8() + " " + kSuperuser + "\n";
    if (Expected<void, QString> written =
            writeFile(dataDir() + QStringLiteral("/pg_hba.conf"), hba);
        !written.ok())
        return written;
    if (Expected<void, QString> written =
            writeFile(dataDir() + QStringLiteral("/pg_ident.conf"), ident);
        !written.ok())
        return written;
    QFile conf(dataDir() + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append) ||
        conf.write("\ninclude_if_exists = 'brisqueval.conf'\n") < 0)
        return QStringLiteral("cannot extend postgresql.conf");
    return {};
}

Expected<void, QString> Cluster::writeSettings()
{
    QByteArray conf = "# Written by brisqueval at every start.\n"
                      "listen_addresses = ''\n"
                      "unix_socket_directories = " +
                      confText(socketDir()) +
                      "\n"
                      "unix_socket_permissions = 0700\n"
                      "port = " +
                      QByteArray::number(kPort) +
                      "\n"
                      "max_connections = 200\n"
                      "shared_buffers = 32MB\n"
                      "timezone = 'UTC'\n"
                      "log_timezone = 'UTC'\n"
                      "log_min_messages = warning\n"
                      "log_min_error_statement = panic\n"
                      // A salon's reads are small, but the planner's estimates for those that
                      // call functions per row pass the compiling threshold, and compiling
                      // costs more than it saves (20-35 ms of a 60 ms read of 10,000 balances).
                      "jit = off\n";
    if (!m_options.durable)
        conf += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
    return writeFile(dataDir() + QStringLiteral("/brisqueval.conf"), conf);
}

Expected<void, QString> Cluster::prepareSocketDir()
{
    return makePrivateDir(socketDir());
}

bool Cluster::isRunning() const
{
    if (!QFileInfo::exists(dataDir() + QStringLiteral("/postmaster.pid")))
        return false;
    return PgProgram::run(QStringLiteral("pg_ctl"),
                          {QStringLiteral("status"), QStringLiteral("-D"), dataDir()})
        .ok();
}

bool Cluster::serverProcessAlive() const
{
    QFile pidFile(dataDir() + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const qint64 pid = pidFile.readLine().trimmed().toLongLong();
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM))
        return false;
    // A dead server nobody reaped is a zombie: gone all the same.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 || line.mid(nameEnd + 2, 1) != "Z";
}

Expected<void, QString> Cluster::start()
{
    m_adopted = false;
    if (!isCreated())
        return QStringLiteral("no cluster in %1").arg(dataDir());
    // A tied server that died is this process's zombie until collected: pg_ctl would take it
    // for a live one.
    if (m_child)
        m_child->reap();
    if (isRunning()) {
        m_adopted = true;
        return {};
    }
    if (Expected<void, QString> written = writeSettings(); !written.ok())
        return written;
    if (Expected<void, QString> prepared = prepareSocketDir(); !prepared.ok())
        return prepared;
    return m_options.stopsWithThisProcess ? startTied() : startDetached();
}

QString Cluster::startFailure(const QString &why) const
{
    QFile logFile(dataDir() + QStringLiteral("/server.log"));
    QString tail;
    if (logFile.open(QIODevice::ReadOnly)) {
        const QByteArray all = logFile.readAll();
        tail = QString::fromUtf8(all.right(2000));
    }
    return QStringLiteral("the database server did not start: %1\n%2").arg(why, tail);
}

Expected<void, QString> Cluster::startDetached()
{
    const PgProgram::Outcome started = PgProgram::run(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("start"), QStringLiteral("-D"), dataDir(), QStringLiteral("-l"),
         dataDir() + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-t"),
         QString::number(kServerWaitSeconds), QStringLiteral("-s")},
        kServerWaitSeconds * 2000, PgProgram::serverEnvironment());
    if (started.ok())
        return {};
    return startFailure(started.output);
}

// Waits as pg_ctl does: ready once postmaster.pid names our process and says "ready".
Expected<void, QString> Cluster::startTied()
{
    if (!m_child)
        m_child = std::make_unique<ChildServer>();
    const Expected<qint64, QString> spawned =
        m_child->spawn(dataDir(), dataDir() + QStringLiteral("/server.log"));
    if (!spawned.ok())
        return spawned.error();
    const QByteArray pid = QByteArray::number(spawned.value());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kServerWaitSeconds);
    for (;;) {
        if (m_child->reap())
            return startFailure(QStringLiteral("the server exited"));
        QFile pidFile(dataDir() + QStringLiteral("/postmaster.pid"));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = pidFile.readAll().split('\n');
            if (lines.size() > kPidFileStatusLine && lines.at(kPidFilePidLine).trimmed() == pid &&
                lines.at(kPidFileStatusLine).trimmed() == "ready")
                return {};
        }
        if (std::chrono::steady_clock::now() >= until) {
            ::kill(pid_t(spawned.value()), SIGQUIT);
            if (!m_child->reap(std::chrono::seconds(5))) {
                ::kill(pid_t(spawned.value()), SIGKILL);
                m_child->reap(std::chrono::seconds(5));
            }
            return startFailure(QStringLiteral("not ready after %1 s").arg(kServerWaitSeconds));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Expected<void, QString> Cluster::stop()
{
    m_adopted = false;
    if (m_child)
        m_child->reap();
    if (!isRunning())
        return {};
    const PgProgram::Outcome stopped = PgProgram::run(
        QStringLiteral("pg_ctl"),
        {QStringLiteral("stop"), QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
         QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"),
         QString::number(kServerWaitSeconds), QStringLiteral("-s")});
    if (!stopped.ok())
        return QStringLiteral("the database server did not stop: %1").arg(stopped.output);
    // pg_ctl returns once the pid file is gone; the process itself ends right after.
    if (m_child && !m_child->reap(std::chrono::seconds(kServerWaitSeconds)))
        return QStringLiteral("the database server did not exit after it stopped");
    return {};
}

} // namespace brisq::server

#include "platform/local_backend/LocalBackendLauncher.h"

#include "platform/local_backend/BackendLocation.h"
#include "platform/local_backend/BackendProcess.h"
#include "platform/local_backend/HealthProbe.h"
#include "platform/local_backend/LocalBackendError.h"
#include "platform/local_backend/ReadyLine.h"
#include "platform/local_backend/StateFile.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <optional>

namespace brisq::platform {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kJoiningLock[] = "launcher.lock";
constexpr char kLeases[] = "leases.lock";
constexpr char kStateFile[] = "launcher.json";
constexpr char kOutput[] = "backend.out";
constexpr char kLog[] = "backend.log";

constexpr milliseconds kPollEvery{50};
// The ready line is looked for more often: every start waits on it, half a period on average.
constexpr milliseconds kReadyPollEvery{10};
constexpr milliseconds kProbeLimit{3000};
// A backend that never became ready has no users: it gets a short grace only.
constexpr milliseconds kUnreadyGrace{2000};
// A leaving instance waits this long beyond the grace period for the joining lock: enough
// for another instance to finish leaving; an instance still joining keeps the backend anyway.
constexpr milliseconds kLeaveWait{3000};
constexpr qint64 kMaxOutputBytes = 64 * 1024;

milliseconds remaining(Deadline deadline)
{
    return std::max(milliseconds(0),
                    std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

LocalBackendError launcherGone()
{
    return LocalBackendError(QStringLiteral("The program stopped starting the local backend"));
}

QString pathIn(const QString &dataDir, const char *name)
{
    return dataDir + QLatin1Char('/') + QLatin1String(name);
}

QByteArray readOutput(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kMaxOutputBytes);
}

// Under the joining lock, before this instance takes a lease: whether another one holds one.
bool usedByOthers(const QString &dataDir)
{
    return !FileLock::tryLock(pathIn(dataDir, kLeases), FileLock::Mode::Exclusive).isHeld();
}

// Under the joining lock, once this instance's lease is given back: the backend to stop when
// nobody holds a lease any more (its record is removed then), else 0.
qint64 backendLeftUnused(const QString &dataDir)
{
    const FileLock everyone =
        FileLock::tryLock(pathIn(dataDir, kLeases), FileLock::Mode::Exclusive);
    if (!everyone.isHeld())
        return 0;
    const QString statePath = pathIn(dataDir, kStateFile);
    const std::optional<BackendState> state = readBackendState(statePath);
    removeBackendState(statePath);
    return state && isBackendOf(state->pid, dataDir) ? state->pid : 0;
}

// The data folder as an absolute, resolved path (created owner-only when missing): every
// instance must name it identically, since the backend is recognised by its `--data`.
QString prepareDataDir(const QString &wanted)
{
    const QString absolute = QFileInfo(wanted).absoluteFilePath();
    if (!QFileInfo::exists(absolute)) {
        if (!QDir().mkpath(absolute))
            throw LocalBackendError(
                QStringLiteral("Cannot create the local backend's data folder %1").arg(absolute));
        QFile::setPermissions(absolute, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    }
    const QFileInfo info(absolute);
    if (!info.isDir() || !info.isWritable())
        throw LocalBackendError(
            QStringLiteral("The local backend's data folder %1 is not a writable folder")
                .arg(absolute));
    return info.canonicalFilePath();
}

QString resolveProgram(const QString &given)
{
    if (!given.isEmpty()) {
        const QFileInfo info(given);
        if (!info.isFile() || !info.isExecutable())
            throw LocalBackendError(
                QStringLiteral("The local backend program %1 does not exist or cannot be run")
                    .arg(given));
        return info.absoluteFilePath();
    }
    QStringList lookedAt;
    const QString found = findBackendProgram(&lookedAt);
    if (found.isEmpty())
        throw LocalBackendError(QStringLiteral("The local backend program was not found (looked "
                                               "for %1; BRISQ_BACKEND_PROGRAM names another)")
                                    .arg(lookedAt.join(QStringLiteral(", "))));
    return found;
}

} // namespace

LocalBackendLauncher::LocalBackendLauncher(LocalBackendOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_dataDir(m_options.dataDir.isEmpty() ? defaultBackendDataDir() : m_options.dataDir)
{
}

LocalBackendLauncher::~LocalBackendLauncher()
{
    stopBlocking();
}

QString LocalBackendLauncher::file(const char *name) const
{
    return pathIn(m_dataDir, name);
}

QCoro::Task<backend::ProjectConfig> LocalBackendLauncher::start(milliseconds limit)
{
    if (m_lease.isHeld())
        co_return m_project;
    if (m_starting)
        throw LocalBackendError(QStringLiteral("The local backend is already being started"));
    const Deadline deadline = Clock::now() + limit;
    const QString program = resolveProgram(m_options.program);
    m_dataDir = prepareDataDir(m_dataDir);
    m_starting = true;
    QPointer<LocalBackendLauncher> self(this);
    std::optional<LocalBackendError> failure;
    backend::ProjectConfig project;
    try {
        project = co_await join(program, deadline);
    } catch (const LocalBackendError &error) {
        failure = error;
    }
    if (self)
        m_starting = false;
    if (failure)
        throw *failure;
    co_return project;
}

QCoro::Task<backend::ProjectConfig> LocalBackendLauncher::join(QString program, Deadline deadline)
{
    QPointer<LocalBackendLauncher> self(this);
    const QString dataDir = m_dataDir;
    const milliseconds grace = m_options.stopGrace;
    // Held until this frame ends: no other instance joins or leaves meanwhile.
    const FileLock joining =
        co_await acquireLock(pathIn(dataDir, kJoiningLock), FileLock::Mode::Exclusive, deadline);
    if (!self)
        throw launcherGone();
    if (!joining.isHeld())
        throw LocalBackendError(QStringLiteral(
            "Another instance of the program kept the local backend busy past the time limit"));

    const QString statePath = pathIn(dataDir, kStateFile);
    if (const std::optional<BackendState> state = readBackendState(statePath);
        state && isBackendOf(state->pid, dataDir)) {
        for (;;) {
            const bool answers =
                co_await backendAnswers(state->project, std::min(remaining(deadline), kProbeLimit));
            if (!self)
                throw launcherGone();
            if (answers) {
                m_lease = FileLock::tryLock(pathIn(dataDir, kLeases), FileLock::Mode::Shared);
                if (!m_lease.isHeld())
                    throw LocalBackendError(
                        QStringLiteral("Cannot take a lease on the local backend"));
                m_project = state->project;
                m_pid = state->pid;
                m_startedBackend = false;
                co_return m_project;
            }
            // Another instance using it may only be slow: never stop it under that one.
            if (!usedByOthers(dataDir))
                break;
            if (Clock::now() >= deadline)
                throw LocalBackendError(
                    QStringLiteral("The local backend, in use by another instance of the "
                                   "program, does not answer"));
            co_await QCoro::sleepFor(kPollEvery);
            if (!self)
                throw launcherGone();
        }
    }
    // Whatever still runs on this folder is unusable and unused (hung, or never recorded): stop
    // it before a new one takes the cluster.
    for (const qint64 stale : runningBackendsOf(dataDir)) {
        co_await terminateProcess(stale, grace);
        if (!self)
            throw launcherGone();
    }
    removeBackendState(statePath);
    co_return co_await launch(program, deadline);
}

QCoro::Task<backend::ProjectConfig> LocalBackendLauncher::launch(QString program, Deadline deadline)
{
    QPointer<LocalBackendLauncher> self(this);
    const QString dataDir = m_dataDir;
    // The backend stops itself once no instance holds a lease (every instance killed or
    // crashed), through the same locks as a leaving instance.
    const qint64 pid =
        spawnBackend(program, dataDir, pathIn(dataDir, kOutput), pathIn(dataDir, kLog),
                     {QStringLiteral("--lease-file"), pathIn(dataDir, kLeases),
                      QStringLiteral("--join-lock"), pathIn(dataDir, kJoiningLock)});
    m_pendingPid = pid;

    std::optional<LocalBackendError> failure;
    std::optional<backend::ProjectConfig> project;
    while (!project && !failure) {
        const QByteArray output = readOutput(pathIn(dataDir, kOutput));
        if (const qsizetype end = output.indexOf('\n'); end >= 0) {
            QString reason;
            project = parseReadyLine(output.left(end), &reason);
            if (!project)
                failure = LocalBackendError(
                    QStringLiteral("The local backend's answer is unusable: %1").arg(reason));
            else if (!processAlive(pid))
                failure = LocalBackendError(
                    QStringLiteral("The local backend stopped right after it reported ready"));
        } else if (!processAlive(pid)) {
            const QString log = tailOfLog(pathIn(dataDir, kLog));
            failure = LocalBackendError(
                log.isEmpty()
                    ? QStringLiteral("The local backend stopped before it was ready")
                    : QStringLiteral("The local backend stopped before it was ready: %1").arg(log));
        } else if (Clock::now() >= deadline) {
            failure = LocalBackendError(
                QStringLiteral("The local backend did not report its address in time"));
        } else {
            co_await QCoro::sleepFor(kReadyPollEvery);
            if (!self)
                throw launcherGone(); // the destructor stopped it
        }
    }

    if (!failure) {
        try {
            writeBackendState(pathIn(dataDir, kStateFile), BackendState{*project, pid});
            m_lease = FileLock::tryLock(pathIn(dataDir, kLeases), FileLock::Mode::Shared);
            if (!m_lease.isHeld())
                failure =
                    LocalBackendError(QStringLiteral("Cannot take a lease on the local backend"));
        } catch (const LocalBackendError &error) {
            failure = error;
        }
    }
    if (failure) {
        m_lease.release();
        removeBackendState(pathIn(dataDir, kStateFile));
        co_await terminateProcess(pid, std::min(m_options.stopGrace, kUnreadyGrace));
        if (self)
            m_pendingPid = 0;
        throw *failure;
    }
    m_pendingPid = 0;
    m_project = *project;
    m_pid = pid;
    m_startedBackend = true;
    co_return m_project;
}

QCoro::Task<void> LocalBackendLauncher::stop()
{
    if (!m_lease.isHeld())
        co_return;
    m_lease.release();
    m_pid = 0;
    m_startedBackend = false;
    // From here on nothing of this object is touched: it may be gone when a wait ends.
    const QString dataDir = m_dataDir;
    const milliseconds grace = m_options.stopGrace;
    try {
        const FileLock leaving =
            co_await acquireLock(pathIn(dataDir, kJoiningLock), FileLock::Mode::Exclusive,
                                 Clock::now() + grace + kLeaveWait);
        if (!leaving.isHeld())
            co_return;
        if (const qint64 pid = backendLeftUnused(dataDir))
            co_await terminateProcess(pid, grace);
    } catch (const LocalBackendError &) {
        // The lock file vanished with its folder: nothing is left to stop through it.
    }
}

void LocalBackendLauncher::stopBlocking()
{
    if (m_pendingPid) {
        terminateProcessBlocking(m_pendingPid, std::min(m_options.stopGrace, kUnreadyGrace));
        m_pendingPid = 0;
    }
    if (!m_lease.isHeld())
        return;
    m_lease.release();
    m_pid = 0;
    m_startedBackend = false;
    try {
        const FileLock leaving =
            acquireLockBlocking(file(kJoiningLock), FileLock::Mode::Exclusive,
                                Clock::now() + m_options.stopGrace + kLeaveWait);
        if (!leaving.isHeld())
            return;
        if (const qint64 pid = backendLeftUnused(m_dataDir))
            terminateProcessBlocking(pid, m_options.stopGrace);
    } catch (const LocalBackendError &) {
        // The lock file vanished with its folder: nothing is left to stop through it.
    }
}

} // namespace brisq::platform

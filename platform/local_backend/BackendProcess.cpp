/*
 * Starts the backend detached with its output sent to private files, then inspects and stops
 * processes through kill(2) and the Linux /proc files. Liveness combines a signal-0 probe with the
 * state letter in /proc/PID/stat. A process belongs to a data folder when /proc/PID/cmdline shows
 * it, and a scan checks every numeric /proc entry. Stopping escalates from SIGTERM to SIGKILL and
 * polls liveness every 25 ms, in a coroutine form and a thread-sleeping form that take the same
 * steps.
 */
#include "platform/local_backend/BackendProcess.h"

#include "platform/local_backend/LocalBackendError.h"

#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace brisq::platform {

namespace {

constexpr std::chrono::milliseconds kPollEvery{25};
// After SIGKILL the kernel needs a moment to tear the process down.
constexpr std::chrono::milliseconds kAfterKill{2000};

using Clock = std::chrono::steady_clock;

// Truncated and owner-only whether or not it existed (QProcess would create it world-readable).
void prepareOutputFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the path is a symlink, so the file written is never one
    // a link points at. The fchmod is needed because the 0600 mode only applies when open creates
    // the file.
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || ::fchmod(fd, 0600) != 0) {
        // errno is read before close, which could overwrite it.
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        throw LocalBackendError(QStringLiteral("Cannot create %1: %2").arg(path, error));
    }
    ::close(fd);
}

QByteArray readProcFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

qint64 spawnBackend(const QString &program, const QString &dataDir, const QString &outPath,
                    const QString &logPath, const QStringList &extraArguments)
{
    prepareOutputFile(outPath);
    prepareOutputFile(logPath);
    // startDetached takes the program, arguments, directory and redirections set on this object;
    // the started process is not tied to this object's lifetime.
    QProcess process;
    process.setProgram(program);
    process.setArguments(QStringList{QStringLiteral("--data"), dataDir, QStringLiteral("--port"),
                                     QStringLiteral("0")} +
                         extraArguments);
    process.setWorkingDirectory(dataDir);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outPath, QIODevice::Truncate);
    process.setStandardErrorFile(logPath, QIODevice::Truncate);
    qint64 pid = 0;
    // A start that reports success but no positive id is treated as a failure too.
    if (!process.startDetached(&pid) || pid <= 0)
        throw LocalBackendError(QStringLiteral("Cannot start the local backend program %1: %2")
                                    .arg(program, process.errorString()));
    return pid;
}

bool processAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // EPERM means the process exists but may not be signalled by us, so it still counts as
    // present; any other error means there is no such process.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // "pid (name) S ...": the state follows the last parenthesis.
    const QByteArray stat = readProcFile(pid, "stat");
    // The last ')' is used because the name may itself contain one: in "42 (a) b) S 1", close+2
    // lands on 'S'.
    const qsizetype close = stat.lastIndexOf(')');
    // When stat is unreadable or too short, the kill probe alone decides, and the process counts
    // as alive.
    if (close < 0 || close + 2 >= stat.size())
        return true;
    const char state = stat.at(close + 2);
    return state != 'Z' && state != 'X';
}

bool isBackendOf(qint64 pid, const QString &dataDir)
{
    if (!processAlive(pid))
        return false;
    // The arguments are NUL-separated. The folder must equal the argument right after "--data"
    // byte for byte, so "--data=DIR" or a differently spelled path does not match.
    const QList<QByteArray> arguments = readProcFile(pid, "cmdline").split('\0');
    const QByteArray data = QFile::encodeName(dataDir);
    // i + 1 < size keeps the look at the following argument in range.
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == "--data" && arguments.at(i + 1) == data)
            return true;
    }
    return false;
}

QList<qint64> runningBackendsOf(const QString &dataDir)
{
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        // Entries such as "." or "self" fail the number check and are skipped.
        const qint64 pid = entry.toLongLong(&isNumber);
        if (isNumber && isBackendOf(pid, dataDir))
            found.append(pid);
    }
    return found;
}

QCoro::Task<void> terminateProcess(qint64 pid, std::chrono::milliseconds grace)
{
    if (!processAlive(pid))
        co_return;
    ::kill(pid_t(pid), SIGTERM);
    // The wait ends as soon as the process is gone or the grace runs out. With a zero grace, until
    // equals now, so no sleep happens and SIGKILL follows at once.
    for (const auto until = Clock::now() + grace; processAlive(pid) && Clock::now() < until;)
        co_await QCoro::sleepFor(kPollEvery);
    if (!processAlive(pid))
        co_return;
    ::kill(pid_t(pid), SIGKILL);
    // The function returns after kAfterKill even if the process still shows as alive; no error is
    // raised.
    for (const auto until = Clock::now() + kAfterKill; processAlive(pid) && Clock::now() < until;)
        co_await QCoro::sleepFor(kPollEvery);
}

void terminateProcessBlocking(qint64 pid, std::chrono::milliseconds grace)
{
    if (!processAlive(pid))
        return;
    ::kill(pid_t(pid), SIGTERM);
    for (const auto until = Clock::now() + grace; processAlive(pid) && Clock::now() < until;)
        std::this_thread::sleep_for(kPollEvery);
    if (!processAlive(pid))
        return;
    ::kill(pid_t(pid), SIGKILL);
    for (const auto until = Clock::now() + kAfterKill; processAlive(pid) && Clock::now() < until;)
        std::this_thread::sleep_for(kPollEvery);
}

QString tailOfLog(const QString &path, int lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 kTailBytes = 4096;
    // Only the last 4096 bytes are read, so the first line kept may start mid-line.
    if (file.size() > kTailBytes)
        file.seek(file.size() - kTailBytes);
    QStringList kept;
    const QList<QByteArray> all = file.readAll().split('\n');
    for (const QByteArray &line : all) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            kept.append(text);
    }
    // With 6 non-empty lines and lines = 4, mid(2) keeps the last four. With fewer lines than
    // asked, the max clamps the start to 0 and all are kept.
    return kept.mid(std::max<qsizetype>(0, kept.size() - lines)).join(QStringLiteral(" / "));
}

} // namespace brisq::platform

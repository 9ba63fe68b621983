/*
 * Watches whether the backend is still in use by trying, without blocking, exclusive flocks on the
 * join lock and then on the lease file; holding both means no instance is leased or joining.
 * check() runs on each timer tick and times how long that has lasted on a monotonic clock. While
 * within the grace period it drops the locks again so instances can still join. Once the grace has
 * passed it stops the timer and emits unused(), keeping the locks.
 */
#include "backend/gateway/lifetime/LeaseWatch.h"

#include "backend/common/Expected.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace brisq::server {

namespace {

constexpr std::chrono::milliseconds kLongestTick{1000};

// An exclusive flock on `path`: the descriptor holding it, none when another process holds a
// lock on it, or why the file could not be opened or locked at all.
Expected<std::optional<int>, QString> tryExclusive(const QString &path)
{
    // Missing files are created, so a watch can start before any instance; O_NOFOLLOW refuses a
    // symbolic link as the final name.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return QStringLiteral("cannot open %1: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return std::optional<int>(fd);
    const int lockErrno = errno;
    ::close(fd);
    // EWOULDBLOCK is the ordinary "someone holds it" answer and yields no descriptor rather than
    // an error.
    if (lockErrno == EWOULDBLOCK)
        return std::optional<int>();
    return QStringLiteral("cannot lock %1: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(lockErrno)));
}

qint64 monotonicMs()
{
    // Started on first use, so only differences between its values mean anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

LeaseWatch::LeaseWatch(QString leaseFile, QString joinLock, std::chrono::milliseconds grace,
                       QObject *parent)
    : QObject(parent)
    , m_leaseFile(std::move(leaseFile))
    , m_joinLock(std::move(joinLock))
    , m_grace(grace)
{
    // A tick is a quarter of the grace, kept between 10 ms and 1 s: the default 5000 ms grace
    // gives 1250, which is clamped to 1000.
    m_timer.setInterval(std::clamp(m_grace / 4, std::chrono::milliseconds(10), kLongestTick));
    connect(&m_timer, &QTimer::timeout, this, &LeaseWatch::check);
}

LeaseWatch::~LeaseWatch()
{
    releaseLocks();
}

void LeaseWatch::start()
{
    m_timer.start();
}

void LeaseWatch::check()
{
    if (!nobodyHolds()) {
        m_unusedSince = -1;
        return;
    }
    const qint64 now = monotonicMs();
    if (m_unusedSince < 0)
        m_unusedSince = now;
    // With 1000 ms ticks and a 5000 ms grace, a first free tick at 0 leads to the emit at the tick
    // at 5000. Any tick that finds a holder in between restarts the count.
    if (now - m_unusedSince < m_grace.count()) {
        releaseLocks();
        return;
    }
    m_timer.stop();
    Q_EMIT unused();
}

bool LeaseWatch::nobodyHolds()
{
    // A file that cannot be locked counts as in use: a backend is never stopped on a doubt.
    const auto held = [this](const Expected<std::optional<int>, QString> &lock) {
        // A lock refused because another process holds it also gives -1, which counts as in use.
        if (lock.ok())
            return lock.value().value_or(-1);
        if (!m_failureLogged) {
            qWarning().noquote() << "brisqueval-backend: cannot check who uses the backend:"
                                 << lock.error();
            m_failureLogged = true;
        }
        return -1;
    };
    m_joinFd = held(tryExclusive(m_joinLock));
    // The lease file is tried only while the join lock is held, so an instance in the middle of
    // joining cannot be missed.
    if (m_joinFd >= 0)
        m_leaseFd = held(tryExclusive(m_leaseFile));
    if (m_leaseFd >= 0)
        return true;
    releaseLocks();
    return false;
}

void LeaseWatch::releaseLocks()
{
    for (int *fd : {&m_leaseFd, &m_joinFd}) {
        // Closing the descriptor drops its flock.
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace brisq::server

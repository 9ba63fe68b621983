#include "backend/gateway/lifetime/LeaseWatch.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brisq::server {

namespace {

constexpr std::chrono::milliseconds kLongestTick{1000};

// The descriptor holding an exclusive flock on `path`, -1 when another process holds a lock
// on it; `error` is set when the file cannot be opened or locked at all.
int tryExclusive(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot open %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return fd;
    if (errno != EWOULDBLOCK)
        *error = QStringLiteral("cannot lock %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    return -1;
}

qint64 monotonicMs()
{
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
    if (now - m_unusedSince < m_grace.count()) {
        releaseLocks();
        return;
    }
    m_timer.stop();
    Q_EMIT unused();
}

bool LeaseWatch::nobodyHolds()
{
    QString error;
    m_joinFd = tryExclusive(m_joinLock, &error);
    if (m_joinFd >= 0)
        m_leaseFd = tryExclusive(m_leaseFile, &error);
    if (!error.isEmpty() && !m_failureLogged) {
        // Counted as in use: a backend is never stopped on a doubt.
        qWarning().noquote() << "brisqueval-backend: cannot check who uses the backend:" << error;
        m_failureLogged = true;
    }
    if (m_leaseFd >= 0)
        return true;
    releaseLocks();
    return false;
}

void LeaseWatch::releaseLocks()
{
    for (int *fd : {&m_leaseFd, &m_joinFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace brisq::server

/*
 * Wraps a flock held on an owned descriptor. The lock lasts exactly as long as the descriptor is
 * open, so a move hands the descriptor over and leaves -1 behind, and release or destruction
 * closes it. tryLock opens the file, creating it owner-only, and makes one non-blocking attempt;
 * the two acquire functions repeat that every 25 ms until the deadline.
 */
#include "platform/local_backend/FileLock.h"

#include "platform/local_backend/LocalBackendError.h"

#include <QCoroTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace brisq::platform {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{25};

} // namespace

FileLock::FileLock(FileLock &&other) noexcept
    : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        // Any lock this object already holds is dropped before it takes the other's descriptor, so
        // it is not left open.
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

FileLock::~FileLock()
{
    release();
}

void FileLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing the only descriptor drops the lock
        m_fd = -1;
    }
}

FileLock FileLock::tryLock(const QString &path, Mode mode)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw LocalBackendError(QStringLiteral("Cannot open the lock file %1: %2")
                                    .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int result;
    // A signal interrupting flock is retried rather than reported as a failure.
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return FileLock(fd);
    const int error = errno;
    ::close(fd);
    // A conflicting holder yields an empty, not-held lock; every other failure throws.
    if (error == EWOULDBLOCK)
        return {};
    throw LocalBackendError(QStringLiteral("Cannot lock %1: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

QCoro::Task<FileLock> acquireLock(QString path, FileLock::Mode mode, Deadline deadline)
{
    for (;;) {
        FileLock lock = FileLock::tryLock(path, mode);
        // The deadline is checked after each attempt, so a deadline already past still gets one
        // try.
        if (lock.isHeld() || std::chrono::steady_clock::now() >= deadline)
            co_return lock;
        co_await QCoro::sleepFor(kRetryEvery);
    }
}

FileLock acquireLockBlocking(const QString &path, FileLock::Mode mode, Deadline deadline)
{
    for (;;) {
        FileLock lock = FileLock::tryLock(path, mode);
        if (lock.isHeld() || std::chrono::steady_clock::now() >= deadline)
            return lock;
        std::this_thread::sleep_for(kRetryEvery);
    }
}

} // namespace brisq::platform

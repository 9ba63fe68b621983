#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>

namespace brisq::platform {

using Deadline = std::chrono::steady_clock::time_point;

// An advisory lock (flock) on a file, held while the object lives. The kernel drops it when
// the process ends however it ends, so a crashed holder never leaves it taken. The
// descriptor is close-on-exec: a started backend does not inherit it.
class FileLock {
public:
    enum class Mode { Shared, Exclusive };

    FileLock() = default;
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

    // Without waiting. A lock that is not held when another process holds a conflicting one;
    // a LocalBackendError when the file cannot be opened or locked at all.
    static FileLock tryLock(const QString &path, Mode mode);

    bool isHeld() const { return m_fd >= 0; }
    void release();

private:
    explicit FileLock(int fd)
        : m_fd(fd)
    {
    }
    int m_fd = -1;
};

// Tries again every few milliseconds until held or the deadline; a lock not held then.
// The waiting one sleeps on a timer (the event loop keeps running); the blocking one is for
// the program's exit, when no event loop runs any more.
QCoro::Task<FileLock> acquireLock(QString path, FileLock::Mode mode, Deadline deadline);
FileLock acquireLockBlocking(const QString &path, FileLock::Mode mode, Deadline deadline);

} // namespace brisq::platform

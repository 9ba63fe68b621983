#pragma once

#include "backend/common/Expected.h"

#include <QString>

#include <chrono>
#include <memory>

namespace brisq::server {

// Runs `postgres -D <dataDir>` as a child of this process that cannot outlive it: the child
// asks the kernel (PR_SET_PDEATHSIG) for SIGINT, PostgreSQL's fast shutdown, when its parent
// ends, however it ends (SIGKILL and crashes included). The kernel means the parent *thread*,
// so every fork happens on one thread owned by this object and living as long as it does.
// As root the child takes the server user's identity itself (runuser would stand between the
// two processes, and the signal would reach runuser instead).
class ChildServer {
public:
    ChildServer();
    ~ChildServer();
    ChildServer(const ChildServer &) = delete;
    ChildServer &operator=(const ChildServer &) = delete;

    // Starts the server, output appended to `logPath`; its process id, else the reason.
    Expected<qint64, QString> spawn(const QString &dataDir, const QString &logPath);
    // Collects the last server spawned once it has exited, waiting at most `wait`: true when it
    // has (or none was spawned), false while it still runs.
    bool reap(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // The server spawned and not yet collected; 0 when none.
    qint64 pid() const { return m_pid; }

private:
    class ForkThread;
    std::unique_ptr<ForkThread> m_forks;
    qint64 m_pid = 0;
};

} // namespace brisq::server

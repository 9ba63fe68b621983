#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <algorithm>

#include <chrono>

namespace brisq::server {

// Ends a backend that no program uses any more. The programs' launcher shares one backend per
// data folder: each instance using it holds a shared flock on the lease file, and an instance
// joins or leaves only under an exclusive flock on the join lock. Every tick the watch tries,
// without waiting, the join lock and then an exclusive lock on the lease file: holding both
// means no instance uses the backend and none is joining. Once that has held for the whole
// grace period, unused() is emitted and both locks are kept until the process exits, so no
// instance joins a backend on its way out (one that comes meanwhile waits, then starts anew).
// A backend started by hand names no lease file and has no watch.
class LeaseWatch : public QObject {
    Q_OBJECT
public:
    LeaseWatch(QString leaseFile, QString joinLock, std::chrono::milliseconds grace,
               QObject *parent = nullptr);
    ~LeaseWatch() override;

    void start();

Q_SIGNALS:
    void unused();

private:
    void check();
    // Whether no instance holds a lease or is joining; true leaves both locks held.
    bool nobodyHolds();
    void releaseLocks();

    QString m_leaseFile;
    QString m_joinLock;
    std::chrono::milliseconds m_grace;
    QTimer m_timer;
    qint64 m_unusedSince = -1; // ms of a monotonic clock; -1 while in use
    int m_joinFd = -1;
    int m_leaseFd = -1;
    bool m_failureLogged = false;
};

} // namespace brisq::server

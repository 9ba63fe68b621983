#pragma once

#include "backend/cluster/Cluster.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QThread;

namespace brisq::server {

// Keeps an owned cluster's server running: checks every `interval` that its process lives
// and, when it has died, starts it again (PostgreSQL replays its log to recover) on a thread
// of its own, so the event loop keeps answering meanwhile. Both events are logged. The
// cluster must outlive the supervisor; nothing else may start or stop it while it watches.
class ClusterSupervisor : public QObject {
    Q_OBJECT
public:
    explicit ClusterSupervisor(Cluster &cluster,
                               std::chrono::milliseconds interval = std::chrono::seconds(1),
                               QObject *parent = nullptr);
    // Waits for a restart under way.
    ~ClusterSupervisor() override;

    void start();

Q_SIGNALS:
    // The server runs again after it died.
    void restarted();

private:
    void check();
    void restart();

    Cluster &m_cluster;
    QTimer m_timer;
    std::unique_ptr<QThread> m_restart;
    qint64 m_downSince = 0; // ms since the epoch, while the server is down
    int m_failedStarts = 0;
};

} // namespace brisq::server

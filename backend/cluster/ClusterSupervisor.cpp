/*
 * Restarts a cluster server that has died, on a schedule. A QTimer calls check(), which looks at
 * the pid-file process, records once when the outage began, and calls restart(). restart() runs
 * Cluster::start() on a QThread. Its finished handler runs back on this object's thread: it clears
 * the thread, then either leaves the retry to the next tick or logs the downtime and emits
 * restarted().
 */
#include "backend/cluster/ClusterSupervisor.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>

namespace brisq::server {

ClusterSupervisor::ClusterSupervisor(Cluster &cluster, std::chrono::milliseconds interval,
                                     QObject *parent)
    : QObject(parent)
    , m_cluster(cluster)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &ClusterSupervisor::check);
}

ClusterSupervisor::~ClusterSupervisor()
{
    m_timer.stop();
    if (m_restart)
        m_restart->wait();
}

void ClusterSupervisor::start()
{
    m_timer.start();
}

void ClusterSupervisor::check()
{
    // m_restart is non-null from restart() until its finished handler resets it, so ticks during a
    // restart are skipped rather than launching a second start().
    if (m_restart || m_cluster.serverProcessAlive())
        return;
    if (m_downSince == 0) {
        m_downSince = QDateTime::currentMSecsSinceEpoch();
        qWarning().noquote() << "brisqueval-backend: the database server stopped unexpectedly;"
                                " starting it again (crash recovery)";
    }
    restart();
}

void ClusterSupervisor::restart()
{
    // The outcome is shared because the thread writes it and the finished handler, run later on
    // this object's thread, reads it.
    auto outcome = std::make_shared<Expected<void, QString>>();
    Cluster &cluster = m_cluster;
    m_restart.reset(QThread::create([&cluster, outcome] { *outcome = cluster.start(); }));
    connect(m_restart.get(), &QThread::finished, this, [this, outcome] {
        m_restart->wait(); // `finished` comes just before the thread's very end
        m_restart.reset();
        if (!outcome->ok()) {
            // Often its old processes still hold its memory for a moment: the next check
            // tries again. Said once, not every second.
            if (m_failedStarts++ == 0)
                qWarning().noquote() << "brisqueval-backend: the database server did not start"
                                        " yet; trying again:"
                                     << outcome->error();
            return;
        }
        const double seconds = double(QDateTime::currentMSecsSinceEpoch() - m_downSince) / 1000;
        qWarning().noquote() << QStringLiteral(
                                    "brisqueval-backend: the database server runs again after "
                                    "%1 s")
                                    .arg(seconds, 0, 'f', 1);
        m_downSince = 0;
        m_failedStarts = 0;
        Q_EMIT restarted();
    });
    m_restart->start();
}

} // namespace brisq::server

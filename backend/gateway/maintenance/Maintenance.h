#pragma once

#include "backend/gateway/server/DbWorkers.h"

#include <QObject>
#include <QTimer>

namespace brisq::server {

// Runs the database's scheduled upkeep (public.run_maintenance(), defined by the migrations:
// expired invitations, overdue deposits, expired slot locks) now and then on a worker. The
// procedure is idempotent; a database without it is left alone.
class Maintenance : public QObject {
    Q_OBJECT
public:
    Maintenance(DbWorkers &workers, std::chrono::milliseconds interval, QObject *parent = nullptr);
    void start();
    void runOnce();

private:
    DbWorkers &m_workers;
    QTimer m_timer;
    bool m_running = false;
};

} // namespace brisq::server

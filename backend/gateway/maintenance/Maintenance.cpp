/*
 * Runs a database upkeep procedure on a timer through the DbWorkers pool. start() runs it at once
 * and then arms the timer, whose every timeout calls runOnce(). Each run is one worker job that
 * checks that the procedure exists before calling it, and the job turns its outcome into an
 * HTTP-style reply whose status the completion callback reads. The m_running flag is set before a
 * job is queued and cleared only by that callback.
 */
#include "backend/gateway/maintenance/Maintenance.h"

#include <QTextStream>

namespace brisq::server {

Maintenance::Maintenance(DbWorkers &workers, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_workers(workers)
{
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &Maintenance::runOnce);
}

void Maintenance::start()
{
    runOnce();
    m_timer.start();
}

void Maintenance::runOnce()
{
    // A timeout that comes while the previous job is still out is dropped, not queued, so runs
    // never overlap.
    if (m_running)
        return;
    m_running = true;
    m_workers.run(
        [](DbConnection &db) {
            const DbResult exists = db.exec(
                QStringLiteral("select to_regprocedure('public.run_maintenance()') is not null"));
            // A failed existence query counts as a missing procedure: 204, which the completion
            // does not log.
            if (!exists.ok() || exists.scalar() != QStringLiteral("t"))
                return HttpReply::empty(204);
            const DbResult ran = db.exec(QStringLiteral("select public.run_maintenance()"));
            if (!ran.ok())
                return HttpReply::json(500, ran.error().message.toUtf8());
            return HttpReply::json(200, ran.scalar().value_or(QString()).toUtf8());
        },
        [this](const HttpReply &outcome) {
            m_running = false;
            // Only failures of the call itself (500) reach stderr; 200 and 204 pass silently.
            if (outcome.status >= 500)
                QTextStream(stderr)
                    << "brisqueval-backend: maintenance failed: " << QString::fromUtf8(outcome.body)
                    << "\n";
        });
}

} // namespace brisq::server

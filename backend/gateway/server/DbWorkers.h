#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/server/HttpReply.h"

#include <QObject>
#include <QThreadPool>

#include <functional>

namespace brisq::server {

// A pool of threads, each with its own database connection, so that database work never
// blocks the HTTP event loop. A job runs on a worker with that worker's connection (reopened
// when the link was lost); its reply is made ready to write there, and handed back on the
// thread of this object.
class DbWorkers : public QObject {
    Q_OBJECT
public:
    DbWorkers(DbConnectParams params, int threads, QObject *parent = nullptr);
    ~DbWorkers() override;

    using Job = std::function<HttpReply(DbConnection &)>;
    using Done = std::function<void(const HttpReply &)>;
    void run(Job job, Done done);
    // Waits for the running jobs (shutdown).
    void waitForDone();

    // The pool size that fits this machine: one worker per core (a request's time is mostly
    // the database's, which runs on the cores too), at least 4, at most 16.
    static int threadsForMachine();

private:
    DbConnectParams m_params;
    QThreadPool m_pool;
    quint64 m_generation;
};

} // namespace brisq::server

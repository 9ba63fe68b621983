#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/server/DirectWrite.h"
#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/WorkerThreads.h"

#include <QObject>

#include <functional>
#include <variant>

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
    // With `direct`, a reply under kLargeReplyBytes is also written to the socket by the
    // worker (HttpReply::writtenAhead says how much); `done` still runs. A reply the job
    // wrote itself through `direct` (HttpReply::streamed) is handed to `done` with its last
    // bytes.
    void run(Job job, Done done, std::shared_ptr<DirectWrite> direct = nullptr);
    // A job's first step: its reply, or the rest of its work when that is long (a read of many
    // rows), which then runs on the workers' long lane (WorkerThreads) and gives the reply.
    using Step = std::variant<HttpReply, Job>;
    using StagedJob = std::function<Step(DbConnection &)>;
    void runStaged(StagedJob job, Done done, std::shared_ptr<DirectWrite> direct = nullptr);
    // Waits for the running jobs (shutdown).
    void waitForDone();

    // The pool size that fits this machine: two workers per core, at least 4, at most 32. A
    // worker waits while the database works and the database waits while the worker reads
    // its answer, so two keep every core busy without queueing requests.
    static int threadsForMachine();

private:
    // Runs `job` on a worker of `lane` and hands its reply to `done`.
    void runOn(WorkerThreads::Lane lane, StagedJob job, Done done,
               std::shared_ptr<DirectWrite> direct);

    DbConnectParams m_params;
    WorkerThreads m_pool;
    quint64 m_generation;
};

} // namespace brisq::server

#include "backend/gateway/server/DbWorkers.h"

#include "backend/gateway/server/FreedMemory.h"

#include <QJsonObject>
#include <QMetaObject>
#include <QThread>

#include <atomic>

namespace brisq::server {

namespace {

std::atomic<quint64> nextGeneration{1};

// The connection of the current worker thread, for the pool of generation `generation`.
DbConnection *workerConnection(const DbConnectParams &params, quint64 generation)
{
    thread_local quint64 owner = 0;
    thread_local DbConnection connection;
    if (owner != generation || !connection.isOpen()) {
        owner = generation;
        // A session-wide limit for work outside API requests (auth, upkeep); requests set
        // their own, shorter one.
        if (connection.open(params).ok())
            connection.exec(QStringLiteral("set statement_timeout = '30s'"));
    }
    return &connection;
}

} // namespace

DbWorkers::DbWorkers(DbConnectParams params, int threads, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_pool(threads) // workers keep their connection for the life of the pool
    , m_generation(nextGeneration++)
{
}

DbWorkers::~DbWorkers()
{
    m_pool.waitForDone();
}

void DbWorkers::run(Job job, Done done, std::shared_ptr<DirectWrite> direct)
{
    runOn(
        WorkerThreads::Lane::Short,
        [job = std::move(job)](DbConnection &db) -> Step { return job(db); }, std::move(done),
        std::move(direct));
}

void DbWorkers::runStaged(StagedJob job, Done done, std::shared_ptr<DirectWrite> direct)
{
    runOn(WorkerThreads::Lane::Short, std::move(job), std::move(done), std::move(direct));
}

void DbWorkers::runOn(WorkerThreads::Lane lane, StagedJob job, Done done,
                      std::shared_ptr<DirectWrite> direct)
{
    // The destructor waits for every job, so `this` outlives them.
    DbWorkers *self = this;
    const DbConnectParams params = m_params;
    const quint64 generation = m_generation;
    m_pool.start(
        [self, params, generation, job = std::move(job), done = std::move(done),
         direct = std::move(direct)]() mutable {
            DbConnection *connection = workerConnection(params, generation);
            HttpReply reply;
            if (!connection->isOpen()) {
                reply = HttpReply::json(
                    503,
                    QJsonObject{{QStringLiteral("code"), QStringLiteral("database_unavailable")},
                                {QStringLiteral("message"),
                                 QStringLiteral("The database is unavailable")}});
            } else {
                Step step = job(*connection);
                if (Job *rest = std::get_if<Job>(&step)) {
                    // Given before this job ends: waitForDone() waits for it too.
                    self->runOn(
                        WorkerThreads::Lane::Long,
                        [rest = std::move(*rest)](DbConnection &db) -> Step { return rest(db); },
                        std::move(done), std::move(direct));
                    return;
                }
                reply = std::get<HttpReply>(std::move(step));
            }
            if (reply.streamed) { // written by the job itself but its last bytes, a large reply
                // Its client waits for those bytes: they go first.
                QMetaObject::invokeMethod(
                    self, [done, reply] { done(reply); }, Qt::QueuedConnection);
                returnFreedMemory();
                return;
            }
            const qsizetype bodyBytes = reply.body.size();
            if (bodyBytes >= kConnectionReopenBytes)
                connection->close(); // the next job opens a new one, with a small input buffer
            reply.prepare();
            if (direct && bodyBytes < kLargeReplyBytes)
                reply.writtenAhead = direct->write(reply.response());
            if (bodyBytes >= kLargeReplyBytes)
                returnFreedMemory();
            QMetaObject::invokeMethod(
                self, [done, reply] { done(reply); }, Qt::QueuedConnection);
        },
        lane);
}

void DbWorkers::waitForDone()
{
    m_pool.waitForDone();
}

int DbWorkers::threadsForMachine()
{
    return qBound(4, 2 * QThread::idealThreadCount(), 32);
}

} // namespace brisq::server

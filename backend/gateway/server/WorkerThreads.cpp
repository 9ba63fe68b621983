/*
 * Runs jobs on a pool of threads started lazily, up to a set count. Long-lane jobs are capped at
 * m_longMost running at once. An idle worker waits on its own condition variable and is handed a
 * job directly by start(); otherwise jobs queue and are taken oldest first among those allowed to
 * run. The destructor waits for every job, then wakes and joins the threads.
 */
#include "backend/gateway/server/WorkerThreads.h"

#include <pthread.h>

namespace brisq::server {

WorkerThreads::WorkerThreads(int count)
    : m_count(count > 0 ? count : 1)
    , m_longMost(m_count > 1 ? m_count / 2 : 1)
{
}

WorkerThreads::~WorkerThreads()
{
    waitForDone();
    {
        const std::lock_guard locker(m_lock);
        m_stopping = true;
        for (Worker *worker : m_idle)
            worker->wake.notify_one();
    }
    for (std::thread &thread : m_threads)
        thread.join();
}

void WorkerThreads::start(std::function<void()> run, Lane lane)
{
    const std::lock_guard locker(m_lock);
    ++m_unfinished;
    Job job{std::move(run), lane, m_given++};
    const bool mayRun = lane == Lane::Short || m_longRunning < m_longMost;
    if (mayRun && !m_idle.empty()) {
        Worker *worker = m_idle.back();
        m_idle.pop_back();
        if (lane == Lane::Long)
            ++m_longRunning;
        worker->job = std::move(job);
        worker->wake.notify_one();
        return;
    }
    m_queued[int(lane)].push_back(std::move(job));
    // A thread is started only for a job that may run now. A long job over its cap starts none and
    // waits for a long job to end.
    if (mayRun && int(m_threads.size()) < m_count) {
        m_workers.push_back(std::make_unique<Worker>());
        Worker *worker = m_workers.back().get();
        m_threads.emplace_back([this, worker] { loop(*worker); });
    }
}

void WorkerThreads::waitForDone()
{
    std::unique_lock locker(m_lock);
    m_done.wait(locker, [this] { return m_unfinished == 0; });
}

bool WorkerThreads::takeRunnable(Job &job)
{
    std::deque<Job> &shortJobs = m_queued[int(Lane::Short)];
    std::deque<Job> &longJobs = m_queued[int(Lane::Long)];
    // This runs under m_lock. Between the two fronts the older order wins, but a long job is
    // eligible only under the cap. With all long slots busy, a short job of order 5 goes ahead of
    // a long one of order 3.
    const bool longMayRun = !longJobs.empty() && m_longRunning < m_longMost;
    if (shortJobs.empty() && !longMayRun)
        return false;
    std::deque<Job> &from =
        longMayRun && (shortJobs.empty() || longJobs.front().order < shortJobs.front().order)
            ? longJobs
            : shortJobs;
    job = std::move(from.front());
    from.pop_front();
    if (job.lane == Lane::Long)
        ++m_longRunning;
    return true;
}

void WorkerThreads::loop(Worker &self)
{
    pthread_setname_np(pthread_self(), "db-worker");
    for (;;) {
        Job job;
        {
            std::unique_lock locker(m_lock);
            if (!takeRunnable(job)) {
                if (m_stopping)
                    return;
                m_idle.push_back(&self);
                // This waits for a job handed over by start(), or for the pool to stop.
                self.wake.wait(locker, [this, &self] { return self.job.run || m_stopping; });
                if (!self.job.run)
                    return; // stopping; it was taken off no list, the pool is going away
                job = std::move(self.job);
                self.job = {};
            }
        }
        job.run();
        job.run = nullptr; // what it holds goes before the job counts as done
        const std::lock_guard locker(m_lock);
        // A long job waiting for its turn is this thread's next one, unless an older short one
        // waits (then no thread is idle: short jobs wait only for a thread).
        if (job.lane == Lane::Long)
            --m_longRunning;
        // The last job to finish wakes waitForDone().
        if (--m_unfinished == 0)
            m_done.notify_all();
    }
}

} // namespace brisq::server

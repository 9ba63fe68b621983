#include "backend/gateway/server/WorkerThreads.h"

#include <pthread.h>

namespace brisq::server {

WorkerThreads::WorkerThreads(int count)
    : m_count(count > 0 ? count : 1)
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

void WorkerThreads::start(std::function<void()> job)
{
    const std::lock_guard locker(m_lock);
    ++m_unfinished;
    if (!m_idle.empty()) {
        Worker *worker = m_idle.back();
        m_idle.pop_back();
        worker->job = std::move(job);
        worker->wake.notify_one();
        return;
    }
    m_queue.push_back(std::move(job));
    if (int(m_threads.size()) < m_count) {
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

void WorkerThreads::loop(Worker &self)
{
    pthread_setname_np(pthread_self(), "db-worker");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock locker(m_lock);
            if (!m_queue.empty()) {
                job = std::move(m_queue.front());
                m_queue.pop_front();
            } else {
                if (m_stopping)
                    return;
                m_idle.push_back(&self);
                self.wake.wait(locker, [this, &self] { return self.job || m_stopping; });
                if (!self.job)
                    return; // stopping; it was taken off no list, the pool is going away
                job = std::move(self.job);
                self.job = nullptr;
            }
        }
        job();
        job = nullptr; // what it holds goes before the job counts as done
        const std::lock_guard locker(m_lock);
        if (--m_unfinished == 0)
            m_done.notify_all();
    }
}

} // namespace brisq::server

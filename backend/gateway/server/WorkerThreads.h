#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brisq::server {

// Up to `count` threads that run jobs in the order given. A job goes to the thread that became
// idle last: one client's requests one after another then keep to one thread and so to one
// database session, whose process stays in the processor's caches and is woken where it last
// ran (a pool waking its longest-idle thread, as QThreadPool does, took each request through
// every session in turn). Threads start when first needed and live until destruction, which
// runs every job given before it.
class WorkerThreads {
public:
    explicit WorkerThreads(int count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    void start(std::function<void()> job);
    // Returns once every job given so far has run.
    void waitForDone();

private:
    struct Worker {
        std::condition_variable wake;
        std::function<void()> job; // handed over while it waits
    };
    void loop(Worker &self);

    const int m_count;
    std::mutex m_lock;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_queue; // jobs no idle thread was there for
    std::vector<Worker *> m_idle;              // the last one became idle last
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<std::thread> m_threads;
    int m_unfinished = 0;
    bool m_stopping = false;
};

} // namespace brisq::server

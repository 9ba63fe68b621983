#pragma once

#include <condition_variable>
#include <cstdint>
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
//
// Long jobs (a reply of many rows) run on at most half of the threads at once, the oldest
// first, so that however many there are the other half stays for short ones: a short job
// waits only for those before it that may run, never for every thread to finish a long one.
class WorkerThreads {
public:
    enum class Lane { Short, Long };

    explicit WorkerThreads(int count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    void start(std::function<void()> job, Lane lane = Lane::Short);
    // Returns once every job given so far has run.
    void waitForDone();
    // Long jobs running at once at most.
    int longMost() const { return m_longMost; }

private:
    struct Job {
        std::function<void()> run;
        Lane lane = Lane::Short;
        std::uint64_t order = 0; // when it was given
    };
    struct Worker {
        std::condition_variable wake;
        Job job; // handed over while it waits
    };
    void loop(Worker &self);
    // The oldest queued job that may run now, taken off its queue; false when none.
    bool takeRunnable(Job &job);

    const int m_count;
    const int m_longMost;
    std::mutex m_lock;
    std::condition_variable m_done;
    // Jobs no idle thread was there for, or long ones waiting for their turn.
    std::deque<Job> m_queued[2];
    std::vector<Worker *> m_idle; // the last one became idle last
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<std::thread> m_threads;
    int m_unfinished = 0;
    int m_longRunning = 0;
    std::uint64_t m_given = 0;
    bool m_stopping = false;
};

} // namespace brisq::server

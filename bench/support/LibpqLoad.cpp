/*
 * Runs many database clients at once, one thread and connection each, and gathers every timed
 * request's latency and the timed phase's wall time into one LoadRun; two barriers keep opening
 * and warm-up outside the clock.
 */
#include "bench/support/LibpqLoad.h"

#include <QElapsedTimer>

#include <atomic>
#include <barrier>
#include <mutex>
#include <thread>

namespace brisq::bench {

namespace {
// Untimed requests per connection before the clock starts: plans cached, pages in memory.
constexpr int kWarmUp = 10;
} // namespace

LoadRun runLibpqLoad(const std::function<void(server::DbConnection &)> &open,
                     const std::function<bool(server::DbConnection &, int client)> &request,
                     int clients, int perClient)
{
    LoadRun run;
    std::mutex lock;
    std::atomic<bool> failed{false};
    // Both barriers count the threads plus this one, so the clock starts only when all have warmed
    // up and stops when all have finished.
    std::barrier start(clients + 1);
    std::barrier end(clients + 1);
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            server::DbConnection db;
            std::vector<qint64> latencies;
            latencies.reserve(size_t(perClient));
            try {
                open(db);
                for (int i = 0; i < kWarmUp; ++i)
                    failed = !request(db, client) || failed;
            } catch (...) {
                // The thread does not return here: it must still reach both barriers, or every
                // other thread and the main one would wait forever.
                failed = true;
            }
            start.arrive_and_wait();
            // Any thread's failure ends every loop early; the failed request's time is still kept.
            for (int i = 0; i < perClient && !failed; ++i) {
                QElapsedTimer one;
                one.start();
                if (!request(db, client))
                    failed = true;
                latencies.push_back(one.nsecsElapsed());
            }
            end.arrive_and_wait();
            const std::lock_guard guard(lock);
            run.latenciesNs.insert(run.latenciesNs.end(), latencies.begin(), latencies.end());
        });
    }
    start.arrive_and_wait();
    QElapsedTimer all;
    all.start();
    end.arrive_and_wait();
    run.seconds = double(all.nsecsElapsed()) / 1e9;
    for (std::thread &thread : threads)
        thread.join();
    if (failed)
        run.error = "a database request failed";
    return run;
}

} // namespace brisq::bench

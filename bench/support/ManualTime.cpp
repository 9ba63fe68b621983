/*
 * Times benchmark iterations by hand and builds the names Google Benchmark gives such runs.
 */
#include "bench/support/ManualTime.h"

#include <QElapsedTimer>

namespace brisq::bench {

bool timeEachIteration(benchmark::State &state, const std::function<bool()> &work,
                       const char *error, const std::function<void()> &afterEach)
{
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!work()) {
            state.SkipWithError(error);
            return false;
        }
        // Only the duration of work is reported; afterEach runs after the clock is read.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (afterEach)
            afterEach();
    }
    return true;
}

// For ("TodayEndToEnd", 64, 20) it gives "TodayEndToEnd/64/iterations:20/manual_time".
std::string manualTimeRun(const char *benchmark, int size, int iterations)
{
    return std::string(benchmark) + "/" + std::to_string(size) + "/iterations:" +
           std::to_string(iterations) + "/manual_time";
}

} // namespace brisq::bench

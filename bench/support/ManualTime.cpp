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
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (afterEach)
            afterEach();
    }
    return true;
}

} // namespace brisq::bench

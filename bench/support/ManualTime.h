#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace brisq::bench {

// The loop of a benchmark registered with UseManualTime(): each iteration's time is that of
// `work` alone. When `work` answers false the benchmark stops with `error` and this answers
// false. `afterEach`, when given, runs after each iteration's time is taken, outside it.
bool timeEachIteration(benchmark::State &state, const std::function<bool()> &work,
                       const char *error, const std::function<void()> &afterEach = {});

// The name Google Benchmark gives the run of `benchmark` with the argument `size` and a fixed
// number of `iterations` timed by hand, as the ratio tables look it up.
std::string manualTimeRun(const char *benchmark, int size, int iterations);

} // namespace brisq::bench

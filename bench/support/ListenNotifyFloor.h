#pragma once

#include "bench/support/BenchBackend.h"

#include <benchmark/benchmark.h>

namespace brisq::bench {

// The floor of delivery benchmarks: `messages` notifications committed at once on one libpq
// connection until another that LISTENs has read them all. Each iteration's time is set on
// `state`; an error skips the benchmark.
void listenNotifyFloor(benchmark::State &state, const BenchBackend &backend, int messages);

} // namespace brisq::bench

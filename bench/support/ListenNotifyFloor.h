#pragma once

#include "bench/support/BenchBackend.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace brisq::bench {

// The floor of delivery benchmarks: `messages` notifications committed at once on one libpq
// connection until another that LISTENs has read them all. Each iteration's time is set on
// `state`; an error skips the benchmark.
void listenNotifyFloor(benchmark::State &state, const BenchBackend &backend, int messages);

// The floor of a change delivered to `listeners` receivers: `write` (one statement whose commit
// announces a change on `channel`, through a trigger or pg_notify) run on one libpq connection,
// timed from before it is sent until each of `listeners` other connections that LISTEN on
// `channel` has read an announcement. The connections are opened and warmed before the clock
// starts; the database server must allow `listeners` more sessions than the rest of the
// benchmark holds.
void changeToListenersFloor(benchmark::State &state, const BenchBackend &backend, int listeners,
                            const QString &channel,
                            const std::function<server::DbStatement()> &write);

} // namespace brisq::bench

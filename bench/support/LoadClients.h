#pragma once

#include <QByteArray>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace brisq::bench {

// What one load run measured: every request's time from sending to the whole answer.
struct LoadRun {
    std::vector<qint64> latenciesNs;
    double seconds = 0; // wall time of the run
    std::string error;  // empty when every request got the expected status
};

// `clients` keep-alive connections to `server` (all connected before the clock starts), each
// sending `request` (a whole HTTP/1.1 request) `perClient` times, the next as soon as the last
// is answered. Each connection has a thread of its own, blocking on its socket, as the libpq
// floor (runLibpqLoad) has a thread per connection: no client waits for another's turn.
// Gives up on a connection silent for two minutes.
LoadRun runLoad(const QUrl &server, const QByteArray &request, int expectedStatus, int clients,
                int perClient);
// The same with a request of its own for each client (client i sends requests[i % size]).
LoadRun runLoad(const QUrl &server, const std::vector<QByteArray> &requests, int expectedStatus,
                int clients, int perClient);

// The run's latency percentiles (p50, p99, max, in ms) and requests per second as counters.
void reportLatencies(benchmark::State &state, LoadRun run);
// A run as one manually timed iteration: skipped with its error, else its wall time as the
// iteration's time and its latencies as above.
void reportRun(benchmark::State &state, const LoadRun &run);
// Several runs of one case as one manually timed iteration: skipped with the first error, else
// the median run's wall time as the iteration's time, the median over the runs of p50, p99 and
// requests per second (p50_ms, p99_ms, req_per_s), the least p50 (p50_min_ms), the greatest
// max (max_ms) and the number of runs.
void reportRuns(benchmark::State &state, const std::vector<LoadRun> &runs);

} // namespace brisq::bench

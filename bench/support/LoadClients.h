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
// is answered. One thread drives every connection, so its own work is part of the times.
// Gives up after two minutes.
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

} // namespace brisq::bench

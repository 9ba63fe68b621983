/*
 * Drives an HTTP/1.1 server with many clients at once and turns the measurements into Google
 * Benchmark counters. runLoad gives each client a thread with its own blocking keep-alive
 * LoadConnection. Two barriers shared with the calling thread make every client connect before the
 * wall clock starts and finish before it stops. Each thread merges its latencies and error into
 * the shared LoadRun under a mutex. The report functions sort those latencies into percentiles,
 * peak and rate, or skip with the run's error.
 */
#include "bench/support/LoadClients.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brisq::bench {

namespace {

// Two minutes in milliseconds: the poll timeout after which exchange gives up on a silent
// connection.
constexpr int kSilenceLimitMs = 120000;

// One client's keep-alive connection, blocking; closed on destruction.
class LoadConnection {
public:
    // Opens and connects at once; on any failure m_fd is left at -1, which connected() reports, so
    // each client thread checks it before the clock starts.
    explicit LoadConnection(const QUrl &server)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(quint16(server.port()));
        if (::inet_pton(AF_INET, server.host().toLatin1().constData(), &address.sin_addr) != 1 ||
            ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
        const int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~LoadConnection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LoadConnection(const LoadConnection &) = delete;
    LoadConnection &operator=(const LoadConnection &) = delete;

    bool connected() const { return m_fd >= 0; }

    // Sends `request` and reads its whole answer; its status, or an error.
    std::string exchange(const QByteArray &request, int &status)
    {
        // Loops because send may take only part of the request; EINTR retries, any other failure
        // ends the exchange.
        for (qsizetype sent = 0; sent < request.size();) {
            const ssize_t n = ::send(m_fd, request.constData() + sent,
                                     size_t(request.size() - sent), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::string("cannot send: ") + std::strerror(errno);
            sent += n;
        }
        // Bytes past one answer stay in m_buffer for the next exchange on this keep-alive
        // connection, so the buffer is checked for a complete answer before reading more.
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                qint64 length = 0;
                // The head is split on '\n' and trimmed, so each line's '\r' does no harm; mid(15)
                // skips "content-length:". A head without it counts as an empty body.
                for (const QByteArray &line : m_buffer.left(headEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (m_buffer.size() >= headEnd + 4 + length) {
                    // The status code sits at characters 9 to 11 of the status line: in "HTTP/1.1
                    // 200 OK", mid(9, 3) gives "200".
                    status = m_buffer.mid(9, 3).toInt();
                    // Drops only this answer (head, blank line and Content-Length bytes), keeping
                    // any bytes of a following one.
                    m_buffer.remove(0, headEnd + 4 + length);
                    return {};
                }
            }
            pollfd readable{m_fd, POLLIN, 0};
            const int ready = ::poll(&readable, 1, kSilenceLimitMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return "the answer did not come";
            char chunk[65536];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return "the connection was closed";
            m_buffer.append(chunk, n);
        }
    }

private:
    int m_fd = -1;
    QByteArray m_buffer;
};

// Takes a non-empty vector sorted ascending and returns, in milliseconds, the element at
// floor(fraction × size), capped at the last: 1,000 values and 0.99 give index 990.
double percentile(const std::vector<qint64> &sorted, double fraction)
{
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return double(sorted[index]) / 1e6;
}

// Takes the vector by value so sorting leaves the caller's untouched; with an even count it picks
// the upper middle, index 2 of 4. Must not be empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

LoadRun runLoad(const QUrl &server, const QByteArray &request, int expectedStatus, int clients,
                int perClient)
{
    return runLoad(server, std::vector<QByteArray>{request}, expectedStatus, clients, perClient);
}

LoadRun runLoad(const QUrl &server, const std::vector<QByteArray> &requests, int expectedStatus,
                int clients, int perClient)
{
    LoadRun run;
    run.latenciesNs.reserve(size_t(clients) * size_t(perClient));
    std::mutex lock;
    std::atomic<bool> failed{false};
    // Both barriers count the clients plus the calling thread, which times the span between them.
    std::barrier start(clients + 1);
    std::barrier end(clients + 1);
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        // References to locals stay valid because every thread is joined before runLoad returns.
        threads.emplace_back([&, client] {
            // With fewer requests than clients they are reused in turn: three requests and five
            // clients give clients 3 and 4 requests 0 and 1.
            const QByteArray &request = requests[size_t(client) % requests.size()];
            LoadConnection connection(server);
            // A client that cannot connect still arrives at both barriers, since a missing arrival
            // would keep every other thread waiting.
            std::string error = connection.connected() ? std::string()
                                                       : "the clients could not all connect";
            std::vector<qint64> latencies;
            latencies.reserve(size_t(perClient));
            start.arrive_and_wait();
            // The shared failed flag stops every client before its next request once any one has
            // failed.
            for (int i = 0; i < perClient && error.empty() && !failed; ++i) {
                QElapsedTimer one;
                one.start();
                int status = 0;
                error = connection.exchange(request, status);
                latencies.push_back(one.nsecsElapsed());
                if (error.empty() && status != expectedStatus)
                    error = "answered " + std::to_string(status) + " instead of " +
                            std::to_string(expectedStatus);
            }
            if (!error.empty())
                failed = true;
            end.arrive_and_wait();
            const std::lock_guard guard(lock);
            run.latenciesNs.insert(run.latenciesNs.end(), latencies.begin(), latencies.end());
            // Keeps the first non-empty error in lock order; an empty error never replaces one.
            if (run.error.empty())
                run.error = error;
        });
    }
    start.arrive_and_wait();
    QElapsedTimer clock;
    clock.start();
    end.arrive_and_wait();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    for (std::thread &thread : threads)
        thread.join();
    return run;
}

void reportLatencies(benchmark::State &state, LoadRun run)
{
    if (run.latenciesNs.empty())
        return;
    std::sort(run.latenciesNs.begin(), run.latenciesNs.end());
    state.counters["p50_ms"] = percentile(run.latenciesNs, 0.50);
    state.counters["p99_ms"] = percentile(run.latenciesNs, 0.99);
    state.counters["max_ms"] = double(run.latenciesNs.back()) / 1e6;
    state.counters["req_per_s"] = double(run.latenciesNs.size()) / run.seconds;
}

void reportRun(benchmark::State &state, const LoadRun &run)
{
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    state.SetIterationTime(run.seconds);
    reportLatencies(state, run);
}

void reportRuns(benchmark::State &state, const std::vector<LoadRun> &runs)
{
    std::vector<double> seconds, p50, p99, rates;
    double most = 0;
    for (LoadRun run : runs) {
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        if (run.latenciesNs.empty())
            continue;
        std::sort(run.latenciesNs.begin(), run.latenciesNs.end());
        seconds.push_back(run.seconds);
        p50.push_back(percentile(run.latenciesNs, 0.50));
        p99.push_back(percentile(run.latenciesNs, 0.99));
        rates.push_back(double(run.latenciesNs.size()) / run.seconds);
        most = std::max(most, double(run.latenciesNs.back()) / 1e6);
    }
    if (seconds.empty()) {
        state.SkipWithError("no request was timed");
        return;
    }
    state.SetIterationTime(median(seconds));
    state.counters["p50_ms"] = median(p50);
    state.counters["p50_min_ms"] = *std::min_element(p50.begin(), p50.end());
    state.counters["p99_ms"] = median(p99);
    state.counters["max_ms"] = most;
    state.counters["req_per_s"] = median(rates);
    state.counters["runs"] = double(seconds.size());
}

} // namespace brisq::bench

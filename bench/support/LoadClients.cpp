#include "bench/support/LoadClients.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace brisq::bench {

namespace {

constexpr std::chrono::seconds kConnectLimit{30};
constexpr std::chrono::seconds kRunLimit{120};

// One client: sends the request, reads the answer, sends again, `count` times.
class LoadConnection {
public:
    LoadConnection(const QUrl &server, const QByteArray &request, int expectedStatus, int count,
                   LoadRun &run)
        : m_request(request)
        , m_expectedStatus(expectedStatus)
        , m_left(count)
        , m_run(run)
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { onReadyRead(); });
        m_socket.connectToHost(server.host(), quint16(server.port()));
    }

    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    bool done() const { return m_left == 0 || !m_error.empty(); }
    const std::string &error() const { return m_error; }

    void send()
    {
        m_clock.start();
        m_socket.write(m_request);
    }

private:
    void onReadyRead()
    {
        m_buffer += m_socket.readAll();
        while (!done()) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            qint64 length = 0;
            for (const QByteArray &line : m_buffer.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (m_buffer.size() < headEnd + 4 + length)
                return;
            const int status = m_buffer.mid(9, 3).toInt();
            m_buffer.remove(0, headEnd + 4 + length);
            m_run.latenciesNs.push_back(m_clock.nsecsElapsed());
            if (status != m_expectedStatus) {
                m_error = "answered " + std::to_string(status) + " instead of " +
                          std::to_string(m_expectedStatus);
                return;
            }
            if (--m_left > 0)
                send();
        }
    }

    QTcpSocket m_socket;
    QByteArray m_request;
    int m_expectedStatus;
    int m_left;
    LoadRun &m_run;
    QByteArray m_buffer;
    QElapsedTimer m_clock;
    std::string m_error;
};

// Waits in the event loop, without spinning, until `done` holds (true) or `limit` passes
// (false). The driver must not take a core from the server it measures.
template <typename Predicate>
bool waitFor(std::chrono::seconds limit, Predicate done)
{
    const QDeadlineTimer deadline(limit);
    QTimer wake; // lets the wait see the deadline when nothing else happens
    wake.start(50);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double percentile(const std::vector<qint64> &sorted, double fraction)
{
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
    return double(sorted[index]) / 1e6;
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
    std::vector<std::unique_ptr<LoadConnection>> connections;
    for (int i = 0; i < clients; ++i)
        connections.push_back(std::make_unique<LoadConnection>(
            server, requests[size_t(i) % requests.size()], expectedStatus, perClient, run));
    const auto all = [&connections](auto test) {
        return std::all_of(connections.begin(), connections.end(),
                           [&test](const auto &c) { return test(*c); });
    };
    if (!waitFor(kConnectLimit,
                   [&] { return all([](const LoadConnection &c) { return c.connected(); }); })) {
        run.error = "the clients could not all connect";
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    for (const auto &connection : connections)
        connection->send();
    if (!waitFor(kRunLimit, [&] { return all([](const LoadConnection &c) { return c.done(); }); }))
        run.error = "the run did not finish in time";
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    for (const auto &connection : connections)
        if (run.error.empty() && !connection->error().empty())
            run.error = connection->error();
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

} // namespace brisq::bench

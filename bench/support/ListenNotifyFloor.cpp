/*
 * Measures how fast notifications reach plain libpq connections: one connection writes, others
 * LISTEN, and each iteration is timed from the send until the notifications have been read, with
 * the time set on the benchmark by hand. Listeners are waited on with poll on their sockets, then
 * drained; a failed statement or 10 s of silence skips the benchmark.
 */
#include "bench/support/ListenNotifyFloor.h"

#include <QElapsedTimer>

#include <optional>

#include <memory>
#include <vector>

#include <poll.h>

namespace brisq::bench {

void listenNotifyFloor(benchmark::State &state, const BenchBackend &backend, int messages)
{
    server::DbConnection listener;
    server::DbConnection notifier;
    backend.openDatabase(listener);
    backend.openDatabase(notifier);
    // Listening starts before the loop, since a notification reaches only sessions already
    // listening when it is committed.
    if (!listener.exec(QStringLiteral("listen bench_floor")).ok()) {
        state.SkipWithError("cannot listen");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The payloads 1 to `messages` all differ, so the server does not fold them into one, and
        // all are committed together.
        const server::DbResult sent =
            notifier.exec(QStringLiteral("select pg_notify('bench_floor', g::text) "
                                         "from generate_series(1, $1) g"),
                          {messages});
        if (!sent.ok()) {
            state.SkipWithError("cannot notify");
            return;
        }
        QList<QByteArray> payloads;
        // Notifications can come over several reads, so poll until the count is reached; for
        // messages = 100, a first read of 60 leaves another round for the other 40.
        while (payloads.size() < messages) {
            pollfd readable{listener.socketDescriptor(), POLLIN, 0};
            if (::poll(&readable, 1, 10000) <= 0) {
                state.SkipWithError("the notifications did not arrive");
                return;
            }
            const server::Expected<QList<QByteArray>, server::DbError> taken =
                listener.takeNotifications();
            if (!taken.ok()) {
                state.SkipWithError("the notifications did not arrive");
                return;
            }
            payloads.append(taken.value());
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void changeToListenersFloor(benchmark::State &state, const BenchBackend &backend, int listeners,
                            const QString &channel,
                            const std::function<server::DbStatement()> &write)
{
    server::DbConnection writer;
    backend.openDatabase(writer);
    std::vector<std::unique_ptr<server::DbConnection>> readers;
    for (int i = 0; i < listeners; ++i) {
        auto reader = std::make_unique<server::DbConnection>();
        backend.openDatabase(*reader);
        if (!reader->exec(QStringLiteral("listen %1").arg(channel)).ok()) {
            state.SkipWithError("cannot listen");
            return;
        }
        readers.push_back(std::move(reader));
    }
    // Each listener has read an announcement; false on a failure or after 10 s of silence.
    const auto everyoneHeard = [&readers] {
        // A listener that has heard gets descriptor -1, which poll skips, so only the rest are
        // waited on.
        std::vector<bool> heard(readers.size(), false);
        size_t left = readers.size();
        std::vector<pollfd> waiting(readers.size());
        while (left > 0) {
            for (size_t i = 0; i < readers.size(); ++i)
                waiting[i] = pollfd{heard[i] ? -1 : readers[i]->socketDescriptor(), POLLIN, 0};
            // A 10 s round in which no waiting socket turns readable, or a poll error, ends with
            // false.
            if (::poll(waiting.data(), nfds_t(waiting.size()), 10000) <= 0)
                return false;
            for (size_t i = 0; i < readers.size(); ++i) {
                if (heard[i] || !(waiting[i].revents & POLLIN))
                    continue;
                const server::Expected<QList<QByteArray>, server::DbError> taken =
                    readers[i]->takeNotifications();
                if (!taken.ok())
                    return false;
                // A readable socket that yields no notification counts nothing; that listener is
                // polled again in the next round.
                if (!taken.value().isEmpty()) {
                    heard[i] = true;
                    --left;
                }
            }
        }
        return true;
    };
    const auto deliverOne = [&]() -> std::optional<qint64> {
        // The statement is built before the clock starts.
        const server::DbStatement statement = write();
        QElapsedTimer clock;
        clock.start();
        // The time covers the write's round trip and the slowest listener's read.
        if (!writer.exec(statement.sql, statement.params).ok() || !everyoneHeard())
            return std::nullopt;
        return clock.nsecsElapsed();
    };
    for (int i = 0; i < 5; ++i) { // untimed, as the deliveries it stands beside
        if (!deliverOne()) {
            state.SkipWithError("the change did not reach every listener");
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<qint64> nanos = deliverOne();
        if (!nanos) {
            state.SkipWithError("the change did not reach every listener");
            return;
        }
        state.SetIterationTime(double(*nanos) / 1e9);
    }
}

} // namespace brisq::bench

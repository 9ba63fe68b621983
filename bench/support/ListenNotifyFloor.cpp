#include "bench/support/ListenNotifyFloor.h"

#include <QElapsedTimer>

#include <poll.h>

namespace brisq::bench {

void listenNotifyFloor(benchmark::State &state, const BenchBackend &backend, int messages)
{
    server::DbConnection listener;
    server::DbConnection notifier;
    backend.openDatabase(listener);
    backend.openDatabase(notifier);
    if (!listener.exec(QStringLiteral("listen bench_floor")).ok()) {
        state.SkipWithError("cannot listen");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const server::DbResult sent =
            notifier.exec(QStringLiteral("select pg_notify('bench_floor', g::text) "
                                         "from generate_series(1, $1) g"),
                          {messages});
        if (!sent.ok()) {
            state.SkipWithError("cannot notify");
            return;
        }
        QList<QByteArray> payloads;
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

} // namespace brisq::bench

/*
 * Times a screen's reads made straight on libpq inside one request scope, warming them up three
 * times before the timed iterations.
 */
#include "bench/support/LibpqFloor.h"

#include "backend/db/RequestScope.h"
#include "bench/support/ManualTime.h"

namespace brisq::bench {

bool timeLibpqFloor(benchmark::State &state, server::DbConnection &db, const QByteArray &claims,
                    const std::function<bool(server::DbConnection &)> &requests, const char *error)
{
    return timeLibpqFloor(state, db, QStringLiteral("authenticated"), claims, requests, error);
}

bool timeLibpqFloor(benchmark::State &state, server::DbConnection &db, const QString &role,
                    const QByteArray &claims,
                    const std::function<bool(server::DbConnection &)> &requests, const char *error)
{
    // A read counts only when the scope ran and `requests` reported success; `done` is also handed
    // back as the scope's own result.
    const auto read = [&] {
        bool done = false;
        const bool ran =
            server::runAsRequest(db, role, claims, [&](server::DbConnection &connection) {
                done = requests(connection);
                return done;
            }).ok();
        return ran && done;
    };
    // Warm-up results are ignored; only the timed reads decide whether the benchmark stops.
    for (int warm = 0; warm < 3; ++warm)
        static_cast<void>(read());
    return timeEachIteration(state, read, error);
}

} // namespace brisq::bench

#pragma once

#include "backend/db/DbConnection.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <functional>

namespace brisq::bench {

// The libpq floor of a screen's reads, timed by hand (UseManualTime()): `requests` run on `db`
// as one API request of a signed-in user (role "authenticated" with `claims`), three times
// untimed first so plans are cached and pages in memory, then once per iteration. `requests`
// answers false when a statement failed; that, or a failed request, stops the benchmark with
// `error`, and this answers false.
bool timeLibpqFloor(benchmark::State &state, server::DbConnection &db, const QByteArray &claims,
                    const std::function<bool(server::DbConnection &)> &requests, const char *error);

// The same under another API role: "service_role" for a floor that reads what a security
// definer procedure reads, which row security does not slow either.
bool timeLibpqFloor(benchmark::State &state, server::DbConnection &db, const QString &role,
                    const QByteArray &claims,
                    const std::function<bool(server::DbConnection &)> &requests, const char *error);

} // namespace brisq::bench

#pragma once

#include "backend/db/DbConnection.h"
#include "bench/support/LoadClients.h"

#include <functional>

namespace brisq::bench {

// The database floor of a load run: `clients` threads, each with its own connection opened by
// `open` and warmed by a few untimed requests, each running `request` (false: it failed)
// `perClient` times, the next as soon as the last returns. Times as runLoad's.
LoadRun runLibpqLoad(const std::function<void(server::DbConnection &)> &open,
                     const std::function<bool(server::DbConnection &, int client)> &request,
                     int clients, int perClient);

} // namespace brisq::bench

/*
 * Raises the soft descriptor limit toward the connection count plus a reserve of 256, capped by
 * the hard limit, and answers how many connections fit what was granted.
 */
#include "backend/gateway/server/DescriptorLimit.h"

#include <QtGlobal>

#include <sys/resource.h>

namespace brisq::server {

namespace {
// Descriptors kept for everything but the HTTP connections.
constexpr rlim_t kReserved = 256;
} // namespace

int fitConnectionsToDescriptorLimit(int connections)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return connections;
    const rlim_t wanted = rlim_t(connections) + kReserved;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : qMin(wanted, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return connections;
    // With both limits at 1024 and 2000 connections, wanted is 2256, so 768 fit; a limit at or
    // below the reserve still answers 1.
    const int fitting = limit.rlim_cur > kReserved ? int(limit.rlim_cur - kReserved) : 1;
    qWarning("http: the descriptor limit (%llu) allows %d connections instead of %d",
             static_cast<unsigned long long>(limit.rlim_cur), fitting, connections);
    return fitting;
}

} // namespace brisq::server

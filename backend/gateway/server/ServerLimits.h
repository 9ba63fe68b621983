#pragma once

#include <QtGlobal>

#include <chrono>

namespace brisq::server {

// What one client may take of the HTTP server. Past a limit the request or the connection is
// refused, never buffered (docs/backend.md, "Limits").
struct ServerLimits {
    // Request bodies; a route may set its own (uploads).
    qsizetype maxBodyBytes = 1024 * 1024;
    // The request line and headers together (431 past it).
    qsizetype maxHeadBytes = 64 * 1024;
    // Open connections, websockets included; lowered to what the descriptor limit allows.
    int maxConnections = 1000;
    // A connection with no request under way is closed after this long.
    std::chrono::milliseconds idleTimeout{60000};
    // A request must arrive whole (head and body) within this long of its first byte.
    std::chrono::milliseconds requestTimeout{30000};
};

} // namespace brisq::server

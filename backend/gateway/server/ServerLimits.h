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
    // Open connections from one client address, websockets included. Past it (or past
    // maxConnections) a connection that waits for its client (idle, a head still arriving, a
    // websocket that joined nothing) of that address (or of the address holding the most) is
    // closed to make room, else the newcomer is refused.
    int maxConnectionsPerAddress = 256;
    // Websockets of one client address; in all, at most half of maxConnections, so that the
    // other half always stays for requests. Past either a websocket that joined nothing makes
    // room, else the upgrade is refused.
    int maxWebSocketsPerAddress = 64;
    // Websockets holding channels joined with one caller's token (a user's, or an API key):
    // the next join of that caller on another websocket is refused.
    int maxWebSocketsPerCaller = 32;
    // A websocket that has joined no channel this long after it opened is closed.
    std::chrono::milliseconds webSocketJoinGrace{10000};
    // A connection with no request under way is closed after this long.
    std::chrono::milliseconds idleTimeout{60000};
    // A request must arrive whole (head and body) within this long of its first byte.
    std::chrono::milliseconds requestTimeout{30000};
    // Requests of one connection worked on at once (pipelining); the next ones are read only
    // as replies leave.
    int maxRequestsInFlight = 4;
    // Reply bytes waiting for the client to read them, past which the connection's next
    // request is not taken (back-pressure).
    qsizetype maxUnreadReplyBytes = 1024 * 1024;
    // A connection whose replies stay unread (nothing of them written) this long is closed.
    std::chrono::milliseconds writeStallTimeout{30000};
};

} // namespace brisq::server

#pragma once

#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/RequestFramer.h"

#include <QString>

#include <functional>
#include <optional>

namespace brisq::server {

// What a route decided about a request's body by its own, slower means (the database).
struct HeadDecision {
    std::optional<HttpReply> refusal; // answer this, the body never kept
    qint64 bodyLimit = 0;             // else take the body up to this (0: the limit in force)
};
using HeadDecided = std::function<void(const HeadDecision &)>;

// What a route decides from a request's head alone, before any of its body is read. Each
// part may be left empty.
struct HeadPolicy {
    // The request's body limit; empty or 0: the server's.
    std::function<qint64(const RequestHead &)> bodyLimit;
    // An answer to give at once, the body never read (a missing key, a path that cannot be).
    std::function<std::optional<HttpReply>(const RequestHead &)> refusal;
    // A folder to write the body to as it arrives rather than hold it in memory; empty: held.
    std::function<QString(const RequestHead &)> spoolFolder;
    // For a request with a body, a decision that needs more than the head (the database):
    // true when it was asked, and then `decided` is called once, later, on the server's
    // thread (if the connection is gone by then, nothing happens); false when there is nothing
    // to ask. Until it is decided nothing of the body is kept and nothing more of the
    // connection is read. A lower body limit refuses a larger Content-Length at once (413) and
    // cuts a chunked body as soon as it passes it.
    std::function<bool(const RequestHead &, HeadDecided decided)> admission;
};

} // namespace brisq::server

#pragma once

#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/RequestFramer.h"

#include <QString>

#include <functional>
#include <optional>

namespace brisq::server {

// What a route decides from a request's head alone, before any of its body is read. Each
// part may be left empty.
struct HeadPolicy {
    // The request's body limit; empty or 0: the server's.
    std::function<qint64(const RequestHead &)> bodyLimit;
    // An answer to give at once, the body never read (a missing key, a path that cannot be).
    std::function<std::optional<HttpReply>(const RequestHead &)> refusal;
    // A folder to write the body to as it arrives rather than hold it in memory; empty: held.
    std::function<QString(const RequestHead &)> spoolFolder;
};

} // namespace brisq::server

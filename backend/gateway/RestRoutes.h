#pragma once

#include "backend/gateway/rest/RestHandler.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"

#include <chrono>

namespace brisq::server {

// Serves /rest/v1/...: checks the caller's key and token as PostgREST would, then runs the
// request on a database worker through the REST handler (one transaction, the caller's role).
// A read of many rows is written to the socket by its worker while its rows are read, when
// nothing else may write to the connection meanwhile (PendingReply::directWrite); a client
// that reads none of it for `writeStallLimit` loses its connection.
class RestRoutes {
public:
    RestRoutes(DbWorkers &workers, QByteArray jwtSecret,
               std::chrono::milliseconds writeStallLimit);
    void handle(const QHttpServerRequest &request, const PendingReplyPtr &reply);

private:
    DbWorkers &m_workers;
    QByteArray m_jwtSecret;
    std::chrono::milliseconds m_writeStallLimit;
    std::shared_ptr<rest::RestHandler> m_handler;
};

} // namespace brisq::server

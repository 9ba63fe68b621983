#pragma once

#include "backend/gateway/rest/RestHandler.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"

namespace brisq::server {

// Serves /rest/v1/...: checks the caller's key and token as PostgREST would, then runs the
// request on a database worker through the REST handler (one transaction, the caller's role).
class RestRoutes {
public:
    RestRoutes(DbWorkers &workers, QByteArray jwtSecret);
    void handle(const QHttpServerRequest &request, const PendingReplyPtr &reply);

private:
    DbWorkers &m_workers;
    QByteArray m_jwtSecret;
    std::shared_ptr<rest::RestHandler> m_handler;
};

} // namespace brisq::server

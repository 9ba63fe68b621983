#pragma once

#include "backend/gateway/functions/AccountFunctions.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"

#include <memory>

namespace brisq::server::functions {

// Serves POST /functions/v1/{name} for a signed-in user (a valid access token is required):
// "create-employee" and "delete-account". Unknown names answer 404 JSON.
class FunctionRoutes {
public:
    FunctionRoutes(DbWorkers &workers, QByteArray jwtSecret,
                   std::shared_ptr<const AccountFunctions> functions);
    void handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const;

private:
    DbWorkers &m_workers;
    QByteArray m_jwtSecret;
    std::shared_ptr<const AccountFunctions> m_functions;
};

} // namespace brisq::server::functions

#pragma once

#include "backend/gateway/auth/AuthService.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"

namespace brisq::server::auth {

// Serves /auth/v1/...: checks the caller's keys, reads the request, refuses throttled
// sign-ins, sign-ups and mails at once, and runs the operation on a database worker.
class AuthRoutes {
public:
    AuthRoutes(const AuthService &service, DbWorkers &workers, QByteArray jwtSecret);
    void handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const;

private:
    const AuthService &m_service;
    DbWorkers &m_workers;
    QByteArray m_jwtSecret;
};

} // namespace brisq::server::auth

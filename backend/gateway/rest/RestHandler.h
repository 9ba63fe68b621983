#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/rest/CatalogCache.h"
#include "backend/gateway/rest/RestError.h"
#include "backend/gateway/rest/RestRequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace brisq::server::rest {

// Who the request acts as, from its verified token: "anon", "authenticated" or
// "service_role", and the token's claims as JSON.
struct RequestAuth {
    QString role;
    QByteArray claimsJson;
};

struct RestResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    static RestResponse fromError(const RestError &error);
};

// Serves /rest/v1: parse, check names against the catalogue, run ONE statement inside
// runAsRequest (one transaction, the caller's role and claims, so row security decides), and
// answer as PostgREST would. Synchronous; call it from a worker thread with that worker's
// connection. One handler serves every thread (the catalogue cache is shared and locked).
class RestHandler {
public:
    RestResponse handle(DbConnection &connection, const HttpInput &input, const RequestAuth &auth);
    RestResponse execute(DbConnection &connection, const RestRequest &request,
                         const RequestAuth &auth);

private:
    // A read with `count=planned|estimated`: the planner's estimate, then the read (counting
    // exactly when the estimate is small), in one transaction as the caller. A refusal before
    // any SQL ran is left in `refusal`.
    Expected<DbResult, DbError> runEstimatedRead(DbConnection &connection,
                                                 const RestRequest &request,
                                                 const RequestAuth &auth,
                                                 std::optional<RestError> &refusal,
                                                 std::optional<qint64> &estimate);

    CatalogCache m_catalog;
};

} // namespace brisq::server::rest

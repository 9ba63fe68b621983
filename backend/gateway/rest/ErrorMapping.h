#pragma once

#include "backend/db/DbError.h"
#include "backend/gateway/rest/RestError.h"

namespace brisq::server::rest {

// PostgREST's HTTP status for a PostgreSQL error code. `anonymous`: the request carries no
// signed-in user, so a refused privilege (42501) is 401 rather than 403.
int httpStatusForSqlState(const QString &sqlState, bool anonymous);

// The database error in PostgREST's shape: code = SQLSTATE, message, details, hint.
RestError restErrorFrom(const DbError &error, bool anonymous);

} // namespace brisq::server::rest

#pragma once

#include "backend/common/Expected.h"
#include "backend/db/DbConnection.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace brisq::server {

// The database roles a request may act as; anything else is refused before reaching SQL.
bool isRequestRole(const QString &role);

inline constexpr std::chrono::milliseconds kDefaultStatementTimeout{8000};

// Runs `work` as one API request, the way PostgREST does: inside one transaction, with
// `set local role <role>`, `request.jwt.claims` = claimsJson (and the legacy
// `request.jwt.claim.sub` / `request.jwt.claim.role`), and a statement time limit.
// `work` returns true to commit, false to roll back (its own errors are its business).
// Fails with the failure of the set-up or of the commit; ok when the work was committed or
// deliberately rolled back. A role outside the allowed set fails with "42501".
Expected<void, DbError>
runAsRequest(DbConnection &connection, const QString &role, const QByteArray &claimsJson,
             const std::function<bool(DbConnection &)> &work,
             std::chrono::milliseconds statementTimeout = kDefaultStatementTimeout);

} // namespace brisq::server

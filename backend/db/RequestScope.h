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
// deliberately rolled back. A role outside the allowed set fails with "42501". The
// transaction's begin and set-up go in one round trip.
Expected<void, DbError>
runAsRequest(DbConnection &connection, const QString &role, const QByteArray &claimsJson,
             const std::function<bool(DbConnection &)> &work,
             std::chrono::milliseconds statementTimeout = kDefaultStatementTimeout);

// Whether a request's statement result is kept (committed) or undone.
using KeepResult = std::function<bool(const DbResult &)>;

// Runs ONE statement as one API request, in the same scope as runAsRequest, and answers its
// result. Without `keep`, a statement that succeeds is committed and the whole request (begin,
// set-up, statement, commit) is one round trip; with it, `keep` sees the result before a
// second round trip commits (true) or rolls back (false). Fails with the failure of the
// set-up, the statement or the commit, everything rolled back; the connection stays usable,
// except that without `keep` a result of `closeIdleAfterBytes` or more (when given) closes it
// before it is copied out of libpq (DbConnection::execPipeline): the caller reopens it.
Expected<DbResult, DbError>
runStatementAsRequest(DbConnection &connection, const QString &role, const QByteArray &claimsJson,
                      const DbStatement &statement, const KeepResult &keep = {},
                      std::chrono::milliseconds statementTimeout = kDefaultStatementTimeout,
                      qint64 closeIdleAfterBytes = 0);

} // namespace brisq::server

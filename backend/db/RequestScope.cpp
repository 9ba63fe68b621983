#include "backend/db/RequestScope.h"

#include "backend/db/DbTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::server {

namespace {

const DbStatement kBegin{QStringLiteral("begin"), {}};
const DbStatement kCommit{QStringLiteral("commit"), {}};

// The statement that makes the transaction act as the request, once role and claims are
// checked. set_config(..., true) is SET LOCAL: everything ends with the transaction. The role
// is one of the allowed names, so binding it as a value is enough.
Expected<DbStatement, DbError> requestSetUp(const QString &role, const QByteArray &claimsJson,
                                            std::chrono::milliseconds statementTimeout)
{
    if (!isRequestRole(role))
        return DbError{QStringLiteral("42501"),
                       QStringLiteral("role \"%1\" may not be used by a request").arg(role),
                       {},
                       {}};
    QJsonParseError parseError;
    const QJsonDocument claims = QJsonDocument::fromJson(
        claimsJson.isEmpty() ? QByteArrayLiteral("{}") : claimsJson, &parseError);
    if (parseError.error != QJsonParseError::NoError || !claims.isObject())
        return DbError{QStringLiteral("22023"),
                       QStringLiteral("the request claims are not a JSON object"),
                       {},
                       {}};
    const QJsonObject object = claims.object();
    const QVariant sub = object.contains(QLatin1String("sub"))
                             ? QVariant(object.value(QLatin1String("sub")).toVariant().toString())
                             : QVariant(QString());
    return DbStatement{QStringLiteral("select set_config('role', $1, true),"
                                      " set_config('request.jwt.claims', $2, true),"
                                      " set_config('request.jwt.claim.sub', $3, true),"
                                      " set_config('request.jwt.claim.role', $1, true),"
                                      " set_config('statement_timeout', $4, true)"),
                       {role, claims.toJson(QJsonDocument::Compact), sub,
                        QString::number(statementTimeout.count())}};
}

// The first failure among `results`, the transaction left; or nothing.
std::optional<DbError> firstFailure(DbConnection &connection, const QList<DbResult> &results)
{
    for (const DbResult &result : results)
        if (!result.ok()) {
            DbTransaction::leave(connection);
            return result.error();
        }
    return std::nullopt;
}

// What the answer to the transaction's COMMIT says; the transaction is left either way.
Expected<void, DbError> committed(DbConnection &connection, const DbResult &commitAnswer)
{
    const Expected<void, DbError> outcome = DbTransaction::commitOutcome(commitAnswer);
    DbTransaction::leave(connection);
    return outcome;
}

// Commits or rolls back the open transaction; a failed or refused commit is the error.
Expected<void, DbError> finish(DbConnection &connection, bool commit)
{
    if (!commit) {
        DbTransaction::leave(connection);
        return {};
    }
    return committed(connection, connection.exec(kCommit.sql));
}

} // namespace

bool isRequestRole(const QString &role)
{
    return role == QLatin1String("anon") || role == QLatin1String("authenticated") ||
           role == QLatin1String("service_role");
}

Expected<void, DbError> runAsRequest(DbConnection &connection, const QString &role,
                                     const QByteArray &claimsJson,
                                     const std::function<bool(DbConnection &)> &work,
                                     std::chrono::milliseconds statementTimeout)
{
    const Expected<DbStatement, DbError> setUp =
        requestSetUp(role, claimsJson, statementTimeout);
    if (!setUp.ok())
        return setUp.error();
    if (const auto failed = firstFailure(connection, connection.execPipeline({kBegin, *setUp})))
        return *failed;
    const bool keep = work(connection);
    return finish(connection, keep);
}

Expected<DbResult, DbError> runStatementAsRequest(DbConnection &connection, const QString &role,
                                                  const QByteArray &claimsJson,
                                                  const DbStatement &statement,
                                                  const KeepResult &keep,
                                                  std::chrono::milliseconds statementTimeout,
                                                  qint64 closeIdleAfterBytes)
{
    const Expected<DbStatement, DbError> setUp =
        requestSetUp(role, claimsJson, statementTimeout);
    if (!setUp.ok())
        return setUp.error();
    QList<DbStatement> statements{kBegin, *setUp, statement};
    if (!keep)
        statements.append(kCommit);
    QList<DbResult> results = connection.execPipeline(statements, keep ? 0 : closeIdleAfterBytes);
    if (const auto failed = firstFailure(connection, results))
        return *failed;
    DbResult result = results.at(2);
    // Without `keep` the COMMIT already went in the pipeline; its answer is the last result.
    const Expected<void, DbError> finished =
        keep ? finish(connection, keep(result)) : committed(connection, results.at(3));
    if (!finished.ok())
        return finished.error();
    return result;
}

} // namespace brisq::server

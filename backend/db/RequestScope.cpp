#include "backend/db/RequestScope.h"

#include "backend/db/DbTransaction.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::server {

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

    DbTransaction transaction(connection);
    if (!transaction.begun().ok())
        return transaction.begun();
    // set_config(..., true) is SET LOCAL: everything ends with the transaction. The role is
    // one of the allowed names above, so binding it as a value is enough.
    const DbResult setUp =
        connection.exec(QStringLiteral("select set_config('role', $1, true),"
                                       " set_config('request.jwt.claims', $2, true),"
                                       " set_config('request.jwt.claim.sub', $3, true),"
                                       " set_config('request.jwt.claim.role', $1, true),"
                                       " set_config('statement_timeout', $4, true)"),
                        {role, QString::fromUtf8(claims.toJson(QJsonDocument::Compact)), sub,
                         QString::number(statementTimeout.count())});
    if (!setUp.ok())
        return setUp.error();
    if (!work(connection)) {
        transaction.rollback();
        return {};
    }
    return transaction.commit();
}

} // namespace brisq::server

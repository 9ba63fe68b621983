#include "backend/gateway/realtime/AccessToken.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/keys/Jwt.h"

#include <QJsonDocument>

namespace brisq::server::realtime {

TokenCheck checkAccessToken(const QString &token, const QByteArray &jwtSecret, qint64 nowSeconds)
{
    TokenCheck check;
    if (token.isEmpty()) {
        check.error = QStringLiteral("an access token is required");
        return check;
    }
    const jwt::Verified verified = jwt::verify(token.toUtf8(), jwtSecret, nowSeconds);
    if (verified.failure == jwt::Failure::Expired) {
        check.error = QStringLiteral("the access token has expired");
        return check;
    }
    const QString role = verified.claims.value(QLatin1String("role")).toString();
    if (!verified.ok() || !isRequestRole(role)) {
        check.error = QStringLiteral("invalid access token");
        return check;
    }
    check.claims.role = role;
    check.claims.claimsJson = QJsonDocument(verified.claims).toJson(QJsonDocument::Compact);
    check.claims.expiresAt = qint64(verified.claims.value(QLatin1String("exp")).toDouble());
    return check;
}

} // namespace brisq::server::realtime

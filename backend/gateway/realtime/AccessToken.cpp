/*
 * Turns a join's access token into ChannelClaims. The token is verified with jwt::verify against
 * the secret at the given time, and its role must be one that requests may use. Its claims are
 * then kept both as compact JSON and as an object, and the session id and expiry are taken out for
 * later checks.
 */
#include "backend/gateway/realtime/AccessToken.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/keys/Jwt.h"

#include <QJsonDocument>

namespace brisq::server::realtime {

Expected<ChannelClaims, QString> checkAccessToken(const QString &token, const QByteArray &jwtSecret,
                                                  qint64 nowSeconds)
{
    if (token.isEmpty())
        return QStringLiteral("an access token is required");
    const jwt::Verified verified = jwt::verify(token.toUtf8(), jwtSecret, nowSeconds);
    // Expiry is tested before ok() so that an expired but otherwise valid token gets its own
    // message rather than the generic refusal.
    if (verified.failure == jwt::Failure::Expired)
        return QStringLiteral("the access token has expired");
    const QString role = verified.claims.value(QLatin1String("role")).toString();
    if (!verified.ok() || !isRequestRole(role))
        return QStringLiteral("invalid access token");
    ChannelClaims claims;
    claims.role = role;
    claims.claimsJson = QJsonDocument(verified.claims).toJson(QJsonDocument::Compact);
    claims.claims = verified.claims;
    // A session id that is not a UUID names no session, so it counts as revoked.
    const QJsonValue session = verified.claims.value(QLatin1String("session_id"));
    // A missing session_id yields an empty text, and a numeric one yields its printed form.
    claims.sessionId = session.isObject() || session.isArray() ? QStringLiteral("invalid")
                                                               : session.toVariant().toString();
    // A missing or non-numeric exp reads as 0, which ChannelClaims::expired treats as no expiry.
    claims.expiresAt = qint64(verified.claims.value(QLatin1String("exp")).toDouble());
    return claims;
}

} // namespace brisq::server::realtime

/*
 * Issues signed links as JWTs over the object's full name and checks them back into four outcomes
 * through the jwt helpers.
 */
#include "backend/gateway/storage/SignedLink.h"

#include "backend/gateway/keys/Jwt.h"

#include <QJsonObject>

namespace brisq::server::storage {

QByteArray signLink(const ObjectKey &key, qint64 expiresInSeconds, const QByteArray &secret,
                    qint64 nowSeconds)
{
    // exp is nowSeconds plus the lifetime, e.g. 1000 + 60 = 1060, held as a JSON number.
    return jwt::sign(QJsonObject{{QStringLiteral("url"), key.fullName()},
                                 {QStringLiteral("iat"), double(nowSeconds)},
                                 {QStringLiteral("exp"), double(nowSeconds + expiresInSeconds)}},
                     secret);
}

LinkCheck checkLink(const QByteArray &token, const ObjectKey &key, const QByteArray &secret,
                    qint64 nowSeconds)
{
    const jwt::Verified verified = jwt::verify(token, secret, nowSeconds);
    // Expiry is tested first, so an expired link reports Expired whatever its claims.
    if (verified.failure == jwt::Failure::Expired)
        return LinkCheck::Expired;
    if (!verified.ok() || !verified.claims.value(QLatin1String("exp")).isDouble() ||
        !verified.claims.value(QLatin1String("url")).isString())
        return LinkCheck::Malformed;
    // The match is exact on "bucket/name", so a link matches only the object it was signed for.
    if (verified.claims.value(QLatin1String("url")).toString() != key.fullName())
        return LinkCheck::WrongObject;
    return LinkCheck::Valid;
}

} // namespace brisq::server::storage

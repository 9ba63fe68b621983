/*
 * Turns a request's API key and bearer token into a verified Caller, or into the first failure
 * found. Credentials are read from the header or query item, then identifyCaller checks the API
 * key and then the bearer token, with the token's claims replacing the key's. Successful results
 * are kept in one process-wide VerifiedCallers, which is consulted before any verification. Each
 * cache entry lasts until the earlier of the two tokens' `exp`. apiKeyRefusal turns only the two
 * API-key failures into the gateway's 401.
 */
#include "backend/gateway/server/ApiAuth.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/keys/Jwt.h"
#include "backend/gateway/server/VerifiedCallers.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

namespace brisq::server {

namespace {

// A function-local static, built on first use and shared by every identifyCaller call.
VerifiedCallers &verifiedCallers()
{
    static VerifiedCallers callers;
    return callers;
}

// The earlier of `expiresAt` and the token's `exp`, when it has one.
std::optional<qint64> earlierExpiry(std::optional<qint64> expiresAt, const QJsonObject &claims)
{
    const QJsonValue exp = claims.value(QLatin1String("exp"));
    if (!exp.isDouble())
        return expiresAt;
    // A missing or non-numeric `exp` returns `expiresAt` unchanged; otherwise the fraction is
    // truncated, e.g. `expiresAt` 1000 and `exp` 900.5 give 900.
    const qint64 at = qint64(exp.toDouble());
    return expiresAt ? std::min(*expiresAt, at) : at;
}

} // namespace

std::optional<HttpReply> apiKeyRefusal(CallerFailure failure)
{
    switch (failure) {
    case CallerFailure::NoApiKey:
        return HttpReply::json(401, QJsonObject{{QStringLiteral("message"),
                                                 QStringLiteral("No API key found in request")}});
    case CallerFailure::InvalidApiKey:
        return HttpReply::json(
            401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Invalid API key")}});
    // None, BadToken and ExpiredToken get no gateway reply here.
    default:
        return std::nullopt;
    }
}

namespace {

QByteArray bearerOf(const QByteArray &authorization)
{
    const QByteArray header = authorization.trimmed();
    // The scheme is matched case-insensitively and needs at least one byte after it, so "Bearer
    // abc" yields "abc" while a bare "Bearer" yields empty.
    if (header.size() > 7 && header.left(7).toLower() == "bearer ")
        return header.mid(7).trimmed();
    return {};
}

CallerCredentials credentialsFrom(const QByteArray &apiKeyHeader, const QUrlQuery &query,
                                  const QByteArray &authorization, bool withBearer)
{
    CallerCredentials credentials;
    credentials.apiKey = apiKeyHeader.trimmed();
    // The query item is read only when the header is absent or blank after trimming.
    if (credentials.apiKey.isEmpty())
        credentials.apiKey = query.queryItemValue(QStringLiteral("apikey")).toUtf8();
    if (withBearer)
        credentials.bearer = bearerOf(authorization);
    return credentials;
}

} // namespace

QByteArray bearerToken(const QHttpServerRequest &request)
{
    return bearerOf(request.value(QByteArrayLiteral("authorization")));
}

CallerCredentials credentialsOf(const QHttpServerRequest &request, bool withBearer)
{
    return credentialsFrom(request.value(QByteArrayLiteral("apikey")), request.query(),
                           request.value(QByteArrayLiteral("authorization")), withBearer);
}

CallerCredentials credentialsOf(const RequestHead &head)
{
    // The target is parsed as an encoded URL only to reach its `apikey` query item; the bearer is
    // always read here.
    return credentialsFrom(head.value("apikey"), QUrlQuery(QUrl::fromEncoded(head.target)),
                           head.value("authorization"), true);
}

CallerCheck identifyCaller(const QHttpServerRequest &request, const QByteArray &jwtSecret,
                           qint64 nowSeconds, bool checkBearer)
{
    return identifyCaller(credentialsOf(request, checkBearer), jwtSecret, nowSeconds);
}

CallerCheck identifyCaller(const CallerCredentials &credentials, const QByteArray &jwtSecret,
                           qint64 nowSeconds)
{
    CallerCheck check;
    const QByteArray &apiKey = credentials.apiKey;
    const QByteArray &bearer = credentials.bearer;
    // Checked before the cache, so a request with neither credential never reaches verification.
    if (apiKey.isEmpty() && bearer.isEmpty()) {
        check.failure = CallerFailure::NoApiKey;
        return check;
    }
    // A hit skips all signature and role checks; entries are keyed by the credentials together
    // with the secret.
    if (std::optional<Caller> known = verifiedCallers().find(credentials, jwtSecret, nowSeconds)) {
        check.caller = std::move(*known);
        return check;
    }
    std::optional<qint64> expiresAt;
    QJsonObject claims;
    if (!apiKey.isEmpty()) {
        const jwt::Verified key = jwt::verify(apiKey, jwtSecret, nowSeconds);
        const QString role = key.claims.value(QLatin1String("role")).toString();
        // Any failed verification of the key, or a role other than anon or service_role, is
        // reported as InvalidApiKey.
        if (!key.ok() || (role != QLatin1String("anon") && role != QLatin1String("service_role"))) {
            check.failure = CallerFailure::InvalidApiKey;
            return check;
        }
        claims = key.claims;
        expiresAt = earlierExpiry(expiresAt, key.claims);
    }
    if (!bearer.isEmpty()) {
        const jwt::Verified token = jwt::verify(bearer, jwtSecret, nowSeconds);
        // Expiry is tested before ok() so that it is reported apart from other token failures.
        if (token.failure == jwt::Failure::Expired) {
            check.failure = CallerFailure::ExpiredToken;
            return check;
        }
        if (!token.ok() || !isRequestRole(token.claims.value(QLatin1String("role")).toString())) {
            check.failure = CallerFailure::BadToken;
            return check;
        }
        claims = token.claims;
        expiresAt = earlierExpiry(expiresAt, token.claims);
        check.caller.hasBearer = true;
    }
    check.caller.claims = claims;
    check.caller.role = claims.value(QLatin1String("role")).toString();
    check.caller.claimsJson = QJsonDocument(claims).toJson(QJsonDocument::Compact);
    // Only successful checks get here, so failures are never cached.
    verifiedCallers().insert(credentials, jwtSecret, check.caller, expiresAt);
    return check;
}

} // namespace brisq::server

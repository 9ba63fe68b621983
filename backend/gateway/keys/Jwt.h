#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace brisq::server::jwt {

// HS256 JSON Web Tokens, as the hosted service signs its keys and access tokens.
QByteArray sign(const QJsonObject &claims, const QByteArray &secret);

enum class Failure { None, Malformed, BadSignature, Expired };

struct Verified {
    Failure failure = Failure::None;
    QJsonObject claims;
    bool ok() const { return failure == Failure::None; }
};

// Checks the form, the algorithm (HS256 only: "none" and others are refused), the signature
// (constant time) and the expiry against `nowSeconds` (Unix time).
Verified verify(const QByteArray &token, const QByteArray &secret, qint64 nowSeconds);

// Base64url without padding, as in tokens.
QByteArray base64Url(const QByteArray &data);
// A random text of `bytes` random bytes in base64url (for secrets and refresh tokens).
QByteArray randomToken(int bytes);

} // namespace brisq::server::jwt

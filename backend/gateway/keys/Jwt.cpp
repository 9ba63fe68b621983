/*
 * Signs and checks HS256 tokens. A token is three base64url parts: the header, the claims, and an
 * HMAC-SHA256 of the first two joined by a dot. verify() rebuilds that signature with the shared
 * secret and compares it before it trusts any claim. randomToken() gives random bytes in the same
 * unpadded encoding that the token parts use.
 */
#include "backend/gateway/keys/Jwt.h"

#include <QJsonDocument>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace brisq::server::jwt {

namespace {

constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray signature(const QByteArray &signingInput, const QByteArray &secret)
{
    return base64Url(
        QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256));
}

// Every byte pair is compared whatever the earlier ones gave, so the time taken does not depend on
// where a forged signature first differs. Only a length mismatch returns early, and a real
// signature always has 43 characters (32 HMAC bytes, unpadded).
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

std::optional<QJsonObject> objectOf(const QByteArray &part)
{
    // Aborting on decoding errors makes a part with characters outside base64url fail, instead of
    // those characters being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(part, kEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(kEncoding);
}

QByteArray randomToken(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator *generator = QRandomGenerator::system();
    for (int i = 0; i < bytes; ++i)
        raw[i] = char(generator->bounded(256));
    return base64Url(raw);
}

QByteArray sign(const QJsonObject &claims, const QByteArray &secret)
{
    static const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    const QByteArray input =
        header + '.' + base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return input + '.' + signature(input, secret);
}

Verified verify(const QByteArray &token, const QByteArray &secret, qint64 nowSeconds)
{
    Verified result;
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3 || parts.at(2).isEmpty()) {
        result.failure = Failure::Malformed;
        return result;
    }
    const auto header = objectOf(parts.at(0));
    const auto claims = objectOf(parts.at(1));
    if (!header || !claims) {
        result.failure = Failure::Malformed;
        return result;
    }
    // The header may name any algorithm, but only HS256 is accepted, and any other is refused with
    // the same failure as a wrong signature.
    if (header->value(QLatin1String("alg")).toString() != QLatin1String("HS256") ||
        !sameBytes(signature(parts.at(0) + '.' + parts.at(1), secret), parts.at(2))) {
        result.failure = Failure::BadSignature;
        return result;
    }
    const QJsonValue exp = claims->value(QLatin1String("exp"));
    // The double is truncated to whole seconds, and a token is already expired at its exp: exp
    // 100.9 with nowSeconds 100 gives 100 <= 100, so Expired.
    if (exp.isDouble() && qint64(exp.toDouble()) <= nowSeconds) {
        result.failure = Failure::Expired;
        return result;
    }
    // A missing exp is accepted and the token never expires; an exp of any non-number type is
    // Malformed.
    if (!exp.isUndefined() && !exp.isDouble()) {
        result.failure = Failure::Malformed;
        return result;
    }
    result.claims = *claims;
    return result;
}

} // namespace brisq::server::jwt

/*
 * Checks how the running gateway and its key code refuse bad API keys and bearer tokens. One test
 * sends each row of a refusal table to the shared gateway's user endpoint and checks the status
 * and the shape of the error body. Another calls jwt::sign and jwt::verify directly at chosen
 * clock values. A parameterised suite has identifyCaller accept credentials at time 900, then asks
 * again at a later time or under another secret and expects the failure a first check would give.
 * Wrong secrets are other 32-byte strings, so only the claim under test differs from a valid
 * token.
 */
#include "tests/backend/auth/FreshAccounts.h"
#include "backend/gateway/keys/Jwt.h"
#include "backend/gateway/server/ApiAuth.h"
#include "tests/backend/auth/AuthClient.h"
#include "tests/support/CaseNames.h"

#include <QDateTime>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace brisq::test;
using namespace brisq::server;

namespace {

// Signs a token for one fixed subject with role authenticated and exp `expiresAt`; no account with
// that subject is created here, so even a valid one ends at the "user_not_found" check below.
QByteArray userToken(const QByteArray &secret, qint64 expiresAt)
{
    return jwt::sign(
        {{QStringLiteral("sub"), QStringLiteral("6f1c2d1e-64c1-4c39-9f57-6b1d1c2a0b11")},
         {QStringLiteral("role"), QStringLiteral("authenticated")},
         {QStringLiteral("exp"), double(expiresAt)}},
        secret);
}

// One row of the refusal table; an empty apiKey or bearer leaves that header out of the request
// entirely.
struct TokenCase {
    const char *name;
    QByteArray apiKey;
    QByteArray bearer;
    int status;
    const char *errorCode; // auth error_code, or "" for the API gateway's {"message"}
};

} // namespace

using TokenCheck = FreshAccounts;

TEST_F(TokenCheck, BadOrExpiredKeysAndTokensAreRefused)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    const QByteArray secret = gateway.jwtSecret();
    ASSERT_FALSE(secret.isEmpty());
    const QByteArray anon = gateway.anonKey().toUtf8();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QByteArray unsignedToken = userToken(secret, now + 600);
    // Keeps the valid token's payload but swaps in a header naming alg "none" and drops the
    // signature after the last dot, so only the signing differs from an accepted token.
    unsignedToken = jwt::base64Url(R"({"alg":"none","typ":"JWT"})") + '.' +
                    unsignedToken.split('.').at(1) + '.';
    const TokenCase cases[] = {
        {"no key at all", {}, {}, 401, ""},
        {"key signed elsewhere",
         jwt::sign({{"role", "anon"}}, "another-secret-another-secret-xx"),
         {},
         401,
         ""},
        {"a user token is no API key", userToken(secret, now + 600), {}, 401, ""},
        {"expired bearer", anon, userToken(secret, now - 10), 401, "bad_jwt"},
        {"bearer signed elsewhere", anon, userToken("another-secret-another-secret-xx", now + 600),
         401, "bad_jwt"},
        {"unsigned bearer", anon, unsignedToken, 401, "bad_jwt"},
        {"garbage bearer", anon, "abc.def", 401, "bad_jwt"},
        {"anon key as bearer", anon, anon, 403, "bad_jwt"},
        {"no bearer", anon, {}, 401, "no_authorization"},
    };
    for (const TokenCase &c : cases) {
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!c.apiKey.isEmpty())
            headers.append({"apikey", c.apiKey});
        if (!c.bearer.isEmpty())
            headers.append({"Authorization", "Bearer " + c.bearer});
        const HttpAnswer answer =
            httpCall("GET", QUrl(gateway.url().toString() + "/auth/v1/user"), headers);
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.toStdString();
        // Rows whose API key itself is refused (the first three) expect a non-empty "message"
        // instead of an auth error_code.
        if (*c.errorCode)
            EXPECT_EQ(answer.json().value(QLatin1String("error_code")).toString(),
                      QString::fromLatin1(c.errorCode))
                << c.name;
        else
            EXPECT_FALSE(answer.json().value(QLatin1String("message")).toString().isEmpty())
                << c.name;
    }
    // A valid user token whose account does not exist.
    const HttpAnswer ghost =
        httpCall("GET", QUrl(gateway.url().toString() + "/auth/v1/user"),
                 {{"apikey", anon}, {"Authorization", "Bearer " + userToken(secret, now + 600)}});
    // This token passes every check in the table above and is refused only because no account has
    // its subject, with 403 rather than 401.
    EXPECT_EQ(ghost.status, 403);
    EXPECT_EQ(ghost.json().value(QLatin1String("error_code")).toString(),
              QStringLiteral("user_not_found"));
}

TEST_F(TokenCheck, JwtVerifiesItsOwnTokensOnly)
{
    const QByteArray secret = "0123456789abcdef0123456789abcdef";
    const QByteArray token = jwt::sign(
        {{QStringLiteral("role"), QStringLiteral("anon")}, {QStringLiteral("exp"), 2000.0}},
        secret);
    EXPECT_TRUE(jwt::verify(token, secret, 1999).ok());
    // With exp 2000, time 1999 passes but 2000 itself already counts as expired.
    EXPECT_EQ(jwt::verify(token, secret, 2000).failure, jwt::Failure::Expired);
    EXPECT_EQ(jwt::verify(token, secret + "x", 0).failure, jwt::Failure::BadSignature);
    QByteArray tampered = token;
    // Changes one character a few places into the payload, choosing 'B' if it was 'A' and 'A'
    // otherwise, so the token always differs; only "not None" is asserted, since the exact failure
    // may vary.
    tampered[tampered.indexOf('.') + 3] = tampered[tampered.indexOf('.') + 3] == 'A' ? 'B' : 'A';
    EXPECT_NE(jwt::verify(tampered, secret, 0).failure, jwt::Failure::None);
    // Two segments instead of three are reported as Malformed.
    EXPECT_EQ(jwt::verify("a.b", secret, 0).failure, jwt::Failure::Malformed);
}

namespace {

// A caller verified at time 900, asked about again later or under another secret: what was
// refused before anything was remembered is refused still.
struct RememberedCase {
    const char *name;
    // Unset means the API key carries no exp claim at all.
    std::optional<qint64> keyExpiry;
    qint64 bearerExpiry;
    qint64 askedAt;
    bool otherSecret;
    CallerFailure failure;
};

class RememberedCaller : public ::testing::TestWithParam<RememberedCase> {};

} // namespace

TEST_P(RememberedCaller, IsRefusedAsAFirstCheckWouldBe)
{
    const RememberedCase &c = GetParam();
    const QByteArray secret = "remembered-callers-secret-0123456";
    QJsonObject keyClaims{{QStringLiteral("role"), QStringLiteral("anon")},
                          {QStringLiteral("ref"), QString::fromLatin1(c.name)}};
    if (c.keyExpiry)
        keyClaims.insert(QStringLiteral("exp"), double(*c.keyExpiry));
    // The case name goes into the key's "ref" and the bearer's "sub", so no two cases share
    // credentials.
    const CallerCredentials credentials{
        jwt::sign(keyClaims, secret),
        jwt::sign({{QStringLiteral("sub"), QString::fromLatin1(c.name)},
                   {QStringLiteral("role"), QStringLiteral("authenticated")},
                   {QStringLiteral("exp"), double(c.bearerExpiry)}},
                  secret)};
    // Every case passes at 900 (bearer exp at least 1000, key exp 950 or none), so any later
    // failure comes only from the changed time or secret.
    const CallerCheck first = identifyCaller(credentials, secret, 900);
    ASSERT_TRUE(first.ok());
    const CallerCheck again = identifyCaller(
        credentials, c.otherSecret ? QByteArray("another-secret-another-secret-xx") : secret,
        c.askedAt);
    EXPECT_EQ(again.failure, c.failure);
    if (c.failure == CallerFailure::None) {
        EXPECT_EQ(again.caller.role, QStringLiteral("authenticated"));
        EXPECT_EQ(again.caller.claims.value(QLatin1String("sub")).toString(),
                  QString::fromLatin1(c.name));
        // A repeated success must return the same claims JSON as the first check.
        EXPECT_EQ(again.caller.claimsJson, first.caller.claimsJson);
        EXPECT_TRUE(again.caller.hasBearer);
    }
}

// KeyPastItsExpiry: the key expires at 950 while the bearer lasts to 5000, so asking at 950
// refuses the key as InvalidApiKey; AnotherSecret, one second after the first check, is likewise
// reported against the key, not the bearer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RememberedCaller,
    ::testing::Values(
        RememberedCase{"StillValid", std::nullopt, 1000, 999, false, CallerFailure::None},
        RememberedCase{"BearerPastItsExpiry", std::nullopt, 1000, 1000, false,
                       CallerFailure::ExpiredToken},
        RememberedCase{"KeyPastItsExpiry", 950, 5000, 950, false, CallerFailure::InvalidApiKey},
        RememberedCase{"AnotherSecret", std::nullopt, 5000, 901, true,
                       CallerFailure::InvalidApiKey}),
    brisq::test::byName);

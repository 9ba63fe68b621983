/*
 * Checks how the gateway creates accounts: by default sign-up confirms the address at once and
 * answers a session whose access token carries the account's claims and lasts about an hour, with
 * the password kept as a bcrypt hash. Refusals come with fixed status, error_code and msg values
 * and leave no account behind, and a body that is not JSON is refused on its own. A gateway
 * started with Options{true} instead answers the bare user, refuses sign-in until the mailed link
 * is opened, and that link works once. NUL characters are refused in passwords, addresses and
 * metadata at sign-up, sign-in and user updates, and TestDatabase reads the stored hash and the
 * row count.
 */
#include "tests/backend/auth/AuthClient.h"
#include "tests/backend/auth/FreshAccounts.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brisq::test;

namespace {

// Sent at sign-up and compared with both user_metadata and the token's claim, so it must come back
// unchanged in both.
const QJsonObject kProMetadata{{QStringLiteral("account_type"), QStringLiteral("pro")},
                               {QStringLiteral("role"), QStringLiteral("owner")},
                               {QStringLiteral("first_name"), QStringLiteral("Awa")},
                               {QStringLiteral("market"), QStringLiteral("ci")}};

// Text with a NUL between `before` and `after`.
QString withNul(const char *before, const char *after)
{
    // fromLatin1 of a C string stops at its first NUL, so the NUL is appended as a QChar between
    // the two parts: withNul("ab", "cdefgh") gives nine UTF-16 units with the NUL at index 2.
    return QString::fromLatin1(before) + QChar(u'\0') + QString::fromLatin1(after);
}

// One refused sign-up: a name for failure messages, the raw body posted, and the expected status,
// error_code and msg.
struct ErrorCase {
    const char *name;
    QJsonObject body;
    int status;
    const char *code;
    const char *message;
};

} // namespace

using SignUp = FreshAccounts;

TEST_F(SignUp, ConfirmsAtOnceByDefaultAndReturnsASession)
{
    AuthClient auth(GatewayProcess::shared());
    const HttpAnswer answer =
        auth.signUp(QStringLiteral(" Awa@Salon.ci "), QStringLiteral("secret1"), kProMetadata);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const QJsonObject session = answer.json();
    const QJsonObject user = session.value(QLatin1String("user")).toObject();
    EXPECT_EQ(user.value(QLatin1String("email")).toString(), QStringLiteral("awa@salon.ci"));
    EXPECT_EQ(user.value(QLatin1String("user_metadata")).toObject(), kProMetadata);
    // A non-null email_confirmed_at shows the address was confirmed without any mail.
    EXPECT_FALSE(user.value(QLatin1String("email_confirmed_at")).isNull());
    EXPECT_EQ(session.value(QLatin1String("token_type")).toString(), QStringLiteral("bearer"));
    EXPECT_FALSE(session.value(QLatin1String("refresh_token")).toString().isEmpty());

    // The access token's claims are read by claimsOf; sub must equal the user id of the answer.
    const QJsonObject claims = claimsOf(session.value(QLatin1String("access_token")).toString());
    EXPECT_EQ(claims.value(QLatin1String("sub")), user.value(QLatin1String("id")));
    EXPECT_EQ(claims.value(QLatin1String("role")).toString(), QStringLiteral("authenticated"));
    EXPECT_EQ(claims.value(QLatin1String("aud")).toString(), QStringLiteral("authenticated"));
    EXPECT_EQ(claims.value(QLatin1String("email")).toString(), QStringLiteral("awa@salon.ci"));
    EXPECT_EQ(claims.value(QLatin1String("user_metadata")).toObject(), kProMetadata);
    EXPECT_FALSE(claims.value(QLatin1String("session_id")).toString().isEmpty());
    // Seconds left before the token expires; expecting more than 3500 and at most 3600 means a
    // one-hour lifetime, with up to 100 s allowed for the test's own delay.
    const double expiresIn =
        claims.value(QLatin1String("exp")).toDouble() - double(QDateTime::currentSecsSinceEpoch());
    EXPECT_GT(expiresIn, 3500);
    EXPECT_LE(expiresIn, 3600);

    // The password is stored as a bcrypt hash, never in clear.
    const auto stored = TestDatabase::instance()
                            .exec(QStringLiteral("select encrypted_password from auth.users"))
                            .scalar()
                            .value_or(QString());
    // "$2a$10$" is the bcrypt prefix for version 2a at cost 10; the row read is the only account
    // this test signs up.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$2a$10$")));
    EXPECT_FALSE(stored.contains(QStringLiteral("secret1")));
}

TEST_F(SignUp, RefusesWithTheHostedCodes)
{
    AuthClient auth(GatewayProcess::shared());
    // The account the "same address in other case" refusal collides with.
    ASSERT_EQ(auth.signUp(QStringLiteral("taken@salon.cr"), QStringLiteral("secret1")).status, 200);
    // Each case is posted raw to /auth/v1/signup so that malformed bodies reach the gateway as
    // written.
    const ErrorCase cases[] = {
        {"same address in other case",
         {{"email", "Taken@Salon.CR"}, {"password", "another1"}},
         422,
         "user_already_exists",
         "User already registered"},
        {"short password",
         {{"email", "new@salon.cr"}, {"password", "12345"}},
         422,
         "weak_password",
         "Password should be at least 6 characters."},
        {"no password",
         {{"email", "new@salon.cr"}},
         400,
         "validation_failed",
         "Signup requires a valid password"},
        {"not an address",
         {{"email", "new-at-salon"}, {"password", "secret1"}},
         400,
         "validation_failed",
         "Unable to validate email address: invalid format"},
        {"metadata not an object",
         {{"email", "new@salon.cr"}, {"password", "secret1"}, {"data", "x"}},
         400,
         "validation_failed",
         "The user data must be a JSON object"},
        // The database would keep only "ab", a password below the minimum.
        {"NUL in the password",
         {{"email", "new@salon.cr"}, {"password", withNul("ab", "cdefgh")}},
         422,
         "validation_failed",
         "Password must not contain the NUL character"},
        {"NUL in the metadata",
         {{"email", "new@salon.cr"},
          {"password", "secret1"},
          {"data", QJsonObject{{"first_name", withNul("A", "wa")}}}},
         422,
         "validation_failed",
         "The user data must not contain the NUL character"},
        {"NUL in the address",
         {{"email", withNul("taken@salon.cr", "x")}, {"password", "secret1"}},
         400,
         "validation_failed",
         "Unable to validate email address: invalid format"},
        // Six UTF-16 units, three characters.
        {"short password of characters outside the BMP",
         {{"email", "new@salon.cr"},
          {"password", QString::fromUtf8("\U0001F600\U0001F600\U0001F600")}},
         422,
         "weak_password",
         "Password should be at least 6 characters."},
    };
    for (const ErrorCase &c : cases) {
        const HttpAnswer answer = auth.post(QStringLiteral("/auth/v1/signup"), c.body);
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_EQ(answer.json().value(QLatin1String("error_code")).toString(),
                  QString::fromLatin1(c.code))
            << c.name;
        EXPECT_EQ(answer.json().value(QLatin1String("msg")).toString(),
                  QString::fromLatin1(c.message))
            << c.name;
    }
    EXPECT_EQ(
        TestDatabase::instance().exec(QStringLiteral("select count(*) from auth.users")).scalar(),
        QStringLiteral("1"));
    // "{oops" is not JSON, so it is refused as bad_json before any field is checked; httpCall
    // sends it with the key but as a raw body.
    const HttpAnswer notJson =
        httpCall("POST", QUrl(auth.gateway().url().toString() + "/auth/v1/signup"),
                 {{"apikey", auth.gateway().anonKey().toUtf8()}}, "{oops");
    EXPECT_EQ(notJson.status, 400);
    EXPECT_EQ(notJson.json().value(QLatin1String("error_code")).toString(),
              QStringLiteral("bad_json"));
}

TEST_F(SignUp, WithConfirmationRequiredWaitsForTheMailedLink)
{
    // Options{true} makes this gateway require a mailed confirmation before sign-in.
    GatewayProcess gateway(GatewayProcess::Options{true});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    // redirect_to names a host the gateway was not told to allow; the mailed link below must leave
    // it out.
    const HttpAnswer answer =
        auth.post(QStringLiteral("/auth/v1/signup?redirect_to=https%3A%2F%2Fevil.example%2Fsteal"),
                  {{QStringLiteral("email"), QStringLiteral("wait@salon.ci")},
                   {QStringLiteral("password"), QStringLiteral("secret1")}});
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    // Without confirmation the answer is the bare user, holding neither access_token nor a
    // confirmation time.
    EXPECT_FALSE(answer.json().contains(QLatin1String("access_token")));
    EXPECT_EQ(answer.json().value(QLatin1String("email")).toString(),
              QStringLiteral("wait@salon.ci"));
    EXPECT_TRUE(answer.json().value(QLatin1String("email_confirmed_at")).isNull());

    const HttpAnswer early =
        auth.signIn(QStringLiteral("wait@salon.ci"), QStringLiteral("secret1"));
    EXPECT_EQ(early.status, 400);
    EXPECT_EQ(early.json().value(QLatin1String("error_code")).toString(),
              QStringLiteral("email_not_confirmed"));
    EXPECT_EQ(early.json().value(QLatin1String("msg")).toString(),
              QStringLiteral("Email not confirmed"));

    // The confirmation mail is already written when the sign-up answers, so the outbox is read
    // without waiting.
    ASSERT_EQ(auth.outbox().size(), 1);
    EXPECT_TRUE(auth.outbox().first().startsWith(QStringLiteral("To: wait@salon.ci")));
    const QUrl link = auth.lastLink();
    EXPECT_EQ(link.path(), QStringLiteral("/auth/v1/verify"));
    // A redirect the gateway does not know is never put in a link.
    EXPECT_FALSE(QUrlQuery(link).hasQueryItem(QStringLiteral("redirect_to")));
    // Opened as a mail client opens it: no API key, the link's token alone.
    const HttpAnswer confirmed = httpCall("GET", link);
    // httpCall is given no headers here, so the link is accepted without the API key and answers a
    // session.
    ASSERT_EQ(confirmed.status, 200) << confirmed.body.toStdString();
    EXPECT_FALSE(confirmed.json().value(QLatin1String("access_token")).toString().isEmpty());
    // The link works once.
    EXPECT_EQ(auth.get(link.path() + QLatin1Char('?') + link.query()).status, 403);
    // Once the link is opened, the sign-in refused earlier succeeds.
    EXPECT_EQ(auth.signIn(QStringLiteral("wait@salon.ci"), QStringLiteral("secret1")).status, 200);
}

TEST_F(SignUp, PasswordsWithANulAreRefusedWhereverAPasswordIsTaken)
{
    AuthClient auth(GatewayProcess::shared());
    const HttpAnswer signedUp =
        auth.signUp(QStringLiteral("nul@salon.ci"), QStringLiteral("secret1"));
    ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
    // The new account's access token is used by the two update cases below.
    const QByteArray token =
        signedUp.json().value(QLatin1String("access_token")).toString().toUtf8();
    struct Case {
        const char *name;
        HttpAnswer answer;
    };
    // Each answer is obtained while the array is built, in order, so every call has run before the
    // checks begin.
    const Case cases[] = {
        {"sign-in", auth.signIn(QStringLiteral("nul@salon.ci"), withNul("secret1", "x"))},
        {"sign-in, NUL in the address",
         auth.signIn(withNul("nul@salon.ci", "x"), QStringLiteral("secret1"))},
        {"change", auth.put(QStringLiteral("/auth/v1/user"),
                            {{QStringLiteral("password"), withNul("ab", "cdefgh")}}, token)},
        {"metadata change",
         auth.put(QStringLiteral("/auth/v1/user"),
                  {{QStringLiteral("data"),
                    QJsonObject{{QStringLiteral("first_name"), withNul("A", "wa")}}}},
                  token)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.answer.status, 422) << c.name << ": " << c.answer.body.toStdString();
        EXPECT_EQ(c.answer.json().value(QLatin1String("error_code")).toString(),
                  QStringLiteral("validation_failed"))
            << c.name;
    }
    // "ab" is what a password truncated at its NUL would leave; refusing it, while the old
    // password still works, shows that the refused change stored nothing.
    EXPECT_EQ(auth.signIn(QStringLiteral("nul@salon.ci"), QStringLiteral("ab")).status, 400);
    EXPECT_EQ(auth.signIn(QStringLiteral("nul@salon.ci"), QStringLiteral("secret1")).status, 200);
}

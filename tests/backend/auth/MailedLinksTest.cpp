// The mailed links as a hosted project's clients finish them, and the mails' language: the
// confirmation and recovery mails speak the account's market language.
#include "tests/backend/auth/AuthClient.h"
#include "tests/backend/auth/FreshAccounts.h"
#include "tests/support/WaitUntil.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brisq::test;

namespace {

using MailedLinks = FreshAccounts;

// Builds the sign-up metadata of a pro account whose market chooses the mails' language: "ci"
// gives the French subjects and "cr" the Spanish ones in the test below.
QJsonObject ownerIn(const char *market)
{
    return {{QStringLiteral("account_type"), QStringLiteral("pro")},
            {QStringLiteral("first_name"), QStringLiteral("Awa")},
            {QStringLiteral("market"), QString::fromLatin1(market)}};
}

// Asks a recovery for `email` and waits for its mail (written after the answer).
QString recoveryMailFor(const AuthClient &auth, const QString &email)
{
    // Counting the outbox first lets the wait below tell the new recovery mail from any mail
    // already there, such as the confirmation written at sign-up.
    const qsizetype before = auth.outbox().size();
    const HttpAnswer answer =
        auth.post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), email}});
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    // The recovery answer comes before its mail is written, so the outbox is polled until it
    // grows; if waitUntil gives up at its 10000 limit an empty string comes back, which callers
    // check with isEmpty.
    if (!waitUntil([&] { return auth.outbox().size() > before; }, 10000))
        return {};
    return auth.outbox().constLast();
}

} // namespace

TEST_F(MailedLinks, MailsSpeakTheLanguageOfTheAccountsMarket)
{
    // The sign-up below must write a confirmation mail, which this gateway of its own, started
    // with Options{true}, does; start() answers an empty string when it succeeds.
    GatewayProcess gateway(GatewayProcess::Options{true});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    struct Case {
        const char *market;
        QString email;
        QString confirmation;
        QString recovery;
    };
    for (const Case &c :
         {Case{"ci", QStringLiteral("awa@salon.ci"), QStringLiteral("Confirmez votre inscription"),
               QStringLiteral("Réinitialisez votre mot de passe")},
          Case{"cr", QStringLiteral("ana@salon.cr"), QStringLiteral("Confirma tu registro"),
               QStringLiteral("Restablece tu contraseña")}}) {
        const HttpAnswer signedUp = auth.signUp(c.email, QStringLiteral("secret1"), ownerIn(c.market));
        ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
        // No wait here: the confirmation mail is already in the outbox when the sign-up answers,
        // unlike the recovery mail.
        ASSERT_FALSE(auth.outbox().isEmpty());
        // Only the Subject line is matched, e.g. "Subject: Confirmez votre inscription" for the
        // "ci" account, so the body's wording may change freely.
        EXPECT_TRUE(auth.outbox().constLast().contains(QStringLiteral("Subject: ") + c.confirmation))
            << auth.outbox().constLast().toStdString();
        const QString recovery = recoveryMailFor(auth, c.email);
        EXPECT_TRUE(recovery.contains(QStringLiteral("Subject: ") + c.recovery))
            << recovery.toStdString();
    }
}

TEST_F(MailedLinks, VerifyByPostTakesTheLinksTokenAndAnswersTheSession)
{
    AuthClient auth(GatewayProcess::shared());
    const QString email = QStringLiteral("verify@salon.cr");
    ASSERT_EQ(auth.signUp(email, QStringLiteral("secret1"), ownerIn("cr")).status, 200);
    // The recovery mail is needed only for its link, which lastLink reads; an empty result means
    // the mail never came and the test stops.
    ASSERT_FALSE(recoveryMailFor(auth, email).isEmpty());
    const QString token =
        QUrlQuery(auth.lastLink()).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    ASSERT_FALSE(token.isEmpty());

    // The client's verifyOtp({token_hash, type}) sends exactly this.
    const QJsonObject body{{QStringLiteral("type"), QStringLiteral("recovery")},
                           {QStringLiteral("token_hash"), token}};
    const HttpAnswer verified = auth.post(QStringLiteral("/auth/v1/verify"), body);
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    const QJsonObject session = verified.json();
    EXPECT_FALSE(session.value(QLatin1String("access_token")).toString().isEmpty());
    EXPECT_FALSE(session.value(QLatin1String("refresh_token")).toString().isEmpty());
    EXPECT_EQ(session.value(QLatin1String("user"))[QLatin1String("email")].toString(), email);
    const QByteArray access = session.value(QLatin1String("access_token")).toString().toUtf8();
    // Setting a password with the access token verify returned shows that the session belongs to
    // the mailed account.
    EXPECT_EQ(auth.put(QStringLiteral("/auth/v1/user"),
                       {{QStringLiteral("password"), QStringLiteral("reset-secret")}}, access)
                  .status,
              200);

    struct Refusal {
        const char *name;
        QJsonObject body;
        int status;
        const char *code;
    };
    // The first refusal resends the same body, whose token the call above consumed, so it gets 403
    // otp_expired; a missing token or an unknown type fail validation with 400 before any token is
    // looked up.
    for (const Refusal &r : {
             Refusal{"used twice", body, 403, "otp_expired"},
             Refusal{"no token", {{QStringLiteral("type"), QStringLiteral("recovery")}}, 400,
                     "validation_failed"},
             Refusal{"unknown type",
                     {{QStringLiteral("type"), QStringLiteral("magic")},
                      {QStringLiteral("token_hash"), token}},
                     400, "validation_failed"},
         }) {
        const HttpAnswer refused = auth.post(QStringLiteral("/auth/v1/verify"), r.body);
        EXPECT_EQ(refused.status, r.status) << r.name << ": " << refused.body.toStdString();
        EXPECT_EQ(refused.json().value(QLatin1String("error_code")).toString().toStdString(),
                  r.code)
            << r.name;
    }
    // Unlike the mailed link, the POST form is an API call: it needs the key.
    const HttpAnswer keyless = httpCall(
        "POST", QUrl(auth.gateway().url().toString() + QStringLiteral("/auth/v1/verify")), {},
        QJsonDocument(body).toJson());
    // The body holds an already used token, yet the answer is 401 and not 403, so the key is
    // checked before the token.
    EXPECT_EQ(keyless.status, 401);
}

/*
 * Exercises the gateway's sessions for one account that the Session fixture signs up in each
 * SetUp, keeping that first answer as the session the tests start from. The tests cover password
 * sign-in and its refusals, refresh-token rotation with its short reuse interval, concurrent
 * refreshes, local and global sign-out, the per-address lock after failed sign-ins, reading and
 * updating the user, and recovery mails written only after the answer. Access and refresh tokens
 * are read out of session JSON by the fixture's helpers and passed back to AuthClient. Tests that
 * need state kept away from the shared gateway, such as a lock or an unwritable outbox, start a
 * GatewayProcess of their own on the same database, and TestDatabase is used to move stored
 * timestamps back.
 */
#include "tests/backend/auth/AuthClient.h"
#include "tests/backend/auth/FreshAccounts.h"
#include "tests/support/WaitUntil.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

using namespace brisq::test;

namespace {

// One signed-up account per test, on the process's gateway.
class Session : public FreshAccounts {
protected:
    // The base fixture's SetUp runs first; a failed ASSERT here is fatal, so Google Test skips the
    // test body rather than running it without an account.
    void SetUp() override
    {
        FreshAccounts::SetUp();
        const HttpAnswer answer = auth.signUp(kEmail, kPassword);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        first = answer.json();
    }
    // Gives the access token as UTF-8 bytes, the form the AuthClient calls below take it in; an
    // empty array if the object has none.
    QByteArray accessToken(const QJsonObject &session) const
    {
        return session.value(QLatin1String("access_token")).toString().toUtf8();
    }
    QString refreshToken(const QJsonObject &session) const
    {
        return session.value(QLatin1String("refresh_token")).toString();
    }
    // Reads error_code from an error answer; answers without one give an empty string, which never
    // equals the codes compared below.
    static QString code(const HttpAnswer &answer)
    {
        return answer.json().value(QLatin1String("error_code")).toString();
    }

    const QString kEmail = QStringLiteral("owner@salon.cr");
    const QString kPassword = QStringLiteral("secret1");
    // Members are built when the fixture is constructed, before SetUp runs, so this client is
    // ready for the sign-up there.
    AuthClient auth{GatewayProcess::shared()};
    // The session answered by SetUp's sign-up; tests refresh it, sign it out or use its access
    // token.
    QJsonObject first;
};

} // namespace

TEST_F(Session, WrongPasswordAndUnknownAddressGetTheSameAnswer)
{
    // Both the existing account with a wrong password and an address that has no account must get
    // the very same body, so the answer never tells whether an address is registered.
    for (const QString &email : {kEmail, QStringLiteral("nobody@salon.cr")}) {
        const HttpAnswer answer = auth.signIn(email, QStringLiteral("wrong-password"));
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(
            answer.json(),
            (QJsonObject{{QStringLiteral("code"), 400},
                         {QStringLiteral("error_code"), QStringLiteral("invalid_credentials")},
                         {QStringLiteral("msg"), QStringLiteral("Invalid login credentials")}}));
    }
    // Clients that ask for the dated API get its shape.
    const HttpAnswer versioned = httpCall(
        "POST", QUrl(auth.gateway().url().toString() + "/auth/v1/token?grant_type=password"),
        {{"apikey", auth.gateway().anonKey().toUtf8()}, {"X-Supabase-Api-Version", "2024-01-01"}},
        R"({"email":"owner@salon.cr","password":"nope"})");
    // With the dated API header the same refusal takes another shape: code holds the string,
    // message replaces msg and no numeric code is left.
    EXPECT_EQ(
        versioned.json(),
        (QJsonObject{{QStringLiteral("code"), QStringLiteral("invalid_credentials")},
                     {QStringLiteral("message"), QStringLiteral("Invalid login credentials")}}));
    // A leading space and capitals still find the account, so the address is normalised before it
    // is looked up.
    const HttpAnswer good = auth.signIn(QStringLiteral(" OWNER@salon.cr"), kPassword);
    EXPECT_EQ(good.status, 200);
}

TEST_F(Session, RefreshRotatesAndAReusedTokenEndsTheSession)
{
    const HttpAnswer second = auth.refresh(refreshToken(first));
    ASSERT_EQ(second.status, 200) << second.body.toStdString();
    EXPECT_NE(refreshToken(second.json()), refreshToken(first));
    // Rotation changes only the refresh token; the session_id claim of both access tokens stays
    // the same.
    EXPECT_EQ(
        claimsOf(QString::fromUtf8(accessToken(second.json()))).value(QLatin1String("session_id")),
        claimsOf(QString::fromUtf8(accessToken(first))).value(QLatin1String("session_id")));

    // Used again at once (a second window refreshing too): the same new session, as the
    // hosted service answers within its reuse interval.
    const HttpAnswer again = auth.refresh(refreshToken(first));
    ASSERT_EQ(again.status, 200) << again.body.toStdString();
    // A reuse within the interval is answered with the child already made, not a new one, so two
    // windows refreshing together end up with one token.
    EXPECT_EQ(refreshToken(again.json()), refreshToken(second.json()));
    EXPECT_EQ(
        claimsOf(QString::fromUtf8(accessToken(again.json()))).value(QLatin1String("session_id")),
        claimsOf(QString::fromUtf8(accessToken(first))).value(QLatin1String("session_id")));

    // Past the interval (its rotation moved 11 s back), reuse means the chain leaked.
    TestDatabase::instance().exec(
        QStringLiteral("update auth.refresh_tokens set updated_at = updated_at - interval '11 s'"
                       " where revoked"));
    // The update moved every revoked token's rotation 11 s back, outside the reuse interval, so
    // this reuse is refused and the whole chain is revoked.
    const HttpAnswer reused = auth.refresh(refreshToken(first));
    EXPECT_EQ(reused.status, 400);
    EXPECT_EQ(code(reused), QStringLiteral("refresh_token_already_used"));
    EXPECT_EQ(reused.json().value(QLatin1String("msg")).toString(),
              QStringLiteral("Invalid Refresh Token: Already Used"));
    // Its newest token is revoked too.
    EXPECT_EQ(code(auth.refresh(refreshToken(second.json()))),
              QStringLiteral("refresh_token_already_used"));
    // A token that was never issued gets refresh_token_not_found, told apart from the already_used
    // of a revoked one.
    const HttpAnswer unknown = auth.refresh(QStringLiteral("not-a-token"));
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(code(unknown), QStringLiteral("refresh_token_not_found"));
}

// Four requests go through one QNetworkAccessManager rather than AuthClient so that they are all
// posted before any answer is read and reach the gateway together.
TEST_F(Session, ParallelRefreshesWithOneTokenShareTheNewSession)
{
    const QString token = refreshToken(first);
    QList<QNetworkReply *> replies;
    QNetworkAccessManager manager;
    const QUrl url(auth.gateway().url().toString() +
                   QStringLiteral("/auth/v1/token?grant_type=refresh_token"));
    for (int i = 0; i < 4; ++i) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("apikey", auth.gateway().anonKey().toUtf8());
        replies.append(manager.post(
            request, QJsonDocument(QJsonObject{{"refresh_token", token}}).toJson()));
    }
    // All four replies must finish within the 30000 limit before their bodies are read.
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::all_of(replies.cbegin(), replies.cend(),
                               [](QNetworkReply *r) { return r->isFinished(); });
        },
        30000));
    // A set of the answered refresh tokens: four answers carrying one child t2 give {t2} of size
    // 1, while any fresh rotation would add a second entry.
    QSet<QString> children;
    for (QNetworkReply *reply : replies) {
        const QByteArray body = reply->readAll();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200)
            << body.constData();
        children.insert(refreshToken(QJsonDocument::fromJson(body).object()));
        // The replies are parented to the manager; deleteLater frees each one once control returns
        // to the event loop.
        reply->deleteLater();
    }
    EXPECT_EQ(children.size(), 1);
    // The shared child goes on working: nothing was revoked.
    EXPECT_EQ(auth.refresh(*children.cbegin()).status, 200);
}

TEST_F(Session, LogoutRevokesTheRefreshTokensAndTheSession)
{
    // A second sign-in of the same account stands for another device with its own session.
    const HttpAnswer other = auth.signIn(kEmail, kPassword);
    ASSERT_EQ(other.status, 200);
    // scope=local signs out only the session of the access token given, answering 204 with no
    // body.
    EXPECT_EQ(
        auth.post(QStringLiteral("/auth/v1/logout?scope=local"), {}, accessToken(first)).status,
        204);
    // After a sign-out the refresh token is gone, reported as not_found rather than as a reuse.
    EXPECT_EQ(code(auth.refresh(refreshToken(first))), QStringLiteral("refresh_token_not_found"));
    const HttpAnswer user = auth.get(QStringLiteral("/auth/v1/user"), accessToken(first));
    // The access token is still well formed, but its session has ended, so reading the user gets
    // 403 session_not_found.
    EXPECT_EQ(user.status, 403);
    EXPECT_EQ(code(user), QStringLiteral("session_not_found"));
    // The other device's session is untouched by a local sign-out...
    EXPECT_EQ(auth.get(QStringLiteral("/auth/v1/user"), accessToken(other.json())).status, 200);
    // ...and ended by a global one (the default), which may be repeated.
    EXPECT_EQ(auth.post(QStringLiteral("/auth/v1/logout"), {}, accessToken(other.json())).status,
              204);
    EXPECT_EQ(code(auth.refresh(refreshToken(other.json()))),
              QStringLiteral("refresh_token_not_found"));
    // Signing out again with a token whose session has already ended still answers 204.
    EXPECT_EQ(auth.post(QStringLiteral("/auth/v1/logout"), {}, accessToken(other.json())).status,
              204);
}

TEST_F(Session, RepeatedFailedSignInsAreRateLimitedPerAddress)
{
    // A gateway of its own, so the lock these guesses earn ends with the test.
    GatewayProcess own;
    // Started on the shared database, so the account SetUp created exists here too and only the
    // lock differs.
    ASSERT_EQ(own.start(), QString());
    AuthClient auth(own);
    // Five wrong passwords each get the usual 400; after them even the right password gets 429.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(auth.signIn(kEmail, QStringLiteral("wrong-password")).status, 400) << i;
    const HttpAnswer limited = auth.signIn(kEmail, kPassword);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(code(limited), QStringLiteral("over_request_rate_limit"));
    // Capitals name the same address, so the lock is counted after case folding and cannot be
    // dodged that way.
    EXPECT_EQ(auth.signIn(QStringLiteral("OWNER@salon.cr"), kPassword).status, 429);
    // Another account of the same client is not locked out by these five.
    ASSERT_EQ(auth.signUp(QStringLiteral("staff@salon.cr"), kPassword).status, 200);
    // Another address from the same client still signs in, so the lock is per address and not per
    // client.
    EXPECT_EQ(auth.signIn(QStringLiteral("staff@salon.cr"), kPassword).status, 200);
}

TEST_F(Session, UserReadAndUpdate)
{
    const HttpAnswer read = auth.get(QStringLiteral("/auth/v1/user"), accessToken(first));
    ASSERT_EQ(read.status, 200);
    EXPECT_EQ(read.json().value(QLatin1String("email")).toString(), kEmail);

    const QJsonObject metadata{{QStringLiteral("first_name"), QStringLiteral("Ana")},
                               {QStringLiteral("market"), QStringLiteral("cr")}};
    ASSERT_EQ(auth.put(QStringLiteral("/auth/v1/user"), {{QStringLiteral("data"), metadata}},
                       accessToken(first))
                  .status,
              200);
    // Metadata updates merge: a given key replaces its value and a null removes the key, so
    // {first_name: Ana, market: cr} with {first_name: Ana María, market: null} becomes
    // {first_name: Ana María}.
    const HttpAnswer merged =
        auth.put(QStringLiteral("/auth/v1/user"),
                 {{QStringLiteral("data"),
                   QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Ana María")},
                               {QStringLiteral("market"), QJsonValue::Null}}}},
                 accessToken(first));
    EXPECT_EQ(merged.json().value(QLatin1String("user_metadata")).toObject(),
              (QJsonObject{{QStringLiteral("first_name"), QStringLiteral("Ana María")}}));

    const HttpAnswer weak =
        auth.put(QStringLiteral("/auth/v1/user"),
                 {{QStringLiteral("password"), QStringLiteral("123")}}, accessToken(first));
    // "123" has three characters, under the minimum of six, so it is refused as weak_password and
    // the password stays as it was.
    EXPECT_EQ(weak.status, 422);
    EXPECT_EQ(code(weak), QStringLiteral("weak_password"));
    ASSERT_EQ(auth.put(QStringLiteral("/auth/v1/user"),
                       {{QStringLiteral("password"), QStringLiteral("new-secret")}},
                       accessToken(first))
                  .status,
              200);
    // After the change the old password is refused with 400 and the new one signs in.
    EXPECT_EQ(auth.signIn(kEmail, kPassword).status, 400);
    EXPECT_EQ(auth.signIn(kEmail, QStringLiteral("new-secret")).status, 200);
}

// The mail is written after the reply, so a known address costs no more than an unknown one
// and even a mail that cannot be written answers as an unknown address does.
TEST_F(Session, RecoveryAnswersBeforeTheMailIsWritten)
{
    // /dev/null is not a directory, so no outbox can be created under it and every mail write
    // fails.
    GatewayProcess gateway({.extraArguments = {"--outbox", "/dev/null/outbox"}});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient broken(gateway); // on the same database: kEmail has an account
    // An unknown address and the known kEmail both get 200 with "{}": the reply is sent before the
    // mail is written, so the failing write cannot show in it.
    for (const QString &email : {QStringLiteral("ghost@salon.cr"), kEmail}) {
        const HttpAnswer answer =
            broken.post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), email}});
        EXPECT_EQ(answer.status, 200) << email.toStdString() << ": " << answer.body.toStdString();
        EXPECT_EQ(answer.body, "{}") << email.toStdString();
    }
}

TEST_F(Session, RecoveryMailsOnlyKnownAddressesButAnswersTheSame)
{
    const HttpAnswer unknown =
        auth.post(QStringLiteral("/auth/v1/recover"),
                  {{QStringLiteral("email"), QStringLiteral("ghost@salon.cr")}});
    EXPECT_EQ(unknown.status, 200);
    EXPECT_TRUE(auth.outbox().isEmpty());
    const HttpAnswer known =
        auth.post(QStringLiteral("/auth/v1/recover"), {{QStringLiteral("email"), kEmail}});
    EXPECT_EQ(known.status, 200);
    // Identical bodies for a known and an unknown address, so the answer tells nothing about which
    // addresses have accounts.
    EXPECT_EQ(known.body, unknown.body);
    // Written after the reply.
    ASSERT_TRUE(waitUntil([this] { return !auth.outbox().isEmpty(); }, 10000));
    // Exactly one mail, the known address's: the unknown one left none.
    ASSERT_EQ(auth.outbox().size(), 1);
    const QUrl link = auth.lastLink();
    // The mailed link is replayed through AuthClient by its path and query; the session it answers
    // is then used to set the password.
    const HttpAnswer session = auth.get(link.path() + QLatin1Char('?') + link.query());
    ASSERT_EQ(session.status, 200) << session.body.toStdString();
    EXPECT_EQ(auth.put(QStringLiteral("/auth/v1/user"),
                       {{QStringLiteral("password"), QStringLiteral("reset-secret")}},
                       accessToken(session.json()))
                  .status,
              200);
    EXPECT_EQ(auth.signIn(kEmail, QStringLiteral("reset-secret")).status, 200);
}

// Password guesses, sign-ups and mails are limited per account and per client address, and
// bcrypt's 72-byte limit is refused rather than cut short.
#include "tests/backend/auth/AuthClient.h"
#include "tests/backend/auth/FreshAccounts.h"
#include "tests/backend/server/RawConnection.h"

#include "backend/gateway/keys/Jwt.h"

#include <QDateTime>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brisq::test;

namespace {

const QString kPassword = QStringLiteral("secret1");

QString codeOf(const HttpAnswer &answer)
{
    return answer.json().value(QLatin1String("error_code")).toString();
}

int countStatus(const QList<HttpAnswer> &answers, int status)
{
    return int(std::count_if(answers.begin(), answers.end(),
                             [status](const HttpAnswer &a) { return a.status == status; }));
}

// The program's limit of failed sign-ins per account and client address.
constexpr int kFailureLimit = 5;

using AuthThrottle = FreshAccounts;

TEST_F(AuthThrottle, GuessesSentInParallelAreCountedBeforeTheirCheck)
{
    AuthClient auth(GatewayProcess::shared());
    const QString email = QStringLiteral("parallel@salon.cr");
    ASSERT_EQ(auth.signUp(email, kPassword).status, 200);

    QList<QPair<QString, QString>> wrong;
    for (int i = 0; i < 4 * kFailureLimit; ++i)
        wrong.append({email, QStringLiteral("guess-%1").arg(i)});
    const QList<HttpAnswer> guessed = auth.signInAtOnce(wrong);
    EXPECT_EQ(countStatus(guessed, 400), kFailureLimit) << "passwords checked past the limit";
    EXPECT_EQ(countStatus(guessed, 429), wrong.size() - kFailureLimit);

    // Past the limit, the right password sent in parallel gets in no more than alone.
    const QList<HttpAnswer> right =
        auth.signInAtOnce(QList<QPair<QString, QString>>(10, {email, kPassword}));
    EXPECT_EQ(countStatus(right, 200), 0);
    EXPECT_EQ(countStatus(right, 429), right.size());
    for (const HttpAnswer &answer : right)
        EXPECT_EQ(codeOf(answer), QStringLiteral("over_request_rate_limit"));
}

TEST_F(AuthThrottle, OneAccountsFailuresNeverLockAnotherOut)
{
    AuthClient auth(GatewayProcess::shared());
    const QString victim = QStringLiteral("victim@salon.cr");
    const QString attacked = QStringLiteral("attacked@salon.cr");
    ASSERT_EQ(auth.signUp(victim, kPassword).status, 200);
    ASSERT_EQ(auth.signUp(attacked, kPassword).status, 200);

    // From the same client address as everyone else: guesses on many unknown addresses, and
    // one real account guessed past its limit.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(auth.signIn(QStringLiteral("ghost-%1@salon.cr").arg(i), kPassword).status, 400);
    for (int i = 0; i < 2 * kFailureLimit; ++i)
        auth.signIn(attacked, QStringLiteral("wrong"));
    EXPECT_EQ(auth.signIn(attacked, kPassword).status, 429);

    const HttpAnswer signedIn = auth.signIn(victim, kPassword);
    EXPECT_EQ(signedIn.status, 200) << signedIn.body.toStdString();
}

// The status of a POST of `email` and `password` to `path` sent from the client address `from`.
int postFrom(GatewayProcess &gateway, const char *from, const QByteArray &path,
             const QString &email, const QString &password)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("email"), email},
                                                      {QStringLiteral("password"), password}})
                                .toJson(QJsonDocument::Compact);
    RawConnection connection(gateway.url(), QHostAddress(QString::fromLatin1(from)));
    if (!connection.send("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                         gateway.anonKey().toUtf8() +
                         "\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body))
        return 0;
    return connection.read().status;
}

// The status of a password sign-in sent from the client address `from`.
int signInFrom(GatewayProcess &gateway, const char *from, const QString &email,
               const QString &password)
{
    return postFrom(gateway, from, "/auth/v1/token?grant_type=password", email, password);
}

// Guesses spread over many client addresses stop at the account's ceiling; past it, an
// address the owner signed in from and that has not failed still gets in, so failures from
// one address never lock the owner out everywhere.
TEST_F(AuthThrottle, GuessesFromManyAddressesStopAtTheAccountsCeiling)
{
    GatewayProcess gateway({.extraArguments = {"--max-account-sign-in-failures", "6"}});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    const QString owner = QStringLiteral("ceiling@salon.cr");
    ASSERT_EQ(auth.signUp(owner, kPassword).status, 200);
    ASSERT_EQ(signInFrom(gateway, "127.0.0.1", owner, kPassword), 200);
    ASSERT_EQ(signInFrom(gateway, "127.0.0.3", owner, kPassword), 200);

    // The owner's own address guessed to its limit, then one guess from each of ten others.
    for (int i = 0; i < kFailureLimit; ++i)
        EXPECT_EQ(signInFrom(gateway, "127.0.0.1", owner, QStringLiteral("wrong")), 400) << i;
    QList<int> spread;
    for (int i = 10; i < 20; ++i)
        spread.append(signInFrom(gateway, QStringLiteral("127.0.0.%1").arg(i).toLatin1(), owner,
                                 QStringLiteral("wrong")));
    EXPECT_EQ(spread.count(400), 6 - kFailureLimit) << "passwords checked past the ceiling";
    EXPECT_EQ(spread.count(429), spread.size() - (6 - kFailureLimit));

    struct Case {
        const char *from;
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1", 429},  // failed
        {"127.0.0.10", 429}, // failed
        {"127.0.0.30", 429}, // never signed in: one more guesser, as far as anyone can tell
        {"127.0.0.3", 200},  // the owner's, without failures
    };
    for (const Case &c : cases)
        EXPECT_EQ(signInFrom(gateway, c.from, owner, kPassword), c.status) << c.from;
}

// Sign-ups are limited per client address and for all addresses together, so fresh accounts
// spread over several loopback addresses stop at the total.
TEST_F(AuthThrottle, SignUpsAreLimitedPerClientAddressAndInAll)
{
    GatewayProcess gateway({.maxSignUps = 3, .maxTotalSignUps = 5});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(auth.signUp(QStringLiteral("new-%1@salon.cr").arg(i), kPassword).status, 200);
    const HttpAnswer refused = auth.signUp(QStringLiteral("one-more@salon.cr"), kPassword);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(codeOf(refused), QStringLiteral("over_request_rate_limit"));
    EXPECT_EQ(refused.json().value(QLatin1String("msg")).toString(),
              QStringLiteral("Request rate limit reached"));

    struct Case {
        const char *from;
        int status;
    };
    const Case spread[] = {
        {"127.0.0.2", 200},
        {"127.0.0.3", 200},
        {"127.0.0.4", 429}, // five in all
        {"127.0.0.2", 429},
    };
    int n = 0;
    for (const Case &c : spread)
        EXPECT_EQ(postFrom(gateway, c.from, "/auth/v1/signup",
                           QStringLiteral("spread-%1@salon.cr").arg(n++), kPassword),
                  c.status)
            << c.from << " sign-up " << n;
}

// A salon owner's session, as the gateway's own tokens say it (the account need not be
// confirmed for the test).
QByteArray ownerToken(GatewayProcess &gateway, const QString &email)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString id =
        TestDatabase::instance()
            .exec(QStringLiteral("select id::text from auth.users where email = $1"), {email})
            .scalar()
            .value_or(QString());
    return brisq::server::jwt::sign({{QStringLiteral("sub"), id},
                                     {QStringLiteral("role"), QStringLiteral("authenticated")},
                                     {QStringLiteral("aud"), QStringLiteral("authenticated")},
                                     {QStringLiteral("iat"), double(now)},
                                     {QStringLiteral("exp"), double(now + 600)}},
                                    gateway.jwtSecret());
}

// The confirmation, recovery and staff invitation mails all count against the limits.
TEST_F(AuthThrottle, MailsArePacedPerAddressAndLimitedPerClientAddress)
{
    GatewayProcess gateway(
        {.requireEmailConfirmation = true, .maxMails = 3, .mailIntervalSeconds = 60});
    ASSERT_EQ(gateway.start(), QString());
    AuthClient auth(gateway);
    const auto recover = [&](const char *email) {
        return auth.post(QStringLiteral("/auth/v1/recover"),
                         {{QStringLiteral("email"), QString::fromLatin1(email)}});
    };
    const auto invite = [&](const QByteArray &owner, const char *email) {
        const QJsonObject staff{{QStringLiteral("first_name"), QStringLiteral("Ana")},
                                {QStringLiteral("last_name"), QStringLiteral("Mora")},
                                {QStringLiteral("email"), QString::fromLatin1(email)},
                                {QStringLiteral("role"), QStringLiteral("employee")}};
        return httpCall(
            "POST", QUrl(gateway.url().toString() + "/functions/v1/create-employee"),
            {{"apikey", gateway.anonKey().toUtf8()}, {"Authorization", "Bearer " + owner}},
            QJsonDocument(staff).toJson(QJsonDocument::Compact));
    };

    ASSERT_EQ(auth.signUp(QStringLiteral("mailed@salon.cr"), kPassword,
                          {{QStringLiteral("account_type"), QStringLiteral("pro")},
                           {QStringLiteral("business_name"), QStringLiteral("Salon Mora")},
                           {QStringLiteral("market"), QStringLiteral("cr")}})
                  .status,
              200);
    ASSERT_EQ(auth.outbox().size(), 1); // the confirmation
    const QByteArray owner = ownerToken(gateway, QStringLiteral("mailed@salon.cr"));
    // The same address again at once: the hosted service's wait, whether or not it has an
    // account.
    const HttpAnswer tooSoon = recover("mailed@salon.cr");
    EXPECT_EQ(tooSoon.status, 429);
    EXPECT_EQ(codeOf(tooSoon), QStringLiteral("over_email_send_rate_limit"));
    EXPECT_TRUE(tooSoon.json()
                    .value(QLatin1String("msg"))
                    .toString()
                    .startsWith(QStringLiteral("For security purposes, you can only request "
                                               "this after ")))
        << tooSoon.body.toStdString();
    EXPECT_EQ(recover("ghost-1@salon.cr").status, 200);
    EXPECT_EQ(recover("ghost-1@salon.cr").status, 429);
    const HttpAnswer invited = invite(owner, "staff-1@salon.cr");
    EXPECT_EQ(invited.status, 200) << invited.body.toStdString();
    EXPECT_FALSE(invited.json().contains(QLatin1String("error"))) << invited.body.toStdString();
    // Three mails caused by this client address this hour: no more, to any address.
    const HttpAnswer overLimit = recover("ghost-3@salon.cr");
    EXPECT_EQ(overLimit.status, 429);
    EXPECT_EQ(codeOf(overLimit), QStringLiteral("over_email_send_rate_limit"));
    EXPECT_EQ(overLimit.json().value(QLatin1String("msg")).toString(),
              QStringLiteral("Email rate limit exceeded"));
    const HttpAnswer signUp = auth.signUp(QStringLiteral("late@salon.cr"), kPassword);
    EXPECT_EQ(signUp.status, 429);
    // An invitation past the limit makes no account: the functions' shape of the refusal.
    const HttpAnswer lateInvitation = invite(owner, "staff-2@salon.cr");
    EXPECT_EQ(lateInvitation.status, 429);
    EXPECT_EQ(
        lateInvitation.json(),
        (QJsonObject{{QStringLiteral("code"), QStringLiteral("over_email_send_rate_limit")},
                     {QStringLiteral("message"), QStringLiteral("Email rate limit exceeded")}}));
    EXPECT_EQ(
        TestDatabase::instance()
            .exec(QStringLiteral("select count(*) from auth.users where email like 'staff-%'"))
            .scalar(),
        QStringLiteral("1"));
    EXPECT_EQ(auth.outbox().size(), 2); // the confirmation and the first invitation
}

TEST_F(AuthThrottle, PasswordsLongerThanBcryptReadsAreRefused)
{
    AuthClient auth(GatewayProcess::shared());
    const QString longest(72, QLatin1Char('p'));
    const HttpAnswer signedUp = auth.signUp(QStringLiteral("long@salon.cr"), longest);
    ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
    const QByteArray token =
        signedUp.json().value(QLatin1String("access_token")).toString().toUtf8();

    const struct {
        const char *name;
        QString password;
    } tooLong[] = {
        {"73 ASCII bytes", longest + QLatin1Char('x')},
        {"37 two-byte characters (74 bytes)", QString(37, QChar(0x00e9))},
    };
    for (const auto &c : tooLong) {
        SCOPED_TRACE(c.name);
        const HttpAnswer signUp = auth.signUp(QStringLiteral("longer@salon.cr"), c.password);
        EXPECT_EQ(signUp.status, 422);
        EXPECT_EQ(codeOf(signUp), QStringLiteral("validation_failed"));
        EXPECT_TRUE(
            signUp.json().value(QLatin1String("msg")).toString().contains(QStringLiteral("72")));
        EXPECT_EQ(auth.put(QStringLiteral("/auth/v1/user"),
                           {{QStringLiteral("password"), c.password}}, token)
                      .status,
                  422);
    }
    // A different tail past byte 72 no longer signs in as the first 72 bytes did.
    EXPECT_EQ(auth.signIn(QStringLiteral("long@salon.cr"), longest + QStringLiteral("tail")).status,
              422);
    EXPECT_EQ(auth.signIn(QStringLiteral("long@salon.cr"), longest).status, 200);
}

} // namespace

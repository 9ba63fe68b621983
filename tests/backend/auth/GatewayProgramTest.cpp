#include "tests/backend/auth/FreshAccounts.h"
#include "tests/backend/auth/AuthClient.h"
#include "tests/support/TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brisq::test;

using GatewayProgram = FreshAccounts;

TEST_F(GatewayProgram, PrintsOneReadyLineAndStopsCleanlyOnSigterm)
{
    GatewayProcess gateway;
    ASSERT_EQ(gateway.start(), QString());
    static const QRegularExpression shape(
        QStringLiteral("^\\{\"url\":\"http://"
                       "127\\.0\\.0\\.1:\\d+\",\"anon_key\":\"[\\w-]+\\.[\\w-]+\\.[\\w-]+\"\\}$"));
    EXPECT_TRUE(shape.match(QString::fromUtf8(gateway.readyLine())).hasMatch())
        << gateway.readyLine().toStdString();
    // No secret in the line.
    EXPECT_FALSE(gateway.readyLine().contains(gateway.jwtSecret()));
    EXPECT_FALSE(gateway.readyLine().contains(gateway.serviceRoleKey().toUtf8()));
    EXPECT_EQ(claimsOf(gateway.anonKey()).value(QLatin1String("role")).toString(),
              QStringLiteral("anon"));
    EXPECT_EQ(claimsOf(gateway.serviceRoleKey()).value(QLatin1String("role")).toString(),
              QStringLiteral("service_role"));

    const HttpAnswer placeholder =
        httpCall("GET", QUrl(gateway.url().toString() + "/storage/v1/bucket"),
                 {{"apikey", gateway.anonKey().toUtf8()}});
    EXPECT_EQ(placeholder.status, 404);
    EXPECT_TRUE(placeholder.json().contains(QLatin1String("message")));

    EXPECT_EQ(gateway.stop(), 0);
    EXPECT_EQ(httpCall("GET", QUrl(gateway.url().toString() + "/auth/v1/user")).status, 0);
}

TEST_F(GatewayProgram, ServesRestUnderTheCallersRoleAndRefusesBadTokens)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    AuthClient auth(gateway);
    const HttpAnswer signedUp =
        auth.signUp(QStringLiteral("rest@salon.ci"), QStringLiteral("secret1"),
                    {{QStringLiteral("account_type"), QStringLiteral("pro")},
                     {QStringLiteral("role"), QStringLiteral("owner")}});
    ASSERT_EQ(signedUp.status, 200) << signedUp.body.toStdString();
    const QByteArray token =
        signedUp.json().value(QLatin1String("access_token")).toString().toUtf8();
    const QByteArray anon = gateway.anonKey().toUtf8();
    const QUrl own(gateway.url().toString() + QStringLiteral("/rest/v1/professionals?select=id"));

    const HttpAnswer mine =
        httpCall("GET", own, {{"apikey", anon}, {"Authorization", "Bearer " + token}});
    ASSERT_EQ(mine.status, 200) << mine.body.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(mine.body).array().size(), 1);

    struct Case {
        const char *name;
        QList<QPair<QByteArray, QByteArray>> headers;
        int status;
        const char *code;
    };
    QByteArray tampered = token;
    tampered.chop(2);
    const Case cases[] = {
        {"anonymous caller", {{"apikey", anon}}, 401, "42501"},
        {"tampered token",
         {{"apikey", anon}, {"Authorization", "Bearer " + tampered}},
         401,
         "PGRST301"},
        {"no key", {}, 401, ""},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer = httpCall("GET", own, c.headers);
        EXPECT_EQ(answer.header("Content-Type"),
                  QByteArrayLiteral("application/json; charset=utf-8"))
            << c.name;
        EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.toStdString();
        if (*c.code) {
            EXPECT_EQ(answer.json().value(QLatin1String("code")).toString(),
                      QString::fromLatin1(c.code))
                << c.name;
        }
    }
}

TEST_F(GatewayProgram, RefusesOversizedBodiesBeforeAnyWork)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    const QByteArray huge =
        R"({"email":"big@salon.ci","password":")" + QByteArray(2 << 20, 'x') + R"("})";
    const HttpAnswer answer = httpCall("POST", QUrl(gateway.url().toString() + "/auth/v1/signup"),
                                       {{"apikey", gateway.anonKey().toUtf8()}}, huge);
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(
        TestDatabase::instance().exec(QStringLiteral("select count(*) from auth.users")).scalar(),
        QStringLiteral("0"));
}

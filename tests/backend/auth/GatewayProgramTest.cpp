#include "tests/backend/auth/AuthClient.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brisq::test;

TEST(GatewayProgram, PrintsOneReadyLineAndStopsCleanlyOnSigterm)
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

#pragma once

// /rest/v1 through the gateway program over HTTP, as the client library speaks it: the key in
// `apikey`, the caller's token (else the key) as the bearer, the path and query as sent.
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

namespace brisq::test {

using Headers = QList<QPair<QByteArray, QByteArray>>;

class RestGatewayFixture : public ::testing::Test {
protected:
    struct Owner {
        QByteArray token;
        QString userId;
    };

    // Starts the shared gateway and signs up the suite's salon owner.
    static void SetUpTestSuite()
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        const QString started = gateway.isRunning() ? QString() : gateway.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        const Owner owner = signUpOwner();
        s_token = owner.token;
        s_userId = owner.userId;
        ASSERT_FALSE(s_token.isEmpty());
    }

    // A new salon owner with a session (fails the test when the sign-up fails).
    static Owner signUpOwner()
    {
        const QString email =
            QStringLiteral("rest-%1@example.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        const QJsonObject metadata{{"account_type", "pro"},
                                   {"role", "owner"},
                                   {"first_name", "Awa"},
                                   {"business_name", "Salon Rest"},
                                   {"market", "ci"}};
        const HttpAnswer signedUp =
            call("POST", "/auth/v1/signup", {},
                 QJsonDocument(
                     QJsonObject{{"email", email}, {"password", "secret-123"}, {"data", metadata}})
                     .toJson());
        EXPECT_EQ(signedUp.status, 200) << signedUp.body.constData();
        return {signedUp.json()["access_token"].toString().toUtf8(),
                signedUp.json().value("user").toObject().value("id").toString()};
    }

    // `pathAndQuery` exactly as sent on the wire (already percent-encoded).
    static HttpAnswer call(const QByteArray &method, const QByteArray &pathAndQuery,
                           Headers headers = {}, const QByteArray &body = {},
                           const QByteArray &bearer = {})
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        const QByteArray key = gateway.anonKey().toUtf8();
        headers.append({"apikey", key});
        headers.append({"Authorization", "Bearer " + (bearer.isEmpty() ? key : bearer)});
        const QUrl url =
            QUrl::fromEncoded(gateway.url().toEncoded() + pathAndQuery, QUrl::StrictMode);
        return httpCall(method, url, headers, body);
    }
    static HttpAnswer asOwner(const QByteArray &method, const QByteArray &pathAndQuery,
                              Headers headers = {}, const QByteArray &body = {})
    {
        return call(method, pathAndQuery, std::move(headers), body, s_token);
    }

    static inline QByteArray s_token;
    static inline QString s_userId;
};

} // namespace brisq::test

#include "tests/platform/backend_client/LiveFixture.h"

#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QTimer>

#include <gtest/gtest.h>

namespace brisq::test {

namespace {
QByteArray base64Url(const QByteArray &data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
} // namespace

QString SalonAccount::accessToken() const
{
    const auto session = client->auth().currentSession();
    return session ? session->accessToken : QString();
}

SalonAccount signUpSalon(const QString &tag, const QUrl &gateway,
                         std::shared_ptr<backend::HttpTransport> transport)
{
    SalonAccount salon;
    salon.email = uniqueEmail(tag);
    salon.client = makeClient(gateway.isEmpty() ? GatewayProcess::shared().url() : gateway,
                              GatewayProcess::shared().anonKey(), {}, std::move(transport));
    const QVariantMap metadata{{QStringLiteral("account_type"), QStringLiteral("pro")},
                               {QStringLiteral("business_name"), QStringLiteral("Salon ") + tag},
                               {QStringLiteral("market"), QStringLiteral("cr")}};
    const backend::AuthResponse response =
        await(salon.client->auth().signUp(salon.email, QStringLiteral("secret12"), metadata));
    EXPECT_TRUE(response.session.has_value()) << "the local backend confirms at once";
    if (response.user)
        salon.id = response.user->id;
    return salon;
}

QString signedToken(const QString &userId, qint64 lifetimeSeconds)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("HS256")},
                             {QStringLiteral("typ"), QStringLiteral("JWT")}};
    const QJsonObject claims{{QStringLiteral("sub"), userId},
                             {QStringLiteral("role"), QStringLiteral("authenticated")},
                             {QStringLiteral("aud"), QStringLiteral("authenticated")},
                             {QStringLiteral("iat"), now - 60},
                             {QStringLiteral("exp"), now + lifetimeSeconds}};
    const QByteArray signingInput =
        base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.' +
        base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    const QByteArray signature = QMessageAuthenticationCode::hash(
        signingInput, GatewayProcess::shared().jwtSecret(), QCryptographicHash::Sha256);
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

QString sql(const QString &statement, const QVariantList &params)
{
    return TestDatabase::instance().exec(statement, params).scalar().value_or(QString());
}

bool spinUntil(const std::function<bool()> &done)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(15000);
    while (!done() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

} // namespace brisq::test

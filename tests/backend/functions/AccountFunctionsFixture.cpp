#include "tests/backend/functions/AccountFunctionsFixture.h"

#include "backend/gateway/keys/Jwt.h"
#include "tests/support/Outbox.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QJsonDocument>

namespace brisq::test {

GatewayUsers &AccountFunctionsFixture::users()
{
    static GatewayUsers users(GatewayProcess::shared());
    return users;
}

HttpAnswer AccountFunctionsFixture::invoke(const QByteArray &bearer, const QString &name,
                                           const QJsonObject &body, const GatewayUsers &on)
{
    return on.call("POST", QStringLiteral("/functions/v1/") + name, bearer,
                   body.isEmpty() ? QByteArray()
                                  : QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject AccountFunctionsFixture::invitation(const QString &email, const QString &role)
{
    return {{QStringLiteral("first_name"), QStringLiteral("Mariam")},
            {QStringLiteral("last_name"), QStringLiteral("Traoré")},
            {QStringLiteral("full_name"), QStringLiteral("Mariam Traoré")},
            {QStringLiteral("email"), email},
            {QStringLiteral("role"), role}};
}

QByteArray AccountFunctionsFixture::tokenFor(const QString &userId)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return server::jwt::sign({{QStringLiteral("sub"), userId},
                               {QStringLiteral("role"), QStringLiteral("authenticated")},
                               {QStringLiteral("aud"), QStringLiteral("authenticated")},
                               {QStringLiteral("iat"), double(now)},
                               {QStringLiteral("exp"), double(now + 600)}},
                              users().gateway().jwtSecret());
}

QStringList AccountFunctionsFixture::outbox()
{
    return outboxMails(users().gateway());
}

QUrl AccountFunctionsFixture::lastLink()
{
    return lastMailLink(users().gateway());
}

qint64 AccountFunctionsFixture::count(const QString &sql, const QVariantList &params)
{
    return TestDatabase::instance()
        .exec(sql, params)
        .scalar()
        .value_or(QStringLiteral("0"))
        .toLongLong();
}

} // namespace brisq::test

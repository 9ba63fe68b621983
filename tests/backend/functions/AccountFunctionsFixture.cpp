#include "tests/backend/functions/AccountFunctionsFixture.h"

#include "backend/gateway/keys/Jwt.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace brisq::test {

GatewayUsers &AccountFunctionsFixture::users()
{
    static GatewayUsers users(GatewayProcess::shared());
    return users;
}

HttpAnswer AccountFunctionsFixture::invoke(const QByteArray &bearer, const QString &name,
                                           const QJsonObject &body)
{
    return users().call("POST", QStringLiteral("/functions/v1/") + name, bearer,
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
    return backend::jwt::sign({{QStringLiteral("sub"), userId},
                               {QStringLiteral("role"), QStringLiteral("authenticated")},
                               {QStringLiteral("aud"), QStringLiteral("authenticated")},
                               {QStringLiteral("iat"), double(now)},
                               {QStringLiteral("exp"), double(now + 600)}},
                              users().gateway().jwtSecret());
}

QStringList AccountFunctionsFixture::outbox()
{
    QStringList mails;
    const QDir folder(users().gateway().outboxDir());
    for (const QString &name :
         folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            mails.append(QString::fromUtf8(file.readAll()));
    }
    return mails;
}

QUrl AccountFunctionsFixture::lastLink()
{
    const QStringList mails = outbox();
    if (mails.isEmpty())
        return {};
    static const QRegularExpression link(QStringLiteral("http://\\S+"));
    return QUrl(link.match(mails.last()).captured(0));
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

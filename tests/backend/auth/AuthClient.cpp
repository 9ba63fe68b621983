#include "tests/backend/auth/AuthClient.h"

#include "tests/support/Outbox.h"

#include <QJsonDocument>

namespace brisq::test {

HttpAnswer AuthClient::call(const QByteArray &method, const QString &pathAndQuery,
                            const QByteArray &body, const QByteArray &bearer) const
{
    QList<QPair<QByteArray, QByteArray>> headers{{"apikey", m_gateway.anonKey().toUtf8()}};
    headers.append(
        {"Authorization", "Bearer " + (bearer.isEmpty() ? m_gateway.anonKey().toUtf8() : bearer)});
    return httpCall(method, QUrl(m_gateway.url().toString() + pathAndQuery), headers, body);
}

HttpAnswer AuthClient::post(const QString &pathAndQuery, const QJsonObject &body,
                            const QByteArray &bearer) const
{
    return call("POST", pathAndQuery, QJsonDocument(body).toJson(QJsonDocument::Compact), bearer);
}

HttpAnswer AuthClient::get(const QString &pathAndQuery, const QByteArray &bearer) const
{
    return call("GET", pathAndQuery, {}, bearer);
}

HttpAnswer AuthClient::put(const QString &pathAndQuery, const QJsonObject &body,
                           const QByteArray &bearer) const
{
    return call("PUT", pathAndQuery, QJsonDocument(body).toJson(QJsonDocument::Compact), bearer);
}

HttpAnswer AuthClient::signUp(const QString &email, const QString &password,
                              const QJsonObject &data) const
{
    return post(QStringLiteral("/auth/v1/signup"), {{QStringLiteral("email"), email},
                                                    {QStringLiteral("password"), password},
                                                    {QStringLiteral("data"), data}});
}

HttpAnswer AuthClient::signIn(const QString &email, const QString &password) const
{
    return post(QStringLiteral("/auth/v1/token?grant_type=password"),
                {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

HttpAnswer AuthClient::refresh(const QString &refreshToken) const
{
    return post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                {{QStringLiteral("refresh_token"), refreshToken}});
}

QStringList AuthClient::outbox() const
{
    return outboxMails(m_gateway);
}

QUrl AuthClient::lastLink() const
{
    return lastMailLink(m_gateway);
}

QJsonObject claimsOf(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(
               QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding))
        .object();
}

} // namespace brisq::test

#include "tests/backend/auth/AuthClient.h"

#include "tests/support/Outbox.h"
#include "tests/support/WaitUntil.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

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

QList<HttpAnswer>
AuthClient::signInAtOnce(const QList<QPair<QString, QString>> &credentials) const
{
    // One manager per request: a manager keeps at most six connections to a host.
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    QList<QNetworkReply *> replies;
    for (const auto &[email, password] : credentials) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        QNetworkRequest request(
            QUrl(m_gateway.url().toString() + "/auth/v1/token?grant_type=password"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("apikey", m_gateway.anonKey().toUtf8());
        const QJsonObject body{{QStringLiteral("email"), email},
                               {QStringLiteral("password"), password}};
        replies.append(managers.back()->post(request, QJsonDocument(body).toJson()));
    }
    waitUntil([&] { return std::all_of(replies.begin(), replies.end(),
                                       [](QNetworkReply *r) { return r->isFinished(); }); },
              60000);
    QList<HttpAnswer> answers;
    for (QNetworkReply *reply : std::as_const(replies)) {
        HttpAnswer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answers.append(answer);
    }
    return answers;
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

/*
 * Implements test helpers that reach the gateway process over HTTP. call() adds the apikey and
 * bearer headers the client library sends, plainGet() sends neither, and raw() writes a request by
 * hand on a socket so its target reaches the server unchanged. signUpOwner() and signIn() post
 * JSON to the auth routes through call(), and storedFiles() counts the files under the gateway's
 * storage folder. Every request goes to the URL of the GatewayProcess held by reference, which
 * must outlive the helper.
 */
#include "tests/backend/storage/GatewayUsers.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUuid>

namespace brisq::test {

QString freshEmail(const QString &prefix)
{
    // Id128 gives the UUID as 32 hex digits without braces or dashes; keeping 12 of them keeps the
    // addresses of one run distinct.
    return prefix + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@example.com");
}

Account GatewayUsers::signUpOwner() const
{
    Account account{{}, {}, freshEmail(QStringLiteral("owner")), QStringLiteral("secret-123")};
    const QJsonObject body{
        {QStringLiteral("email"), account.email},
        {QStringLiteral("password"), account.password},
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("account_type"), QStringLiteral("pro")},
                     {QStringLiteral("first_name"), QStringLiteral("Awa")},
                     {QStringLiteral("last_name"), QStringLiteral("Koné")},
                     {QStringLiteral("business_name"), QStringLiteral("Salon Awa")},
                     {QStringLiteral("market"), QStringLiteral("ci")}}}};
    // If sign-up fails, the reply lacks access_token and user, so the account comes back with an
    // empty token and id.
    const HttpAnswer answer = call("POST", QStringLiteral("/auth/v1/signup"), {},
                                   QJsonDocument(body).toJson(QJsonDocument::Compact));
    const QJsonObject session = answer.json();
    account.token = session.value(QLatin1String("access_token")).toString().toUtf8();
    account.id =
        session.value(QLatin1String("user")).toObject().value(QLatin1String("id")).toString();
    return account;
}

HttpAnswer GatewayUsers::signIn(const QString &email, const QString &password) const
{
    const QJsonObject body{{QStringLiteral("email"), email},
                           {QStringLiteral("password"), password}};
    return call("POST", QStringLiteral("/auth/v1/token?grant_type=password"), {},
                QJsonDocument(body).toJson(QJsonDocument::Compact));
}

HttpAnswer GatewayUsers::call(const QByteArray &method, const QString &pathAndQuery,
                              const QByteArray &bearer, const QByteArray &body,
                              QList<QPair<QByteArray, QByteArray>> headers) const
{
    const QByteArray anon = m_gateway.anonKey().toUtf8();
    // The two prepends leave apikey first, Authorization second, then the caller's headers; an
    // empty bearer sends the anonymous key as the bearer token.
    headers.prepend({"Authorization", "Bearer " + (bearer.isEmpty() ? anon : bearer)});
    headers.prepend({"apikey", anon});
    // The path is appended to the gateway URL as text and then parsed by QUrl, unlike raw(), which
    // writes the target onto the socket itself.
    return httpCall(method, QUrl(m_gateway.url().toString() + pathAndQuery), headers, body);
}

HttpAnswer GatewayUsers::plainGet(const QString &pathAndQuery) const
{
    return httpCall("GET", QUrl(m_gateway.url().toString() + pathAndQuery));
}

HttpAnswer GatewayUsers::raw(const QByteArray &method, const QByteArray &target,
                             const QByteArray &bearer, const QByteArray &contentType,
                             const QByteArray &body) const
{
    QTcpSocket socket;
    socket.connectToHost(m_gateway.url().host(), quint16(m_gateway.url().port()));
    if (!socket.waitForConnected(5000))
        return {};
    // Content-Length is sent even for an empty body (0), and Connection: close asks the server to
    // close after its answer.
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                         "apikey: " + m_gateway.anonKey().toUtf8() + "\r\n";
    if (!bearer.isEmpty())
        request += "Authorization: Bearer " + bearer + "\r\n";
    if (!contentType.isEmpty())
        request += "Content-Type: " + contentType + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray received;
    QDeadlineTimer deadline(15000);
    // Polls in 100 ms steps for up to 15 s and stops on close, or once the head and its
    // Content-Length bytes are in. For example, "content-length: 7" in the lower-cased head yields
    // 7, so 7 bytes after the blank line end the loop.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        const QByteArray head = received.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qsizetype length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        if (received.size() >= end + 4 + length)
            break;
    }
    received += socket.readAll();
    HttpAnswer answer;
    const qsizetype end = received.indexOf("\r\n\r\n");
    // A reply that does not start with HTTP/1.1 or lacks a complete head gives status 0 and an
    // empty body; otherwise the body takes every byte after the head.
    if (!received.startsWith("HTTP/1.1 ") || end < 0)
        return answer;
    answer.status = received.mid(9, 3).toInt();
    answer.body = received.mid(end + 4);
    return answer;
}

// Counts regular files in the folder and all its subfolders.
int GatewayUsers::storedFiles() const
{
    int count = 0;
    QDirIterator files(m_gateway.storageDir(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        ++count;
    }
    return count;
}

} // namespace brisq::test

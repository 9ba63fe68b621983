#include "backend/gateway/server/HttpServer.h"

#include <QHttpServerRequest>
#include <QUrl>

namespace brisq::backend {

PendingReply::PendingReply(QHttpServerResponder &&responder, QTcpSocket *socket)
    : m_responder(std::move(responder))
    , m_socket(socket)
{
}

void PendingReply::send(const HttpReply &reply)
{
    if (m_sent)
        return;
    m_sent = true;
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    for (const auto &header : reply.headers)
        m_responder.writeHeader(header.first, header.second);
    m_responder.writeHeader(QByteArrayLiteral("Content-Length"),
                            QByteArray::number(reply.body.size()));
    m_responder.writeBody(reply.body);
}

HttpServer::HttpServer(qsizetype maxBodyBytes, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_maxBodyBytes(maxBodyBytes)
{
}

void HttpServer::route(const QString &prefix, Handler handler, qsizetype maxBodyBytes)
{
    if (maxBodyBytes > 0)
        m_bodyLimits.insert(prefix, maxBodyBytes);
    m_routes.append({prefix, std::move(handler)});
    std::sort(m_routes.begin(), m_routes.end(),
              [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

bool HttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QString path = request.url().path();
    for (const auto &[prefix, handler] : m_routes) {
        if (!path.startsWith(prefix) && path != prefix.chopped(1))
            continue;
        auto pending = std::make_shared<PendingReply>(makeResponder(request, socket), socket);
        const qsizetype limit = m_bodyLimits.value(prefix, m_maxBodyBytes);
        if (request.body().size() > limit) {
            pending->send(HttpReply::json(
                413, QJsonObject{
                         {QStringLiteral("code"), QStringLiteral("request_too_large")},
                         {QStringLiteral("message"),
                          QStringLiteral("The request body is larger than %1 bytes").arg(limit)}}));
            return true;
        }
        handler(request, pending);
        return true;
    }
    return false;
}

void HttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    PendingReply(makeResponder(request, socket), socket)
        .send(HttpReply::json(404, QJsonObject{{QStringLiteral("message"),
                                                QStringLiteral("no route matches this path")}}));
}

} // namespace brisq::backend

#include "backend/gateway/server/HttpServer.h"

#include "backend/gateway/server/ConnectionGuard.h"
#include "backend/gateway/server/DescriptorLimit.h"
#include "backend/gateway/server/DirectWrite.h"
#include "backend/gateway/server/FreedMemory.h"

#include <QHttpServerRequest>
#include <QThread>
#include <QUrl>

namespace brisq::server {

namespace {

// Returns the memory of a large reply to the system once the socket has written it all.
void returnMemoryOnceWritten(QTcpSocket *socket)
{
    auto *watch = new QObject(socket);
    QObject::connect(socket, &QTcpSocket::bytesWritten, watch, [socket, watch] {
        if (socket->bytesToWrite() > 0)
            return;
        watch->deleteLater();
        returnFreedMemory();
    });
}

} // namespace

PendingReply::PendingReply(QHttpServerResponder &&responder, QTcpSocket *socket, bool headOnly)
    : m_responder(std::move(responder))
    , m_socket(socket)
    , m_connection(GuardedConnection::of(socket))
    , m_headOnly(headOnly)
{
    if (m_connection) {
        m_place = m_connection->replyOwed();
        m_spooledBody = m_connection->takeSpooledBody();
    }
}

PendingReply::~PendingReply()
{
    // Never answered: the replies after it must not wait for it. (A holder dropped last on a
    // worker, at shutdown, leaves the connection alone: it is not that thread's.)
    if (!m_sent && m_connection && m_connection->thread() == QThread::currentThread())
        m_connection->replied(m_place, {});
}

std::shared_ptr<DirectWrite> PendingReply::directWrite()
{
    if (m_sent || m_writesElsewhere || !m_socket || !m_connection ||
        !m_connection->mayWriteElsewhere(m_place))
        return nullptr;
    std::shared_ptr<DirectWrite> direct = DirectWrite::of(*m_socket);
    m_writesElsewhere = direct != nullptr;
    return direct;
}

void PendingReply::send(const HttpReply &reply)
{
    if (m_sent)
        return;
    m_sent = true;
    if (reply.streamed) {
        // Its worker wrote all of it but its last bytes, written here; or only part of it:
        // then the client cannot tell where this reply ends and the next begins, so the
        // connection goes.
        const QByteArray tail = reply.cut ? QByteArray() : reply.body;
        if (m_connection) {
            m_connection->replied(m_place, tail);
            if (reply.cut)
                m_connection->close();
        } else if (reply.cut && m_socket) {
            m_socket->abort();
        } else if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->write(tail);
            m_socket->flush();
        }
        return;
    }
    // Written by hand rather than through the responder, which writes the status line, each
    // header and the body apart (QtHttpServer 6.4 keeps no state of its own about it).
    // A body after the head of a HEAD answer would be read as the next answer. (Replies laid
    // out on a worker have left their body out there already: RestRoutes, storage's exists.)
    QByteArray response;
    if (m_headOnly && !reply.body.isEmpty()) {
        HttpReply bare = HttpReply::empty(reply.status);
        bare.headers = reply.headers;
        response = bare.response();
    } else {
        response = reply.response();
    }
    const qsizetype replyBytes = response.size();
    if (m_writesElsewhere) // its worker wrote the head of it, often all
        response.remove(0, qMin(reply.writtenAhead, response.size()));
    if (m_connection) {
        m_connection->replied(m_place, response);
    } else if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        m_socket->write(response);
        m_socket->flush();
    }
    if (replyBytes < kLargeReplyBytes || !m_socket)
        return;
    if (m_socket->bytesToWrite() > 0)
        returnMemoryOnceWritten(m_socket);
    else // all out already; returned once the reply's last copies are dropped
        QMetaObject::invokeMethod(
            m_socket, [] { returnFreedMemory(); }, Qt::QueuedConnection);
}

HttpServer::HttpServer(ServerLimits limits, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_limits(limits)
{
}

quint16 HttpServer::listenLocal(quint16 port)
{
    ServerLimits limits = m_limits;
    limits.maxConnections = fitConnectionsToDescriptorLimit(limits.maxConnections);
    auto *guard = new ConnectionGuard(limits, routedPolicy(), this);
    if (!guard->listen(QHostAddress::LocalHost, port)) {
        qWarning("http: cannot listen on 127.0.0.1:%u: %s", unsigned(port),
                 qPrintable(guard->errorString()));
        delete guard;
        return 0;
    }
    bind(guard);
    m_guard = guard;
    return guard->serverPort();
}

GuardedConnection *HttpServer::connectionFrom(const QHostAddress &peer, quint16 port) const
{
    return m_guard ? m_guard->connectionFrom(peer, port) : nullptr;
}

void HttpServer::route(const QString &prefix, Handler handler, HeadPolicy policy)
{
    m_routes.append({prefix, std::move(handler), std::move(policy)});
    std::sort(m_routes.begin(), m_routes.end(),
              [](const Route &a, const Route &b) { return a.prefix.size() > b.prefix.size(); });
}

const HttpServer::Route *HttpServer::routeFor(const QString &path) const
{
    for (const Route &route : m_routes)
        if (path.startsWith(route.prefix) || path == route.prefix.chopped(1))
            return &route;
    return nullptr;
}

HeadPolicy HttpServer::routedPolicy() const
{
    // Routes are all in place before the server listens.
    HeadPolicy routed;
    routed.bodyLimit = [this](const RequestHead &head) -> qint64 {
        const Route *route = routeFor(head.path());
        return route && route->policy.bodyLimit ? route->policy.bodyLimit(head) : 0;
    };
    routed.refusal = [this](const RequestHead &head) -> std::optional<HttpReply> {
        const Route *route = routeFor(head.path());
        return route && route->policy.refusal ? route->policy.refusal(head) : std::nullopt;
    };
    routed.spoolFolder = [this](const RequestHead &head) -> QString {
        const Route *route = routeFor(head.path());
        return route && route->policy.spoolFolder ? route->policy.spoolFolder(head) : QString();
    };
    routed.admission = [this](const RequestHead &head, HeadDecided decided) {
        const Route *route = routeFor(head.path());
        return route && route->policy.admission &&
               route->policy.admission(head, std::move(decided));
    };
    return routed;
}

bool HttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const Route *route = routeFor(request.url().path());
    if (!route)
        return false;
    route->handler(request,
                   std::make_shared<PendingReply>(makeResponder(request, socket), socket,
                                                  request.method() ==
                                                      QHttpServerRequest::Method::Head));
    return true;
}

void HttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    PendingReply(makeResponder(request, socket), socket)
        .send(HttpReply::json(404, QJsonObject{{QStringLiteral("message"),
                                                QStringLiteral("no route matches this path")}}));
}

} // namespace brisq::server

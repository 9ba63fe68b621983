#pragma once

#include "backend/gateway/server/HeadPolicy.h"
#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/ServerLimits.h"
#include "backend/gateway/server/SpooledBody.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace brisq::server {

class ConnectionGuard;
class DirectWrite;
class GuardedConnection;

// The responder of one request, kept until the answer is ready (the database answers on a
// worker thread). Answer on the server's thread, once; a client gone meanwhile is skipped.
// Replies leave in the order their requests came on the connection, whichever is ready first.
class PendingReply {
public:
    // `headOnly`: the request was HEAD, so every answer to it goes without its body.
    PendingReply(QHttpServerResponder &&responder, QTcpSocket *socket, bool headOnly = false);
    ~PendingReply();
    PendingReply(const PendingReply &) = delete;
    PendingReply &operator=(const PendingReply &) = delete;
    // Writes what the reply's worker has not already written itself (HttpReply::writtenAhead).
    void send(const HttpReply &reply);
    // The request's body when it was written to a file as it arrived (HeadPolicy::spoolFolder)
    // instead of being in the request; null otherwise.
    const SpooledBodyPtr &spooledBody() const { return m_spooledBody; }
    bool isSent() const { return m_sent; }
    // A hold on the socket for the worker that makes the reply, so that it writes the reply
    // itself; null when something else may write to the connection meanwhile. Taken on the
    // server's thread before the work starts; send() must follow.
    std::shared_ptr<DirectWrite> directWrite();

private:
    QHttpServerResponder m_responder;
    QPointer<QTcpSocket> m_socket;
    QPointer<GuardedConnection> m_connection;
    SpooledBodyPtr m_spooledBody;
    quint64 m_place = 0; // among the connection's replies
    bool m_sent = false;
    bool m_writesElsewhere = false;
    bool m_headOnly = false;
};

using PendingReplyPtr = std::shared_ptr<PendingReply>;

// The gateway's HTTP server: requests are routed by path prefix; every handler gets the
// request and a PendingReply to answer now or later. The connections are guarded
// (ConnectionGuard): their number is capped, idle, slow and unread ones are closed, a body
// above its route's limit is refused with 413 before it is read, and a route may refuse a
// request or have its body written to a file from the head alone (HeadPolicy).
class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<void(const QHttpServerRequest &, const PendingReplyPtr &)>;

    explicit HttpServer(ServerLimits limits, QObject *parent = nullptr);
    // Listens on 127.0.0.1:`port` (0: a free one) through the connection guard. The port
    // listened on, 0 on failure.
    quint16 listenLocal(quint16 port);
    // Routes every path that starts with `prefix` ("/auth/v1/") to `handler`; the longest
    // matching prefix wins. `policy` decides there on heads before their bodies are read.
    void route(const QString &prefix, Handler handler, HeadPolicy policy = {});
    // The watch of the connection from `peer`:`port` (a websocket's, found by its peer), null
    // when there is none.
    GuardedConnection *connectionFrom(const QHostAddress &peer, quint16 port) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QString prefix;
        Handler handler;
        HeadPolicy policy;
    };
    const Route *routeFor(const QString &path) const;
    // The policies of every route, chosen by the head's path.
    HeadPolicy routedPolicy() const;

    ServerLimits m_limits;
    QList<Route> m_routes;
    QPointer<ConnectionGuard> m_guard;
};

} // namespace brisq::server

#pragma once

#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/ServerLimits.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace brisq::server {

class DirectWrite;
class GuardedConnection;

// The responder of one request, kept until the answer is ready (the database answers on a
// worker thread). Answer on the server's thread, once; a client gone meanwhile is skipped.
// Replies leave in the order their requests came on the connection, whichever is ready first.
class PendingReply {
public:
    PendingReply(QHttpServerResponder &&responder, QTcpSocket *socket);
    ~PendingReply();
    PendingReply(const PendingReply &) = delete;
    PendingReply &operator=(const PendingReply &) = delete;
    // Writes what the reply's worker has not already written itself (HttpReply::writtenAhead).
    void send(const HttpReply &reply);
    bool isSent() const { return m_sent; }
    // A hold on the socket for the worker that makes the reply, so that it writes the reply
    // itself; null when something else may write to the connection meanwhile. Taken on the
    // server's thread before the work starts; send() must follow.
    std::shared_ptr<DirectWrite> directWrite();

private:
    QHttpServerResponder m_responder;
    QPointer<QTcpSocket> m_socket;
    QPointer<GuardedConnection> m_connection;
    quint64 m_place = 0; // among the connection's replies
    bool m_sent = false;
    bool m_writesElsewhere = false;
};

using PendingReplyPtr = std::shared_ptr<PendingReply>;

// The gateway's HTTP server: requests are routed by path prefix; every handler gets the
// request and a PendingReply to answer now or later. The connections are guarded
// (ConnectionGuard): their number is capped, idle and slow ones are closed, and a body above
// its route's limit is refused with 413 before it is read.
class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<void(const QHttpServerRequest &, const PendingReplyPtr &)>;

    explicit HttpServer(ServerLimits limits, QObject *parent = nullptr);
    // Listens on 127.0.0.1:`port` (0: a free one) through the connection guard. The port
    // listened on, 0 on failure.
    quint16 listenLocal(quint16 port);
    // Routes every path that starts with `prefix` ("/auth/v1/") to `handler`; the longest
    // matching prefix wins. `maxBodyBytes` above 0 replaces the server's body limit there.
    void route(const QString &prefix, Handler handler, qsizetype maxBodyBytes = 0);
    // The body limit of requests to `path`.
    qint64 bodyLimitFor(const QString &path) const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QString prefix;
        Handler handler;
        qsizetype maxBodyBytes;
    };
    const Route *routeFor(const QString &path) const;

    ServerLimits m_limits;
    QList<Route> m_routes;
};

} // namespace brisq::server

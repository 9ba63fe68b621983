#pragma once

#include "backend/gateway/server/HttpReply.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>

#include <functional>
#include <memory>

namespace brisq::backend {

// The responder of one request, kept until the answer is ready (the database answers on a
// worker thread). Answer on the server's thread, once; a client gone meanwhile is skipped.
class PendingReply {
public:
    PendingReply(QHttpServerResponder &&responder, QTcpSocket *socket);
    void send(const HttpReply &reply);
    bool isSent() const { return m_sent; }

private:
    QHttpServerResponder m_responder;
    QPointer<QTcpSocket> m_socket;
    bool m_sent = false;
};

using PendingReplyPtr = std::shared_ptr<PendingReply>;

// The gateway's HTTP server: requests are routed by path prefix; every handler gets the
// request and a PendingReply to answer now or later. Bodies above the size limit are refused
// with 413 before any handler runs.
class HttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler = std::function<void(const QHttpServerRequest &, const PendingReplyPtr &)>;

    explicit HttpServer(qsizetype maxBodyBytes, QObject *parent = nullptr);
    // Routes every path that starts with `prefix` ("/auth/v1/") to `handler`; the longest
    // matching prefix wins. `maxBodyBytes` above 0 replaces the server's body limit there.
    void route(const QString &prefix, Handler handler, qsizetype maxBodyBytes = 0);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    qsizetype m_maxBodyBytes;
    QList<QPair<QString, Handler>> m_routes;
    QHash<QString, qsizetype> m_bodyLimits;
};

} // namespace brisq::backend

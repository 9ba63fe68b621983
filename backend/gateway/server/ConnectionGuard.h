#pragma once

#include "backend/gateway/server/RequestFramer.h"
#include "backend/gateway/server/ServerLimits.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

namespace brisq::server {

class ConnectionGuard;

// The watch over one connection, a child of its socket: frames the input ahead of the HTTP
// server to refuse what is too large, and closes the connection when it stays idle or a
// request takes too long to arrive. A connection owing a reply, or handed over to a websocket,
// is left alone.
class GuardedConnection : public QObject {
    Q_OBJECT
public:
    GuardedConnection(QTcpSocket *socket, ConnectionGuard *guard);
    ~GuardedConnection() override;

    // The watch of `socket`, if it has one.
    static GuardedConnection *of(QTcpSocket *socket);

    // The HTTP server took a request and owes its reply; the reply was sent.
    void replyOwed();
    void replied();

    // A worker writes the one reply this connection owes straight to its socket (DirectWrite):
    // granted only when no other reply is owed and nothing waits to be written. Until it ends,
    // other replies (of pipelined requests) are held back, then written in order.
    bool beginWriteElsewhere();
    bool writesElsewhere() const { return m_writingElsewhere; }
    void holdBack(const QByteArray &response) { m_heldBack.append(response); }
    void endWriteElsewhere();

    // Neither owes a reply nor is in the middle of one, and has never been served: the first
    // to go when the connection cap is reached.
    bool isUnserved() const;

    // Closes the connection at once.
    void close();
    // Forgets the guard (the guard is going away).
    void detach() { m_guard = nullptr; }

private:
    void onReadyRead();
    void refuse(const FramingRefusal &refusal);
    void onBytesWritten();
    void rearm();

    QTcpSocket *m_socket;
    ConnectionGuard *m_guard;
    RequestFramer m_framer;
    QTimer m_timer;
    QDeadlineTimer m_requestDeadline;
    int m_owedReplies = 0;
    bool m_writingElsewhere = false;
    QList<QByteArray> m_heldBack;
    bool m_served = false;
    bool m_closing = false;
};

// The listening socket of the HTTP server: caps the open connections (refusing with 503, or
// first closing the oldest connection that was never served), and sets a GuardedConnection on
// every socket before the HTTP server sees it.
class ConnectionGuard : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGuard(ServerLimits limits, RequestFramer::BodyLimit bodyLimit,
                    QObject *parent = nullptr);
    ~ConnectionGuard() override;

    const ServerLimits &limits() const { return m_limits; }
    const RequestFramer::BodyLimit &bodyLimit() const { return m_bodyLimit; }
    int openConnections() const { return int(m_connections.size()); }

    void forget(GuardedConnection *connection);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    bool makeRoom();
    void refuseDescriptor(qintptr descriptor);
    void onAcceptError(QAbstractSocket::SocketError error);

    ServerLimits m_limits;
    RequestFramer::BodyLimit m_bodyLimit;
    QList<GuardedConnection *> m_connections; // in the order they came
    qint64 m_refusedSinceLog = 0;
    QDeadlineTimer m_nextRefusalLog;
};

} // namespace brisq::server

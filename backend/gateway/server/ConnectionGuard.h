#pragma once

#include "backend/gateway/server/RequestFramer.h"
#include "backend/gateway/server/ServerLimits.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <map>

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

    // The HTTP server took a request and owes its reply: the reply's place among the
    // connection's replies, which leave in the order their requests came (HTTP/1.1), whichever
    // is ready first.
    quint64 replyOwed();
    // The reply in `place` is ready: written once every earlier one is. `response` is what is
    // left to write of it (empty when its worker wrote it all, or when it is abandoned).
    void replied(quint64 place, const QByteArray &response);
    // Whether a worker may write the reply in `place` to the socket itself (DirectWrite): it is
    // the next to leave and nothing waits to be written, so until it is replied nothing else
    // is written to the socket here.
    bool mayWriteElsewhere(quint64 place) const;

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
    quint64 m_nextPlace = 0;   // of the next request taken
    quint64 m_nextToWrite = 0; // the place whose reply leaves next
    std::map<quint64, QByteArray> m_ready; // replies waiting for an earlier one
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

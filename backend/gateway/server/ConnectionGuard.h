#pragma once

#include "backend/gateway/server/HeadPolicy.h"
#include "backend/gateway/server/RequestFramer.h"
#include "backend/gateway/server/ServerLimits.h"
#include "backend/gateway/server/SpooledBody.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <deque>
#include <map>

class QTcpSocket;

namespace brisq::server {

class ConnectionGuard;

// How much of the rest of a refused request is read and dropped before the connection is cut.
inline constexpr qint64 kDroppedAfterRefusalBytes = 4 * 1024 * 1024;

// The watch over one connection, a child of its socket. It reads the connection's input
// itself, ahead of the HTTP server: frames it to refuse what is too large, lets the route
// refuse a request or have its body written to a file from the head alone, and hands the HTTP
// server one whole request at a time, only while the client reads its replies (back-pressure:
// past that, the input is left unread and the client's sending stops). It closes the
// connection when it stays idle, when a request takes too long to arrive, or when its replies
// stay unread too long. A connection handed over to a websocket is left alone.
//
// QtHttpServer 6.4 reads every request from the socket itself and holds its whole body in
// memory; what it reads is put back into the socket's buffer here, one request at a time, and
// an upload's body is replaced by the file it was written to.
class GuardedConnection : public QObject {
    Q_OBJECT
public:
    GuardedConnection(QTcpSocket *socket, const QHostAddress &peer, ConnectionGuard *guard);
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
    // The body of the request being handed to the HTTP server right now, when it was written to
    // a file as it arrived; null otherwise. Taken once.
    SpooledBodyPtr takeSpooledBody() { return std::move(m_handedBody); }

    // Neither owes a reply nor is in the middle of one, and has never been served: the first
    // to go when the connection cap is reached.
    bool isUnserved() const;
    // How readily the connection is closed to make room for a newcomer.
    enum class Standing {
        Waiting,   // for its client: idle, its head still arriving, a websocket in no use
        Receiving, // a request's body
        Working,   // a reply owed or unwritten, a request just arrived, a websocket in use
    };
    Standing standing() const;
    // Handed (or being handed) to the websocket server.
    bool isWebSocket() const { return m_upgrading || m_upgraded; }
    // The websocket's client joined a channel: it is no longer closed to make room.
    void markInUse() { m_inUse = true; }
    const QHostAddress &peer() const { return m_peer; }
    quint16 peerPort() const { return m_peerPort; }

    // Closes the connection at once.
    void close();
    // The websocket on this connection is gone: its socket goes too. (QWebSocket does not own
    // the socket it was upgraded from; its parent, the guard, would keep it until the end.)
    void webSocketEnded();
    // Forgets the guard (the guard is going away).
    void detach() { m_guard = nullptr; }

private:
    // A request received whole, waiting to be handed to the HTTP server.
    struct Received {
        QByteArray bytes; // as the HTTP server is to read it
        SpooledBodyPtr body;
        bool upgrade = false; // the head of a websocket, and whatever followed it
    };

    void onReadyRead();
    // Reads what the socket holds while few enough requests wait, hands them over while their
    // replies are read, and leaves the rest unread.
    void pump();
    void hideUnread();
    // Frames `bytes`; false when the connection was refused.
    bool take(QByteArrayView bytes);
    // The route's decision on a head just read; false when the connection was refused.
    bool acceptHead();
    // Readies the connection for the body of the head just read and admitted (a file for it,
    // the client told to send it); false when the connection was refused.
    bool startBody(const RequestHead &head);
    // The route's slower decision on the head (HeadPolicy::admission) came: the input held
    // meanwhile is read on, or the request refused.
    void admitted(const RequestHead &head, const HeadDecision &decision);
    // Hands waiting requests to the HTTP server while its replies are being read; whether any
    // went.
    bool handOver();
    // Writes to the socket, starting the write-stall clock when nothing was waiting.
    void writeOut(const QByteArray &bytes);
    void refuse(const FramingRefusal &refusal);
    // `dropBudget`: how much of the rest of the request is read and dropped before the
    // connection is cut.
    void refuseWith(const HttpReply &reply, const QString &why,
                    qint64 dropBudget = kDroppedAfterRefusalBytes);
    void onBytesWritten();
    void rearm();

    QTcpSocket *m_socket;
    QHostAddress m_peer;
    quint16 m_peerPort;
    ConnectionGuard *m_guard;
    ServerLimits m_limits;
    HeadPolicy m_policy;
    RequestFramer m_framer;
    QTimer m_timer;
    QDeadlineTimer m_requestDeadline;
    QDeadlineTimer m_writeDeadline; // replies unwritten past it: the client stopped reading
    QByteArray m_current;           // the request being received, as it is to be handed over
    SpooledBodyPtr m_currentBody;   // its body, when written to a file
    std::deque<Received> m_waiting;
    SpooledBodyPtr m_handedBody; // of the request being handed over
    bool m_handing = false;      // the HTTP server is reading a request handed to it
    bool m_pumping = false;
    bool m_upgrading = false; // a websocket's head was received
    bool m_upgraded = false;  // handed to the websocket server
    bool m_admitting = false; // a head awaits the route's decision: nothing more is read
    QByteArray m_held;        // input that came after that head, read with it
    bool m_inUse = false;     // a websocket that joined a channel
    int m_owedReplies = 0;
    quint64 m_nextPlace = 0;               // of the next request taken
    quint64 m_nextToWrite = 0;             // the place whose reply leaves next
    std::map<quint64, QByteArray> m_ready; // replies waiting for an earlier one
    bool m_served = false;
    bool m_closing = false;
    qint64 m_dropBudget = kDroppedAfterRefusalBytes; // of a refused request's rest
};

// The listening socket of the HTTP server: caps the open connections, in all and per client
// address (refusing with 503, or first closing the oldest connection that was never served,
// then the oldest that waits for its client, of the newcomer's address or of an address
// holding more), caps websockets per address and in all to half the connections (the rest
// stays for requests), and sets a GuardedConnection on every socket before the HTTP server
// sees it.
class ConnectionGuard : public QTcpServer {
    Q_OBJECT
public:
    ConnectionGuard(ServerLimits limits, HeadPolicy policy, QObject *parent = nullptr);
    ~ConnectionGuard() override;

    const ServerLimits &limits() const { return m_limits; }
    const HeadPolicy &policy() const { return m_policy; }
    int openConnections() const { return int(m_connections.size()); }

    void forget(GuardedConnection *connection);
    // Whether `newcomer`, whose websocket upgrade just arrived, may have one: past a cap, a
    // websocket in no use of its address (or the oldest of all) is closed to make room.
    bool admitWebSocket(const GuardedConnection *newcomer);
    // The connection from `peer`:`port`, or null.
    GuardedConnection *connectionFrom(const QHostAddress &peer, quint16 port) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    bool makeRoom(const QHostAddress &peer);
    // The oldest of `peer`'s connections that wait for their client, else of those receiving
    // a body; null when all work.
    GuardedConnection *leastBusyOf(const QHostAddress &peer) const;
    void refuseDescriptor(qintptr descriptor);
    void onAcceptError(QAbstractSocket::SocketError error);

    ServerLimits m_limits;
    HeadPolicy m_policy;
    QList<GuardedConnection *> m_connections; // in the order they came
    qint64 m_refusedSinceLog = 0;
    QDeadlineTimer m_nextRefusalLog;
};

} // namespace brisq::server

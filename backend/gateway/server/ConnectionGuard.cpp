#include "backend/gateway/server/ConnectionGuard.h"

#include "backend/gateway/server/HttpReply.h"

#include <QJsonObject>
#include <QPointer>
#include <QTcpSocket>

#include <algorithm>

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brisq::server {

namespace {

// After a refusal, how long the rest of the client's request is read and dropped (at most
// kDroppedAfterRefusalBytes), so that the client reads the answer instead of a reset.
constexpr std::chrono::milliseconds kLingerAfterRefusal{2000};
// What a connection's socket holds unread at most; past it the kernel holds the rest, then the
// client's sending stops.
constexpr qint64 kReadBufferBytes = 64 * 1024;
// A paused listener (descriptors ran out) tries again after this long.
constexpr std::chrono::milliseconds kAcceptRetry{1000};
// Refused connections are counted in the log at most this often.
constexpr std::chrono::milliseconds kRefusalLogPeriod{10000};

HttpReply refusalReply(int status, const QString &code, const QString &message)
{
    return HttpReply::json(
        status, QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}});
}

} // namespace

GuardedConnection::GuardedConnection(QTcpSocket *socket, const QHostAddress &peer,
                                     ConnectionGuard *guard)
    : QObject(socket)
    , m_socket(socket)
    , m_peer(peer)
    , m_peerPort(socket->peerPort())
    , m_guard(guard)
    , m_limits(guard->limits())
    , m_policy(guard->policy())
    , m_framer(m_limits.maxHeadBytes, [this](const RequestHead &head) {
        const qint64 routeLimit = m_policy.bodyLimit ? m_policy.bodyLimit(head) : 0;
        return routeLimit > 0 ? routeLimit : qint64(m_limits.maxBodyBytes);
    })
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &GuardedConnection::close);
    // Connected before the HTTP server's own reader, so every byte is read here first; what
    // is left unread is hidden from that reader (see hideUnread).
    connect(socket, &QTcpSocket::readyRead, this, &GuardedConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &GuardedConnection::onBytesWritten);
    // A closed connection no longer counts, even before its socket is deleted.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        m_timer.stop();
        if (m_guard)
            m_guard->forget(this);
        m_guard = nullptr;
    });
    // Past this the socket stops reading from the kernel, and the kernel from the client.
    socket->setReadBufferSize(kReadBufferBytes);
    rearm();
}

GuardedConnection::~GuardedConnection()
{
    if (m_guard)
        m_guard->forget(this);
}

GuardedConnection *GuardedConnection::of(QTcpSocket *socket)
{
    return socket ? socket->findChild<GuardedConnection *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

quint64 GuardedConnection::replyOwed()
{
    ++m_owedReplies;
    rearm();
    return m_nextPlace++;
}

void GuardedConnection::replied(quint64 place, const QByteArray &response)
{
    if (m_owedReplies > 0)
        --m_owedReplies;
    m_served = true;
    m_ready.insert_or_assign(place, response);
    bool wrote = false;
    const bool open = m_socket->state() == QAbstractSocket::ConnectedState;
    while (!m_ready.empty() && m_ready.begin()->first == m_nextToWrite) {
        if (open && !m_ready.begin()->second.isEmpty()) {
            writeOut(m_ready.begin()->second);
            wrote = true;
        }
        m_ready.erase(m_ready.begin());
        ++m_nextToWrite;
    }
    // Handed to the kernel now rather than on the event loop's next turn (a buffered socket
    // waits for a write notification before it writes).
    if (wrote)
        m_socket->flush();
    pump();
}

void GuardedConnection::writeOut(const QByteArray &bytes)
{
    // The client has this long to start reading what is written now.
    if (m_socket->bytesToWrite() == 0)
        m_writeDeadline = QDeadlineTimer(m_limits.writeStallTimeout);
    m_socket->write(bytes);
}

bool GuardedConnection::mayWriteElsewhere(quint64 place) const
{
    return place == m_nextToWrite && !m_closing && m_socket->bytesToWrite() == 0 &&
           m_socket->state() == QAbstractSocket::ConnectedState;
}

bool GuardedConnection::isUnserved() const
{
    return !m_served && m_owedReplies == 0 && m_waiting.empty() && !m_framer.upgraded() &&
           !m_closing;
}

GuardedConnection::Standing GuardedConnection::standing() const
{
    if (m_closing)
        return Standing::Working; // going already
    if (isWebSocket())
        return m_upgraded && !m_inUse ? Standing::Waiting : Standing::Working;
    if (m_owedReplies > 0 || !m_waiting.empty() || m_socket->bytesToWrite() > 0)
        return Standing::Working;
    if (m_framer.inRequest())
        return m_framer.inHead() ? Standing::Waiting : Standing::Receiving;
    if (m_socket->bytesAvailable() > 0)
        return Standing::Working;
    // Nor anything the kernel holds for it: a request that just came is not to be cut off.
    int unread = 0;
    return ::ioctl(int(m_socket->socketDescriptor()), FIONREAD, &unread) == 0 && unread == 0
               ? Standing::Waiting
               : Standing::Working;
}

void GuardedConnection::close()
{
    m_closing = true;
    m_timer.stop();
    if (m_guard)
        m_guard->forget(this);
    m_guard = nullptr;
    m_socket->abort();
    // A websocket's socket is its QWebSocket's until that goes (webSocketEnded).
    if (!m_upgraded)
        m_socket->deleteLater();
}

void GuardedConnection::webSocketEnded()
{
    m_socket->abort();
    m_socket->deleteLater();
}

void GuardedConnection::onReadyRead()
{
    if (m_handing) // the HTTP server's turn: the request handed to it
        return;
    if (m_closing) {
        if (m_socket->isTransactionStarted())
            m_socket->commitTransaction();
        // The rest of a refused request, dropped; a client that keeps sending past a little
        // is cut off rather than read for it.
        m_dropBudget -= m_socket->readAll().size();
        if (m_dropBudget < 0)
            close();
        return;
    }
    pump();
}

void GuardedConnection::pump()
{
    if (m_pumping || m_handing || m_upgraded)
        return;
    m_pumping = true;
    // What an earlier turn left unread is visible again.
    if (m_socket->isTransactionStarted())
        m_socket->rollbackTransaction();
    bool progress = true;
    while (progress && !m_closing && !m_upgraded) {
        progress = false;
        // Read only while few requests wait: their replies pace the reading.
        while (!m_closing && !m_upgrading && !m_admitting &&
               m_waiting.size() < size_t(m_limits.maxRequestsInFlight) &&
               m_socket->bytesAvailable() > 0) {
            if (!take(m_socket->read(m_socket->bytesAvailable())))
                break;
            progress = true;
        }
        if (m_upgrading && m_socket->bytesAvailable() > 0 && !m_waiting.empty()) {
            m_waiting.back().bytes += m_socket->readAll(); // the websocket's
            progress = true;
        }
        if (!m_closing && handOver())
            progress = true;
    }
    m_pumping = false;
    if (m_closing || m_upgraded)
        return;
    hideUnread();
    rearm();
}

void GuardedConnection::hideUnread()
{
    // The HTTP server reads whatever the socket holds when it is told something arrived:
    // what is left for later is read here inside a transaction, so that it looks read, and
    // rolled back on the next turn. It stays in the socket's buffer, which, once full, stops
    // the socket reading from the kernel.
    if (m_socket->bytesAvailable() == 0)
        return;
    m_socket->startTransaction();
    m_socket->read(m_socket->bytesAvailable());
}

bool GuardedConnection::take(QByteArrayView bytes)
{
    using Kind = FramingStep::Kind;
    while (!bytes.isEmpty()) {
        if (m_upgrading) { // whatever follows the websocket's head is the websocket's
            m_waiting.back().bytes += bytes;
            return true;
        }
        const bool wasInRequest = m_framer.inRequest();
        const FramingStep step = m_framer.step(bytes);
        const QByteArrayView taken = bytes.first(step.consumed);
        bytes = bytes.sliced(step.consumed);
        switch (step.kind) {
        case Kind::Refused:
            refuse(step.refusal);
            return false;
        case Kind::Head:
            m_current += taken;
            if (!acceptHead())
                return false;
            break;
        case Kind::Upgrade:
            if (!m_guard || !m_guard->admitWebSocket(this)) {
                refuseWith(refusalReply(503, QStringLiteral("too_many_websockets"),
                                        QStringLiteral("The server has too many open websockets")),
                           QStringLiteral("too many websockets"));
                return false;
            }
            m_current += taken;
            break;
        case Kind::Content:
            if (!m_currentBody) {
                m_current += taken;
            } else if (!m_currentBody->append(taken)) {
                refuseWith(HttpReply::json(500, QJsonObject{{QStringLiteral("code"),
                                                             QStringLiteral("body_not_stored")},
                                                            {QStringLiteral("message"),
                                                             QStringLiteral("The request body "
                                                                            "could not be "
                                                                            "stored")}}),
                           QStringLiteral("cannot write a request body to disk"));
                return false;
            }
            break;
        case Kind::Framing:
            if (!m_currentBody) // a spooled body's chunk framing is not handed over
                m_current += taken;
            break;
        }
        if (!wasInRequest && m_framer.inRequest())
            m_requestDeadline = QDeadlineTimer(m_limits.requestTimeout);
        if (m_admitting) { // the rest waits for the route's decision
            m_held = bytes.toByteArray();
            return true;
        }
        if (step.requestDone) {
            if (m_currentBody && !m_currentBody->finish()) {
                refuseWith(HttpReply::json(500, QJsonObject{{QStringLiteral("code"),
                                                             QStringLiteral("body_not_stored")}}),
                           QStringLiteral("cannot write a request body to disk"));
                return false;
            }
            m_waiting.push_back({std::exchange(m_current, {}), std::exchange(m_currentBody, {}),
                                 step.kind == Kind::Upgrade});
            m_upgrading = step.kind == Kind::Upgrade;
        }
    }
    return true;
}

bool GuardedConnection::acceptHead()
{
    const Expected<RequestHead, QString> head = readRequestHead(m_framer.head());
    if (!head.ok()) { // the framer read it already: cannot be
        refuse({400, QStringLiteral("bad_request"), head.error()});
        return false;
    }
    if (m_policy.refusal)
        if (std::optional<HttpReply> refused = m_policy.refusal(head.value())) {
            refuseWith(*refused, QStringLiteral("refused on its head"));
            return false;
        }
    if (m_framer.inRequest() && m_policy.admission) {
        const QPointer<GuardedConnection> alive(this);
        m_admitting = m_policy.admission(
            head.value(), [alive, head = head.value()](const HeadDecision &decision) {
                if (alive)
                    alive->admitted(head, decision);
            });
        if (m_admitting)
            return true;
    }
    return startBody(head.value());
}

void GuardedConnection::admitted(const RequestHead &head, const HeadDecision &decision)
{
    if (!m_admitting || m_closing)
        return;
    m_admitting = false;
    if (decision.refusal) {
        // A body within the route's limit is dropped whole (for as long as a refusal
        // lingers), so that a client that sends it before it reads gets the answer, not a
        // reset; none of it is kept.
        const qint64 routeLimit = m_policy.bodyLimit ? m_policy.bodyLimit(head) : 0;
        refuseWith(*decision.refusal, QStringLiteral("refused on its head by the route"),
                   qMax(kDroppedAfterRefusalBytes, routeLimit));
        return;
    }
    if (decision.bodyLimit > 0)
        if (const std::optional<FramingRefusal> refusal =
                m_framer.lowerBodyLimit(decision.bodyLimit)) {
            refuse(*refusal);
            return;
        }
    if (!startBody(head) || !take(std::exchange(m_held, {})))
        return;
    pump();
}

bool GuardedConnection::startBody(const RequestHead &head)
{
    const bool hasBody = m_framer.inRequest();
    const QString spoolFolder =
        hasBody && m_policy.spoolFolder ? m_policy.spoolFolder(head) : QString();
    const bool expectsContinue =
        hasBody && head.value("expect").compare("100-continue", Qt::CaseInsensitive) == 0;
    if (!spoolFolder.isEmpty()) {
        m_currentBody = SpooledBody::create(spoolFolder);
        if (!m_currentBody) {
            refuseWith(
                HttpReply::json(
                    503, QJsonObject{{QStringLiteral("code"), QStringLiteral("body_not_stored")},
                                     {QStringLiteral("message"),
                                      QStringLiteral("The request body cannot "
                                                     "be stored now")}}),
                QStringLiteral("cannot create a file for a request body in %1").arg(spoolFolder));
            return false;
        }
        // The HTTP server sees a request without a body; the route takes the file.
        m_current =
            rewriteRequestHead(m_framer.head(), {"content-length", "transfer-encoding", "expect"},
                               {QByteArrayLiteral("Content-Length: 0")});
    } else if (expectsContinue) {
        // Answered here (the head is held until its body is whole): not again there.
        m_current = rewriteRequestHead(m_framer.head(), {"expect"}, {});
    }
    // A client that waits to be told to send its body: told now, unless replies to earlier
    // requests are to come first (it then sends after its own wait).
    if (expectsContinue && m_owedReplies == 0 && m_waiting.empty() && m_socket->bytesToWrite() == 0)
        writeOut(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
    return true;
}

bool GuardedConnection::handOver()
{
    bool handed = false;
    while (!m_closing && !m_waiting.empty()) {
        const Received &next = m_waiting.front();
        const bool busy = next.upgrade
                              ? m_owedReplies > 0 // the websocket's answer must come last
                              : m_owedReplies >= m_limits.maxRequestsInFlight ||
                                    m_socket->bytesToWrite() > m_limits.maxUnreadReplyBytes;
        if (busy)
            break;
        Received request = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (request.upgrade) {
            m_upgraded = true;
            m_upgrading = false;
            m_timer.stop();
            m_socket->setReadBufferSize(0);
            request.bytes += m_socket->readAll();
        }
        // The request goes in front of what the socket holds (nothing, or input left for
        // later), and the HTTP server is told it arrived: it reads exactly this request.
        if (m_socket->isTransactionStarted())
            m_socket->rollbackTransaction();
        for (qsizetype i = request.bytes.size(); i-- > 0;)
            m_socket->ungetChar(request.bytes.at(i));
        m_handedBody = std::move(request.body);
        m_handing = true;
        const QPointer<GuardedConnection> alive(this);
        Q_EMIT m_socket->readyRead();
        if (!alive)
            return true;
        m_handing = false;
        m_handedBody.reset(); // not taken: the route had no use for it
        handed = true;
        if (request.upgrade)
            break;
    }
    return handed;
}

void GuardedConnection::refuse(const FramingRefusal &refusal)
{
    refuseWith(refusalReply(refusal.status, refusal.code, refusal.message), refusal.message);
}

void GuardedConnection::refuseWith(const HttpReply &reply, const QString &why, qint64 dropBudget)
{
    qWarning("http: refused a request: %d %s", reply.status, qPrintable(why));
    m_closing = true;
    m_dropBudget = dropBudget;
    if (m_guard)
        m_guard->forget(this);
    m_guard = nullptr;
    m_waiting.clear();
    m_currentBody.reset();
    m_admitting = false;
    m_held.clear();
    // The HTTP server reads nothing more of this connection; only this watch reads on, to
    // drop the rest.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(m_socket, &QTcpSocket::readyRead, this, &GuardedConnection::onReadyRead);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_socket->readAll();
    // An answer would come before the replies still owed: then only close.
    if (m_owedReplies == 0)
        m_socket->write(reply.closingResponse());
    m_timer.start(kLingerAfterRefusal);
    onBytesWritten();
}

void GuardedConnection::onBytesWritten()
{
    // The refusal is out: say so to the client, then read its leftovers until it closes.
    if (m_closing) {
        if (m_socket->bytesToWrite() == 0 && m_socket->socketDescriptor() >= 0)
            ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        return;
    }
    // The client reads its replies: the writing is not stalled, and the next requests may go.
    m_writeDeadline = QDeadlineTimer(m_limits.writeStallTimeout);
    pump();
}

void GuardedConnection::rearm()
{
    if (m_closing || m_pumping || m_handing)
        return;
    if (!m_guard || m_upgraded || m_framer.upgraded()) {
        m_timer.stop();
        return;
    }
    const auto remaining = [](const QDeadlineTimer &deadline) {
        return std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()));
    };
    if (m_socket->bytesToWrite() > 0) // replies the client does not read
        m_timer.start(remaining(m_writeDeadline));
    else if (m_owedReplies > 0 || !m_waiting.empty())
        m_timer.stop();
    else if (m_framer.inRequest())
        m_timer.start(remaining(m_requestDeadline));
    else
        m_timer.start(m_limits.idleTimeout);
}

ConnectionGuard::ConnectionGuard(ServerLimits limits, HeadPolicy policy, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_policy(std::move(policy))
{
    connect(this, &QTcpServer::acceptError, this, &ConnectionGuard::onAcceptError);
}

ConnectionGuard::~ConnectionGuard()
{
    // The sockets are deleted after this object's own members: they must not call back.
    for (GuardedConnection *connection : std::as_const(m_connections))
        connection->detach();
}

void ConnectionGuard::forget(GuardedConnection *connection)
{
    m_connections.removeOne(connection);
}

void ConnectionGuard::incomingConnection(qintptr descriptor)
{
    sockaddr_storage address{};
    socklen_t addressLength = sizeof(address);
    const QHostAddress peer =
        ::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &addressLength) == 0
            ? QHostAddress(reinterpret_cast<const sockaddr *>(&address))
            : QHostAddress();
    if (!makeRoom(peer)) {
        refuseDescriptor(descriptor);
        return;
    }
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        qWarning("http: cannot take a connection: %s", qPrintable(socket->errorString()));
        delete socket;
        ::close(int(descriptor));
        return;
    }
    // Every answer leaves as soon as it is written: with Nagle's algorithm the tail of a reply
    // waits for the acknowledgement of what went before, which the peer delays.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_connections.append(new GuardedConnection(socket, peer, this));
    addPendingConnection(socket);
}

GuardedConnection *ConnectionGuard::leastBusyOf(const QHostAddress &peer) const
{
    using Standing = GuardedConnection::Standing;
    GuardedConnection *receiving = nullptr;
    for (GuardedConnection *connection : m_connections) {
        if (connection->peer() != peer)
            continue;
        const Standing standing = connection->standing();
        if (standing == Standing::Waiting)
            return connection;
        if (standing == Standing::Receiving && !receiving)
            receiving = connection;
    }
    return receiving;
}

bool ConnectionGuard::makeRoom(const QHostAddress &peer)
{
    QHash<QHostAddress, int> perAddress;
    for (const GuardedConnection *connection : std::as_const(m_connections))
        ++perAddress[connection->peer()];
    const int fromPeer = perAddress.value(peer);
    GuardedConnection *victim = nullptr;
    if (fromPeer >= m_limits.maxConnectionsPerAddress) {
        // A client at its share: one of its own connections makes room, else no.
        victim = leastBusyOf(peer);
    } else if (m_connections.size() < m_limits.maxConnections) {
        return true;
    } else {
        const auto unserved =
            std::find_if(m_connections.cbegin(), m_connections.cend(),
                         [](const GuardedConnection *c) { return c->isUnserved(); });
        if (unserved != m_connections.cend()) {
            victim = *unserved;
        } else {
            // Room for a new caller: a connection of the address holding the most, when it
            // holds more than the newcomer's would, else of the newcomer's own address (the
            // machine's own programs share 127.0.0.1 with whoever else runs there).
            QList<std::pair<int, QHostAddress>> donors;
            for (auto it = perAddress.cbegin(); it != perAddress.cend(); ++it)
                if (it.key() != peer && *it > fromPeer + 1)
                    donors.append({*it, it.key()});
            std::sort(donors.begin(), donors.end(),
                      [](const auto &a, const auto &b) { return a.first > b.first; });
            donors.append({fromPeer, peer});
            for (qsizetype i = 0; !victim && i < donors.size(); ++i)
                victim = leastBusyOf(donors[i].second);
        }
    }
    if (!victim)
        return false;
    victim->close(); // forgets itself
    return true;
}

bool ConnectionGuard::admitWebSocket(const GuardedConnection *newcomer)
{
    int fromPeer = 0;
    int all = 0;
    GuardedConnection *oldestUnusedOfPeer = nullptr;
    GuardedConnection *oldestUnused = nullptr;
    for (GuardedConnection *connection : std::as_const(m_connections)) {
        if (connection == newcomer || !connection->isWebSocket())
            continue;
        const bool ours = connection->peer() == newcomer->peer();
        ++all;
        fromPeer += ours ? 1 : 0;
        if (connection->standing() != GuardedConnection::Standing::Waiting)
            continue;
        if (!oldestUnused)
            oldestUnused = connection;
        if (ours && !oldestUnusedOfPeer)
            oldestUnusedOfPeer = connection;
    }
    GuardedConnection *victim = nullptr;
    if (fromPeer >= m_limits.maxWebSocketsPerAddress)
        victim = oldestUnusedOfPeer;
    else if (all >= qMax(1, m_limits.maxConnections / 2))
        victim = oldestUnused;
    else
        return true;
    if (!victim)
        return false;
    victim->close(); // forgets itself
    return true;
}

GuardedConnection *ConnectionGuard::connectionFrom(const QHostAddress &peer, quint16 port) const
{
    for (GuardedConnection *connection : m_connections)
        if (connection->peerPort() == port && connection->peer() == peer)
            return connection;
    return nullptr;
}

void ConnectionGuard::refuseDescriptor(qintptr descriptor)
{
    static const QByteArray answer =
        refusalReply(503, QStringLiteral("too_many_connections"),
                     QStringLiteral("The server has too many open connections"))
            .closingResponse();
    [[maybe_unused]] const auto sent = ::send(int(descriptor), answer.constData(),
                                              size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(int(descriptor));
    ++m_refusedSinceLog;
    if (m_nextRefusalLog.hasExpired()) {
        qWarning("http: refused %lld connections: all %d, or a client's %d, are in use",
                 m_refusedSinceLog, m_limits.maxConnections, m_limits.maxConnectionsPerAddress);
        m_refusedSinceLog = 0;
        m_nextRefusalLog = QDeadlineTimer(kRefusalLogPeriod);
    }
}

void ConnectionGuard::onAcceptError(QAbstractSocket::SocketError error)
{
    // Qt stops accepting after an error such as running out of descriptors; try again soon
    // rather than stay unreachable.
    qWarning("http: cannot accept connections (%d): %s; retrying", int(error),
             qPrintable(errorString()));
    QTimer::singleShot(kAcceptRetry, this, [this] { resumeAccepting(); });
}

} // namespace brisq::server

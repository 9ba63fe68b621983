#include "backend/gateway/server/ConnectionGuard.h"

#include "backend/gateway/server/HttpReply.h"

#include <QJsonObject>
#include <QTcpSocket>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace brisq::server {

namespace {

// After a refusal, how long the rest of the client's request is read and dropped, so that the
// client reads the answer instead of a reset.
constexpr std::chrono::milliseconds kLingerAfterRefusal{2000};
// A paused listener (descriptors ran out) tries again after this long.
constexpr std::chrono::milliseconds kAcceptRetry{1000};
// Refused connections are counted in the log at most this often.
constexpr std::chrono::milliseconds kRefusalLogPeriod{10000};

HttpReply refusalReply(int status, const QString &code, const QString &message)
{
    return HttpReply::json(status, QJsonObject{{QStringLiteral("code"), code},
                                               {QStringLiteral("message"), message}});
}

} // namespace

GuardedConnection::GuardedConnection(QTcpSocket *socket, ConnectionGuard *guard)
    : QObject(socket)
    , m_socket(socket)
    , m_guard(guard)
    , m_framer(guard->limits().maxHeadBytes, guard->bodyLimit())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &GuardedConnection::close);
    // Connected before the HTTP server's own reader, so every byte is framed before it is
    // buffered. That reader takes all the available input each time (QtHttpServer 6.4), so
    // what is available here is exactly what arrived since.
    connect(socket, &QTcpSocket::readyRead, this, &GuardedConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &GuardedConnection::onBytesWritten);
    // A closed connection no longer counts, even before its socket is deleted.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        m_timer.stop();
        if (m_guard)
            m_guard->forget(this);
        m_guard = nullptr;
    });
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
            m_socket->write(m_ready.begin()->second);
            wrote = true;
        }
        m_ready.erase(m_ready.begin());
        ++m_nextToWrite;
    }
    // Handed to the kernel now rather than on the event loop's next turn (a buffered socket
    // waits for a write notification before it writes).
    if (wrote)
        m_socket->flush();
    rearm();
}

bool GuardedConnection::mayWriteElsewhere(quint64 place) const
{
    return place == m_nextToWrite && !m_closing && m_socket->bytesToWrite() == 0 &&
           m_socket->state() == QAbstractSocket::ConnectedState;
}

bool GuardedConnection::isUnserved() const
{
    return !m_served && m_owedReplies == 0 && !m_framer.upgraded() && !m_closing;
}

void GuardedConnection::close()
{
    m_closing = true;
    m_timer.stop();
    if (m_guard)
        m_guard->forget(this);
    m_guard = nullptr;
    m_socket->abort();
    m_socket->deleteLater();
}

void GuardedConnection::onReadyRead()
{
    if (m_closing) {
        m_socket->readAll(); // the rest of a refused request, dropped
        return;
    }
    const bool wasInRequest = m_framer.inRequest();
    const QByteArray arrived = m_socket->peek(m_socket->bytesAvailable());
    if (const std::optional<FramingRefusal> refusal = m_framer.feed(arrived)) {
        refuse(*refusal);
        return;
    }
    if (!wasInRequest && m_framer.inRequest())
        m_requestDeadline = QDeadlineTimer(m_guard ? m_guard->limits().requestTimeout
                                                   : std::chrono::milliseconds(0));
    rearm();
}

void GuardedConnection::refuse(const FramingRefusal &refusal)
{
    qWarning("http: refused a request: %d %s", refusal.status, qPrintable(refusal.message));
    m_closing = true;
    if (m_guard)
        m_guard->forget(this);
    m_guard = nullptr;
    // The HTTP server reads nothing more of this connection, and drops what it holds; only
    // this watch reads on, to drop the rest.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    connect(m_socket, &QTcpSocket::readyRead, this, &GuardedConnection::onReadyRead);
    if (m_socket->isTransactionStarted())
        m_socket->commitTransaction();
    m_socket->readAll();
    // An answer would come before the replies still owed: then only close.
    if (m_owedReplies == 0)
        m_socket->write(
            refusalReply(refusal.status, refusal.code, refusal.message).closingResponse());
    m_timer.start(kLingerAfterRefusal);
    onBytesWritten();
}

void GuardedConnection::onBytesWritten()
{
    // The refusal is out: say so to the client, then read its leftovers until it closes.
    if (m_closing && m_socket->bytesToWrite() == 0 && m_socket->socketDescriptor() >= 0)
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
}

void GuardedConnection::rearm()
{
    if (m_closing)
        return;
    if (!m_guard || m_owedReplies > 0 || m_framer.upgraded()) {
        m_timer.stop();
        return;
    }
    if (m_framer.inRequest())
        m_timer.start(std::chrono::milliseconds(qMax<qint64>(0, m_requestDeadline.remainingTime())));
    else
        m_timer.start(m_guard->limits().idleTimeout);
}

ConnectionGuard::ConnectionGuard(ServerLimits limits, RequestFramer::BodyLimit bodyLimit,
                                 QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_bodyLimit(std::move(bodyLimit))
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
    if (!makeRoom()) {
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
    m_connections.append(new GuardedConnection(socket, this));
    addPendingConnection(socket);
}

bool ConnectionGuard::makeRoom()
{
    if (m_connections.size() < m_limits.maxConnections)
        return true;
    const auto unserved = std::find_if(m_connections.cbegin(), m_connections.cend(),
                                       [](const GuardedConnection *c) { return c->isUnserved(); });
    if (unserved == m_connections.cend())
        return false;
    (*unserved)->close(); // forgets itself
    return true;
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
        qWarning("http: refused %lld connections: all %d are in use", m_refusedSinceLog,
                 m_limits.maxConnections);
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

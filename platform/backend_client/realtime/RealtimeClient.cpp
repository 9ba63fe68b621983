/*
 * Runs the single Phoenix-protocol websocket that all channels share. channel() puts each new
 * channel in a list of guarded pointers. onConnected joins every channel that wants to be
 * subscribed, and onText sends each incoming message to the channels whose topic matches.
 * onDisconnected tells each channel the socket is gone and, unless disconnectSocket() or the
 * destructor cleared m_wantOpen, arms a single-shot reconnect. A periodic heartbeat on the phoenix
 * topic stores its ref; if the next tick finds that ref still unanswered, it aborts the socket,
 * which leads into the same disconnect path.
 */
#include "platform/backend_client/realtime/RealtimeClient.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Json.h"

#include <QDebug>
#include <QUrlQuery>

namespace brisq::backend {

namespace {
const QString kPhoenixTopic = QStringLiteral("phoenix");
}

std::chrono::milliseconds RealtimeClient::reconnectDelay(int attempt)
{
    // Attempts 0, 1 and 2 wait 1 s, 2 s and 5 s; attempt 3 and every later one wait 10 s, and so
    // does any negative attempt.
    static const int delays[] = {1000, 2000, 5000};
    if (attempt >= 0 && attempt < 3)
        return std::chrono::milliseconds(delays[attempt]);
    return std::chrono::milliseconds(10000);
}

RealtimeClient::RealtimeClient(QUrl endpoint, QString apiKey, QObject *parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_apiKey(std::move(apiKey))
{
    // The API key and protocol version travel as query items on the socket URL, added to any query
    // the endpoint already has, so every later open() carries them.
    QUrlQuery query(m_endpoint);
    query.addQueryItem(QStringLiteral("apikey"), m_apiKey);
    query.addQueryItem(QStringLiteral("vsn"), QStringLiteral("1.0.0"));
    m_endpoint.setQuery(query);

    m_heartbeatTimer.setInterval(kHeartbeat);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &RealtimeClient::heartbeat);
    m_reconnectTimer.setSingleShot(true);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &RealtimeClient::ensureConnected);
    connect(&m_socket, &QWebSocket::connected, this, &RealtimeClient::onConnected);
    connect(&m_socket, &QWebSocket::disconnected, this, &RealtimeClient::onDisconnected);
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onText);
}

RealtimeClient::~RealtimeClient()
{
    // Signals are cut before abort() so that aborting cannot reach onDisconnected, which would
    // call into channels and schedule a reconnect.
    m_wantOpen = false;
    m_socket.disconnect(this);
    m_socket.abort();
}

RealtimeChannel *RealtimeClient::channel(const QString &name, QObject *owner)
{
    // The channel's parent is owner, not the client. The list holds it through a QPointer, so a
    // channel destroyed by its owner reads as null there and every loop skips it.
    auto *ch = new RealtimeChannel(this, QStringLiteral("realtime:") + name, owner);
    m_channels.append(ch);
    return ch;
}

void RealtimeClient::setAuth(const QString &accessToken)
{
    m_accessToken = accessToken;
    // A channel still joining gets the new token once its join is answered.
    for (const auto &ch : std::as_const(m_channels)) {
        if (ch && ch->status() == RealtimeChannel::Status::Subscribed)
            ch->sendToken();
    }
}

QString RealtimeClient::joinToken() const
{
    return m_accessToken.isEmpty() ? m_apiKey : m_accessToken;
}

void RealtimeClient::setHeartbeatInterval(std::chrono::milliseconds interval)
{
    m_heartbeatTimer.setInterval(interval);
}

bool RealtimeClient::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void RealtimeClient::ensureConnected()
{
    m_wantOpen = true;
    // Only an unconnected socket is opened; while the socket is connecting or connected, this call
    // just records that it should stay open.
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        m_socket.open(m_endpoint);
}

void RealtimeClient::disconnectSocket()
{
    // Clearing m_wantOpen first keeps the disconnect that close() leads to from scheduling a
    // reconnect.
    m_wantOpen = false;
    m_reconnectTimer.stop();
    m_heartbeatTimer.stop();
    m_socket.close();
}

QString RealtimeClient::push(const QString &topic, const QString &event, const QVariantMap &payload,
                             const QString &joinRef)
{
    // The ref is taken even when the socket is down, so refs stay unique. The message is then
    // dropped, and the caller gets a ref that no reply will match.
    const QString ref = QString::number(++m_ref);
    if (!isConnected())
        return ref;
    QVariantMap message{{QStringLiteral("topic"), topic},
                        {QStringLiteral("event"), event},
                        {QStringLiteral("payload"), payload},
                        {QStringLiteral("ref"), ref}};
    if (!joinRef.isEmpty())
        message.insert(QStringLiteral("join_ref"), joinRef);
    m_socket.sendTextMessage(QString::fromUtf8(json::serialize(message)));
    return ref;
}

void RealtimeClient::forget(RealtimeChannel *channel)
{
    // Null pointers are swept out together with channel, so the list does not keep entries for
    // channels already destroyed.
    m_channels.removeIf([channel](const QPointer<RealtimeChannel> &c) {
        return c.isNull() || c.data() == channel;
    });
}

void RealtimeClient::onConnected()
{
    // A successful connection resets the backoff, so the next drop waits 1 s again. Clearing the
    // pending heartbeat keeps the first tick from aborting the new socket over a ref sent on the
    // old one.
    m_reconnectAttempt = 0;
    m_pendingHeartbeat.clear();
    m_heartbeatTimer.start();
    Q_EMIT connectedChanged(true);
    for (const auto &ch : std::as_const(m_channels)) {
        if (ch && ch->m_wanted)
            ch->sendJoin();
    }
}

void RealtimeClient::onDisconnected()
{
    m_heartbeatTimer.stop();
    m_pendingHeartbeat.clear();
    for (const auto &ch : std::as_const(m_channels)) {
        if (ch)
            ch->socketLost();
    }
    Q_EMIT connectedChanged(false);
    if (m_wantOpen)
        scheduleReconnect();
}

void RealtimeClient::scheduleReconnect()
{
    // While a reconnect is already armed, a further call neither restarts the timer nor advances
    // the attempt count.
    if (m_reconnectTimer.isActive())
        return;
    m_reconnectTimer.start(reconnectDelay(m_reconnectAttempt++));
}

void RealtimeClient::heartbeat()
{
    if (!isConnected())
        return;
    if (!m_pendingHeartbeat.isEmpty()) {
        // The last heartbeat went unanswered: the connection is dead even if the socket
        // has not noticed. Closing leads to onDisconnected and a reconnect.
        qDebug() << "realtime: heartbeat timed out, reconnecting";
        m_pendingHeartbeat.clear();
        m_socket.abort();
        return;
    }
    // The stored ref is what a phx_reply on the phoenix topic must carry to clear it before the
    // next tick.
    m_pendingHeartbeat = push(kPhoenixTopic, QStringLiteral("heartbeat"), {});
}

void RealtimeClient::onText(const QString &text)
{
    QVariantMap message;
    try {
        // A parse failure is reported through protocolError and the message is dropped; the
        // connection stays open.
        message = json::parseObject(text.toUtf8(), QStringLiteral("realtime message"));
    } catch (const BackendError &e) {
        Q_EMIT protocolError(e.text());
        return;
    }
    const QString topic = message.value(QStringLiteral("topic")).toString();
    const QString event = message.value(QStringLiteral("event")).toString();
    const QString ref = message.value(QStringLiteral("ref")).toString();
    const QVariantMap payload = message.value(QStringLiteral("payload")).toMap();
    if (topic.isEmpty() || event.isEmpty()) {
        Q_EMIT protocolError(QStringLiteral("Realtime message without topic or event: ") +
                             text.left(200));
        return;
    }
    if (topic == kPhoenixTopic) {
        // A reply whose ref is not the pending heartbeat is ignored without error.
        if (event != QLatin1String("phx_reply"))
            Q_EMIT protocolError(QStringLiteral("Realtime event of an unknown kind on ") + topic +
                                 QStringLiteral(": ") + event);
        else if (ref == m_pendingHeartbeat)
            m_pendingHeartbeat.clear();
        return;
    }
    bool delivered = false;
    // The loop iterates a copy because handleMessage runs listener callbacks, and those may call
    // channel() or destroy a channel, which would change m_channels during the loop.
    const QList<QPointer<RealtimeChannel>> channels = m_channels;
    for (const auto &ch : channels) {
        // Every channel with this topic gets the message, so two channels made with the same name
        // both receive it.
        if (ch && ch->topic() == topic) {
            ch->handleMessage(event, payload, ref);
            delivered = true;
        }
    }
    if (!delivered)
        qDebug().noquote() << "realtime: message for an unknown topic" << topic << event;
}

} // namespace brisq::backend

/*
 * Runs one websocket session. Each text frame restarts the silence timer, is parsed in the framing
 * picked from the connect URL's vsn, and goes to handle, which answers heartbeats, routes joins,
 * leaves and token updates, and gives an error reply to anything else. A join passes local checks
 * (topic, config, bindings, token, channel, binding and filter limits, caller sockets) and is
 * recorded in m_joining under a fresh generation before the server's checkJoin runs. Its result
 * comes back to joinChecked, which installs the Channel, adds it to the subscription index and
 * charges the filter budget. The generation ties deliveries and late results to one join, so after
 * a leave or a rejoin the stale ones do nothing, and all output goes through sendText.
 */
#include "backend/gateway/realtime/RealtimeSession.h"

#include "backend/gateway/realtime/RealtimeServer.h"
#include "backend/gateway/server/ConnectionGuard.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

namespace brisq::server::realtime {

namespace {

// Applied in the constructor to whole messages and to single frames alike, so a client cannot get
// past it by splitting a message into frames.
constexpr quint64 kMaxIncomingBytes = 1024 * 1024;
// Shared by deliver and the expiry timer, the two places that find a token past its expiry.
const QString kTokenExpired = QStringLiteral("the access token has expired");
// Timers take ints: a longer wait is re-armed when it ends.
constexpr qint64 kLongestTimerMs = 24LL * 24 * 3600 * 1000;

// Only sound for topics that begin with kChannelPrefix; join refuses any other topic, so every
// channel's topic has it.
QString channelName(const QString &topic)
{
    return topic.mid(kChannelPrefix.size());
}

// closeChannel uses this with status "error" to say why a channel ends, and joinChecked uses it
// with "ok" once postgres_changes are listened for.
PhoenixMessage systemMessage(const QString &topic, const QString &extension, const QString &status,
                             const QString &text)
{
    PhoenixMessage message;
    message.topic = topic;
    message.event = QStringLiteral("system");
    message.payload = QJsonObject{{QStringLiteral("channel"), channelName(topic)},
                                  {QStringLiteral("extension"), extension},
                                  {QStringLiteral("message"), text},
                                  {QStringLiteral("status"), status}};
    return message;
}

// An event of the channel joined as `joinRef` (close, error), which that join's client
// takes as its own.
PhoenixMessage channelEvent(const QString &topic, const QString &event, const QJsonValue &joinRef)
{
    PhoenixMessage message;
    message.topic = topic;
    message.event = event;
    message.ref = joinRef;
    message.joinRef = joinRef;
    return message;
}

// The serializer the client asked for when it connected (`vsn`; checked before the upgrade).
Framing framingOf(const QWebSocket &socket)
{
    const QString version =
        QUrlQuery(socket.requestUrl()).queryItemValue(QStringLiteral("vsn"));
    // A missing vsn or any value other than "2.0.0" falls back to object framing.
    return version == QLatin1String("2.0.0") ? Framing::Array : Framing::Object;
}

} // namespace

// m_connection is found by the socket's peer address and port and held as a QPointer, so it may be
// null from the start or go null later, and both cases are checked before use.
RealtimeSession::RealtimeSession(std::unique_ptr<QWebSocket> socket, RealtimeServer *server)
    : m_socket(std::move(socket))
    , m_server(server)
    , m_connection(server->connectionOf(*m_socket))
    , m_framing(framingOf(*m_socket))
{
    m_socket->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &RealtimeSession::onText);
    connect(m_socket.get(), &QWebSocket::binaryMessageReceived, this, [this] {
        m_silence.start();
        send(errorReply(kPhoenixTopic, QJsonValue::Null,
                        QStringLiteral("malformed message: binary frames are not served")));
    });
    // Deletion follows the socket, and the destructor then releases the callers and tells the HTTP
    // connection that the websocket ended.
    connect(m_socket.get(), &QWebSocket::disconnected, this, &QObject::deleteLater);
    m_silence.setSingleShot(true);
    m_silence.setInterval(server->options().heartbeatTimeout);
    connect(&m_silence, &QTimer::timeout, this, [this] {
        // A peer silent this long is gone or stuck; no close handshake is waited for.
        m_closing = true;
        m_socket->abort();
    });
    // Started at once, so a socket that never sends anything is aborted after heartbeatTimeout (60
    // s by default), and onText restarts it on every frame.
    m_silence.start();
    m_joinGrace.setSingleShot(true);
    m_joinGrace.setInterval(server->options().joinGrace);
    connect(&m_joinGrace, &QTimer::timeout, this, [this] {
        // A join still waiting for the database re-arms the grace period instead of closing,
        // because its outcome decides whether the connection is in use.
        if (!m_joining.isEmpty()) { // the database has yet to check a join: wait for it
            m_joinGrace.start();
            return;
        }
        // A client joins as soon as it connects; one that does not only holds a connection.
        m_closing = true;
        m_socket->abort();
    });
    m_joinGrace.start();
    // A socket that is already unconnected here will not emit disconnected, so the session
    // schedules its own deletion.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        deleteLater();
}

RealtimeSession::~RealtimeSession()
{
    // Each caller admitted in join is released once, here, not when its channels leave.
    for (const QString &caller : std::as_const(m_callers))
        m_server->callerSockets().release(caller);
    // The slots are cut before the abort, so the abort's disconnected signal cannot reach this
    // object while it is being destroyed.
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket.reset();
    if (m_connection)
        m_connection->webSocketEnded();
}

void RealtimeSession::deliver(const QString &topic, quint64 generation,
                              const QByteArray &groupKey, const PolicyClaims &policy,
                              const QByteArray &text)
{
    // A generation different from the one the change was prepared for means the topic was left and
    // joined again, so the change is dropped.
    const auto found = m_channels.find(topic);
    if (found == m_channels.end() || found->second->generation != generation)
        return;
    Channel &channel = *found->second;
    // Expiry is checked on each delivery because the expiry timer may not have fired yet.
    if (channel.claims().expired(QDateTime::currentSecsSinceEpoch())) {
        closeChannel(topic, kTokenExpired);
        return;
    }
    // The group key is recomputed from the current claims, so after an access_token update that
    // changes the claims, rows checked under the old ones are not sent.
    if (channel.groupKey(policy) == groupKey)
        sendText(reframed(text, m_framing));
}

void RealtimeSession::endChannel(const QString &topic, quint64 generation, const QString &reason)
{
    const auto found = m_channels.find(topic);
    if (found != m_channels.end() && found->second->generation == generation)
        closeChannel(topic, reason);
}

void RealtimeSession::failAllChannels()
{
    // The map is swapped out first, so m_channels is already empty while the phx_error events go
    // out, and the Channel objects are destroyed when the local map ends; joins still in m_joining
    // are left alone.
    const std::map<QString, std::unique_ptr<Channel>> channels = std::exchange(m_channels, {});
    for (const auto &[topic, channel] : channels)
        send(channelEvent(topic, QStringLiteral("phx_error"), channel->joinRef));
}

void RealtimeSession::onText(const QString &text)
{
    // Any frame counts as life, malformed or binary ones included, so only true silence closes the
    // connection.
    m_silence.start();
    const Expected<PhoenixMessage, MalformedMessage> parsed =
        parseMessage(text.toUtf8(), m_framing);
    if (!parsed.ok()) {
        const MalformedMessage &malformed = parsed.error();
        // The error goes to the topic the parser managed to read, falling back to the phoenix
        // topic.
        send(errorReply(malformed.topic.isEmpty() ? kPhoenixTopic : malformed.topic, malformed.ref,
                        malformed.reason));
        return;
    }
    handle(parsed.value());
}

void RealtimeSession::handle(const PhoenixMessage &message)
{
    // Phoenix-topic messages are handled first and never reach the channel handling below.
    if (message.topic == kPhoenixTopic) {
        if (message.event == QLatin1String("heartbeat"))
            send(reply(message, QStringLiteral("ok")));
        else
            send(errorReply(message,
                            QStringLiteral("unknown event \"%1\"").arg(message.event.left(50))));
        return;
    }
    if (message.event == QLatin1String("phx_join")) {
        join(message);
        return;
    }
    const auto found = m_channels.find(message.topic);
    // A leave is accepted for a joined topic or one still being checked. Removing the pending
    // entry makes joinChecked drop the late result, because value() then gives generation 0, and
    // generations start at 1.
    if (message.event == QLatin1String("phx_leave") &&
        (found != m_channels.end() || m_joining.contains(message.topic))) {
        m_joining.remove(message.topic);
        send(reply(message, QStringLiteral("ok")));
        // The empty reason means only phx_close is sent, and a join that was only pending has no
        // channel, so nothing beyond the ok reply goes out.
        closeChannel(message.topic, {});
        return;
    }
    // Every other event needs a finished join, so a topic still being checked gets "unmatched
    // topic".
    if (found == m_channels.end()) {
        send(errorReply(message, QStringLiteral("unmatched topic")));
        return;
    }
    if (message.event == QLatin1String("access_token"))
        updateToken(*found->second, message);
    else if (message.event == QLatin1String("broadcast") ||
             message.event == QLatin1String("presence"))
        send(errorReply(message, QStringLiteral("%1 is not served by this backend: only "
                                                "postgres_changes are")
                                     .arg(message.event)));
    else
        send(errorReply(message,
                        QStringLiteral("unsupported event \"%1\"").arg(message.event.left(50))));
}

// Each check below refuses with an error reply and returns, leaving the connection open, and
// nothing is counted or reserved until all local checks pass.
void RealtimeSession::join(const PhoenixMessage &message)
{
    // The topic must be the prefix followed by a non-empty channel name.
    if (!message.topic.startsWith(kChannelPrefix) || message.topic == kChannelPrefix) {
        send(errorReply(message, QStringLiteral("unmatched topic")));
        return;
    }
    const QJsonValue config = message.payload.value(QLatin1String("config"));
    // A missing or null config is allowed: toObject then yields an empty object, and parseBindings
    // gets an undefined value.
    if (!(config.isObject() || config.isUndefined() || config.isNull())) {
        send(errorReply(message, QStringLiteral("config must be an object")));
        return;
    }
    Expected<QList<Binding>, QString> parsed =
        parseBindings(config.toObject().value(QLatin1String("postgres_changes")));
    if (!parsed.ok()) {
        send(errorReply(message, parsed.error()));
        return;
    }
    QList<Binding> bindings = std::move(parsed).value();
    const Expected<ChannelClaims, QString> token =
        checkAccessToken(message.payload.value(QLatin1String("access_token")).toString(),
                         m_server->jwtSecret(), QDateTime::currentSecsSinceEpoch());
    if (!token.ok()) {
        send(errorReply(message, token.error()));
        return;
    }
    // A rejoin of a joined or pending topic replaces it rather than adding one, so only a new
    // topic is held to the channel limit.
    if (!m_channels.count(message.topic) && !m_joining.contains(message.topic) &&
        qsizetype(m_channels.size()) + m_joining.size() >= kMaxChannelsPerConnection) {
        send(errorReply(message,
                        QStringLiteral("too many channels on this connection (at most %1)")
                            .arg(kMaxChannelsPerConnection)));
        return;
    }
    // The topic's own bindings are left out of the count because a rejoin replaces them.
    if (bindingsBesides(message.topic) + bindings.size() > kMaxBindingsPerConnection) {
        send(errorReply(
            message,
            QStringLiteral("too many postgres_changes bindings on this connection (at most %1)")
                .arg(kMaxBindingsPerConnection)));
        return;
    }
    // This is a first estimate; joinChecked recomputes the cost with the checked bindings and
    // tests the limits again.
    const FilterCost cost = filterCostOf(bindings, false);
    const QString account = FilterBudget::accountOf(token.value(), m_socket->peerAddress());
    if (const QString refused = filterRefusal(message.topic, account, cost);
        !refused.isEmpty()) {
        send(errorReply(message, refused));
        return;
    }
    const QString caller = CallerSockets::callerOf(token.value());
    // A caller is admitted once per session; later joins with a token of the same caller take no
    // further socket slot.
    if (!m_callers.contains(caller)) {
        if (!m_server->callerSockets().admit(caller)) {
            send(errorReply(message, QStringLiteral("too many connections for this token (at "
                                                    "most %1)")
                                         .arg(m_server->callerSockets().most())));
            return;
        }
        m_callers.insert(caller);
    }
    // Inserting under the topic overwrites any earlier pending join of it, so the earlier result
    // fails the generation test in joinChecked.
    const quint64 generation = ++m_generation;
    m_joining.insert(message.topic, {generation, bindings.size(), cost});
    // The check finishes later on this thread, and the QPointer turns the callback into a no-op if
    // the session was deleted meanwhile.
    QPointer<RealtimeSession> self(this);
    m_server->checkJoin(std::move(bindings), [self, message, generation, claims = token.value()](
                                                 Expected<QList<Binding>, QString> checked) {
        if (self)
            self->joinChecked(message, generation, std::move(checked), claims);
    });
}

void RealtimeSession::joinChecked(const PhoenixMessage &message, quint64 generation,
                                  Expected<QList<Binding>, QString> checked, ChannelClaims claims)
{
    if (m_joining.value(message.topic).generation != generation)
        return; // left or joined again meanwhile
    m_joining.remove(message.topic);
    if (!checked.ok()) {
        send(errorReply(message, checked.error()));
        return;
    }
    QList<Binding> bindings = std::move(checked).value();
    // Checked, filters on columns without keys count as compared on every change.
    const FilterCost cost = filterCostOf(bindings, true);
    const QString account = FilterBudget::accountOf(claims, m_socket->peerAddress());
    if (const QString refused = filterRefusal(message.topic, account, cost);
        !refused.isEmpty()) {
        send(errorReply(message, refused));
        return;
    }
    auto channel = std::make_unique<Channel>();
    channel->session = this;
    channel->topic = message.topic;
    // Clients that send no join_ref get their ref back as the channel's join reference.
    channel->joinRef = message.joinRef.isNull() ? message.ref : message.joinRef;
    channel->generation = generation;
    channel->setClaims(std::move(claims));
    // Only the first successful join stops the grace timer and marks the HTTP connection in use.
    if (!m_joined) {
        m_joined = true;
        m_joinGrace.stop();
        if (m_connection)
            m_connection->markInUse();
    }
    QJsonArray accepted;
    for (Binding &binding : bindings) {
        // Ids come from the server's counter, so they are unique across sessions, and the index
        // keys its buckets by them.
        const qint64 id = m_server->nextSubscriptionId();
        // Echoed as given: a client compares it with its binding, and a filter key it did
        // not send reads as another binding.
        QJsonObject echoed{{QStringLiteral("id"), id},
                           {QStringLiteral("event"), binding.event},
                           {QStringLiteral("schema"), binding.schema},
                           {QStringLiteral("table"), binding.table}};
        if (binding.filterGiven)
            echoed.insert(QStringLiteral("filter"), binding.filterText);
        accepted.append(echoed);
        channel->subscriptions.append({id, std::move(binding)});
    }
    const QString topic = message.topic;
    channel->expiry = new QTimer(this);
    channel->expiry->setSingleShot(true);
    // The lambda looks the topic up instead of holding the channel, so a timeout after the channel
    // is gone does nothing.
    connect(channel->expiry, &QTimer::timeout, this, [this, topic] {
        const auto found = m_channels.find(topic);
        if (found == m_channels.end())
            return;
        // A timer capped at kLongestTimerMs can end before expiry, and then it is simply re-armed.
        if (found->second->claims().expired(QDateTime::currentSecsSinceEpoch()))
            closeChannel(topic, kTokenExpired);
        else
            armExpiry(*found->second);
    });
    armExpiry(*channel);
    // Read before the channel is moved into the map.
    const bool listens = !channel->subscriptions.isEmpty();
    // A channel joined again replaces (and so unlists) the earlier join.
    std::unique_ptr<Channel> &joined = m_channels[topic];
    joined = std::move(channel);
    // Indexing happens only after the channel sits in m_channels, so its address no longer
    // changes.
    m_server->subscriptions().add(*joined);
    joined->budget = &m_server->filterBudget();
    joined->account = account;
    joined->cost = cost;
    // The account and cost kept on the channel are what filterRefusal credits back when this topic
    // is joined again.
    joined->budget->charge(account, cost);
    send(reply(message, QStringLiteral("ok"),
               QJsonObject{{QStringLiteral("postgres_changes"), accepted}}));
    // A join with no bindings gets the ok reply but no "Subscribed" message.
    if (listens)
        send(systemMessage(topic, QStringLiteral("postgres_changes"), QStringLiteral("ok"),
                           QStringLiteral("Subscribed to PostgreSQL")));
}

void RealtimeSession::updateToken(Channel &channel, const PhoenixMessage &message)
{
    const Expected<ChannelClaims, QString> token =
        checkAccessToken(message.payload.value(QLatin1String("access_token")).toString(),
                         m_server->jwtSecret(), QDateTime::currentSecsSinceEpoch());
    // A bad or expired replacement token ends the channel, while the same fault at join time only
    // refuses the join.
    if (!token.ok()) {
        closeChannel(channel.topic, token.error());
        return;
    }
    // New claims can change the channel's group key, and so which checked changes deliver accepts
    // afterwards.
    channel.setClaims(token.value());
    armExpiry(channel);
}

void RealtimeSession::closeChannel(const QString &topic, const QString &reason)
{
    const auto found = m_channels.find(topic);
    if (found == m_channels.end())
        return;
    // The channel is taken out of the map before anything is sent and is destroyed after
    // phx_close, when this scope ends.
    const std::unique_ptr<Channel> channel = std::move(found->second);
    m_channels.erase(found);
    if (!reason.isEmpty())
        send(systemMessage(topic, QStringLiteral("system"), QStringLiteral("error"), reason));
    send(channelEvent(topic, QStringLiteral("phx_close"), channel->joinRef));
}

void RealtimeSession::armExpiry(Channel &channel)
{
    channel.expiry->stop();
    // An expiresAt of zero or less is treated as no expiry, so no timer runs.
    if (channel.claims().expiresAt <= 0)
        return;
    const qint64 remainingMs =
        (channel.claims().expiresAt - QDateTime::currentSecsSinceEpoch()) * 1000;
    // Example: expiry 100 s ahead gives 100000 ms; a past expiry gives a negative value clamped to
    // 0, so it fires at once; 30 days ahead is clamped to 2073600000 ms (24 days, below the int
    // limit), and the timeout re-arms it.
    channel.expiry->start(int(qBound<qint64>(0, remainingMs, kLongestTimerMs)));
}

// Counts joined channels and pending joins; an entry for `topic` is skipped in both because a new
// join replaces either.
qsizetype RealtimeSession::bindingsBesides(const QString &topic) const
{
    qsizetype count = 0;
    for (const auto &[joined, channel] : m_channels) {
        if (joined != topic)
            count += channel->subscriptions.size();
    }
    for (auto it = m_joining.cbegin(); it != m_joining.cend(); ++it) {
        if (it.key() != topic)
            count += it->bindings;
    }
    return count;
}

FilterCost RealtimeSession::filterCostBesides(const QString &topic) const
{
    FilterCost cost;
    for (const auto &[joined, channel] : m_channels) {
        if (joined != topic)
            cost += channel->cost;
    }
    for (auto it = m_joining.cbegin(); it != m_joining.cend(); ++it) {
        if (it.key() != topic)
            cost += it->cost;
    }
    return cost;
}

// The connection's limits are tested first, with everything else on this connection plus the new
// cost; only then is the account's budget consulted.
QString RealtimeSession::filterRefusal(const QString &topic, const QString &account,
                                       const FilterCost &cost) const
{
    FilterCost onConnection = filterCostBesides(topic);
    onConnection += cost;
    const QString connection =
        filterLimitPassed(onConnection, kMaxFilterValuesPerConnection,
                          kMaxUnkeyedFiltersPerConnection, QStringLiteral("connection"));
    if (!connection.isEmpty())
        return connection;
    // A join of a joined topic replaces its channel, and so what that channel counts.
    const auto replaced = m_channels.find(topic);
    // The replaced channel's cost is credited only when it was charged to the same account; a
    // rejoin under another account pays in full.
    const FilterCost replacedCost = replaced != m_channels.end() &&
                                            replaced->second->account == account
                                        ? replaced->second->cost
                                        : FilterCost();
    return m_server->filterBudget().refusal(account, cost, replacedCost);
}

void RealtimeSession::send(const PhoenixMessage &message)
{
    sendText(message.toJson(m_framing));
}

void RealtimeSession::sendText(const QByteArray &text)
{
    // After an abort, output is dropped silently.
    if (m_closing)
        return;
    // The test looks at what is already queued, so one message can still push the queue past the
    // limit. With a 4 MiB limit and 3.9 MiB queued, a 1 MiB message is written, and the next send
    // sees 4.9 MiB and aborts.
    if (m_socket->bytesToWrite() > m_server->options().maxPendingBytes) {
        qWarning().noquote() << "realtime: dropping a connection that fell behind ("
                             << m_socket->bytesToWrite() << "bytes unsent)";
        m_closing = true;
        m_socket->abort();
        return;
    }
    m_socket->sendTextMessage(QString::fromUtf8(text));
    m_socket->flush(); // now, not on the event loop's next turn
}

} // namespace brisq::server::realtime

#include "platform/backend_client/realtime/RealtimeChannel.h"

#include "platform/backend_client/realtime/RealtimeClient.h"

#include <QDebug>

namespace brisq::backend {

RealtimeChannel::RealtimeChannel(RealtimeClient *client, QString topic, QObject *owner)
    : QObject(owner)
    , m_client(client)
    , m_topic(std::move(topic))
{
    m_joinTimer.setSingleShot(true);
    m_joinTimer.setInterval(RealtimeClient::kJoinTimeout);
    connect(&m_joinTimer, &QTimer::timeout, this, [this] {
        setStatus(Status::TimedOut, QStringLiteral("No answer to the join of ") + m_topic);
        scheduleRejoin();
    });
    m_rejoinTimer.setSingleShot(true);
    connect(&m_rejoinTimer, &QTimer::timeout, this, [this] {
        if (m_wanted && m_client && m_client->isConnected())
            sendJoin();
    });
}

RealtimeChannel::~RealtimeChannel()
{
    if (m_client) {
        if (m_wanted)
            m_client->push(m_topic, QStringLiteral("phx_leave"), {}, m_joinRef);
        m_client->forget(this);
    }
}

void RealtimeChannel::onPostgresChanges(const QString &event, const QString &schema,
                                        const QString &table, const QString &filter,
                                        std::function<void(const PostgresChange &)> callback)
{
    m_bindings.append({event, schema, table, filter, std::move(callback), -1});
}

void RealtimeChannel::subscribe()
{
    if (!m_client || m_wanted)
        return;
    m_wanted = true;
    if (m_client->isConnected())
        sendJoin();
    else
        m_client->ensureConnected();
}

void RealtimeChannel::unsubscribe()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    m_joinTimer.stop();
    m_rejoinTimer.stop();
    if (m_client)
        m_client->push(m_topic, QStringLiteral("phx_leave"), {}, m_joinRef);
    setStatus(Status::Closed);
}

void RealtimeChannel::sendJoin()
{
    if (!m_client)
        return;
    QVariantList changes;
    for (const Binding &b : std::as_const(m_bindings)) {
        QVariantMap c{{QStringLiteral("event"), b.event},
                      {QStringLiteral("schema"), b.schema},
                      {QStringLiteral("table"), b.table}};
        if (!b.filter.isEmpty())
            c.insert(QStringLiteral("filter"), b.filter);
        changes.append(c);
    }
    m_sentToken = m_client->joinToken();
    const QVariantMap config{
        {QStringLiteral("broadcast"),
         QVariantMap{{QStringLiteral("ack"), false}, {QStringLiteral("self"), false}}},
        {QStringLiteral("presence"), QVariantMap{{QStringLiteral("key"), QString()}}},
        {QStringLiteral("postgres_changes"), changes},
        {QStringLiteral("private"), false}};
    // join_ref is the ref of the join message itself.
    m_joinRef = QString::number(m_client->m_ref + 1);
    m_client->push(
        m_topic, QStringLiteral("phx_join"),
        {{QStringLiteral("config"), config}, {QStringLiteral("access_token"), m_sentToken}},
        m_joinRef);
    setStatus(Status::Joining);
    m_joinTimer.start();
}

void RealtimeChannel::sendToken()
{
    if (!m_client)
        return;
    m_sentToken = m_client->joinToken();
    m_client->push(m_topic, QStringLiteral("access_token"),
                   {{QStringLiteral("access_token"), m_sentToken}}, m_joinRef);
}

void RealtimeChannel::handleMessage(const QString &event, const QVariantMap &payload,
                                    const QString &ref)
{
    if (event == QLatin1String("phx_reply")) {
        if (ref != m_joinRef || m_status != Status::Joining)
            return; // a reply to a leave or an access-token push
        m_joinTimer.stop();
        const QString status = payload.value(QStringLiteral("status")).toString();
        if (status != QLatin1String("ok")) {
            const QVariantMap response = payload.value(QStringLiteral("response")).toMap();
            setStatus(
                Status::ChannelError,
                response.value(QStringLiteral("reason"), QStringLiteral("join refused: ") + status)
                    .toString());
            scheduleRejoin();
            return;
        }
        // The service numbers the listeners it accepted, in the order they were sent.
        const QVariantList accepted = payload.value(QStringLiteral("response"))
                                          .toMap()
                                          .value(QStringLiteral("postgres_changes"))
                                          .toList();
        for (int i = 0; i < m_bindings.size(); ++i)
            m_bindings[i].serverId =
                i < accepted.size()
                    ? accepted[i].toMap().value(QStringLiteral("id"), -1).toLongLong()
                    : -1;
        m_rejoinAttempt = 0;
        // The token may have changed while the join was on its way.
        if (m_client && m_client->joinToken() != m_sentToken)
            sendToken();
        setStatus(Status::Subscribed);
    } else if (event == QLatin1String("postgres_changes")) {
        dispatchChange(payload);
    } else if (event == QLatin1String("phx_error")) {
        setStatus(Status::ChannelError, QStringLiteral("channel error at the service"));
        scheduleRejoin();
    } else if (event == QLatin1String("phx_close")) {
        if (m_wanted && m_status != Status::Closed) {
            setStatus(Status::Closed);
            scheduleRejoin();
        }
    } else if (event == QLatin1String("system") || event == QLatin1String("presence_state") ||
               event == QLatin1String("presence_diff")) {
        // Informational; nothing to do for row-change channels.
    } else if (m_client) {
        Q_EMIT m_client->protocolError(QStringLiteral("Realtime event of an unknown kind on ") +
                                       m_topic + QStringLiteral(": ") + event);
    }
}

void RealtimeChannel::dispatchChange(const QVariantMap &payload)
{
    const QVariantMap data = payload.value(QStringLiteral("data")).toMap();
    PostgresChange change;
    change.eventType = data.value(QStringLiteral("type")).toString();
    change.schema = data.value(QStringLiteral("schema")).toString();
    change.table = data.value(QStringLiteral("table")).toString();
    change.record = data.value(QStringLiteral("record")).toMap();
    change.oldRecord = data.value(QStringLiteral("old_record")).toMap();
    change.commitTimestamp = data.value(QStringLiteral("commit_timestamp")).toString();
    if (change.eventType.isEmpty()) {
        if (m_client)
            Q_EMIT m_client->protocolError(QStringLiteral("Row change without a type on ") +
                                           m_topic);
        return;
    }
    QList<qint64> ids;
    for (const QVariant &id : payload.value(QStringLiteral("ids")).toList())
        ids.append(id.toLongLong());
    // Copies: a callback may add listeners or destroy this channel's owner later on.
    const QList<Binding> bindings = m_bindings;
    QPointer<RealtimeChannel> self(this);
    for (const Binding &b : bindings) {
        const bool matches = !ids.isEmpty()
                                 ? ids.contains(b.serverId)
                                 : (b.event == QLatin1String("*") || b.event == change.eventType) &&
                                       b.table == change.table;
        if (matches && b.callback) {
            b.callback(change);
            if (!self)
                return;
        }
    }
}

void RealtimeChannel::socketLost()
{
    m_joinTimer.stop();
    m_rejoinTimer.stop();
    if (m_wanted)
        setStatus(Status::ChannelError, QStringLiteral("connection lost"));
}

void RealtimeChannel::scheduleRejoin()
{
    if (!m_wanted || m_rejoinTimer.isActive())
        return;
    m_rejoinTimer.start(RealtimeClient::reconnectDelay(m_rejoinAttempt++));
}

void RealtimeChannel::setStatus(Status status, const QString &error)
{
    if (m_status == status && error.isEmpty())
        return;
    m_status = status;
    Q_EMIT statusChanged(status, error);
}

} // namespace brisq::backend

/*
 * Test websocket client for the gateway's realtime endpoint. The constructor builds the socket URL
 * and feeds every incoming text message into a queue, turning version-2 arrays into objects. push
 * numbers its outgoing messages. waitFor drains that queue and spins nested event loops until a
 * predicate matches, its deadline passes or the socket drops. replyTo, nextChange, join and sync
 * are all predicates over waitFor. Call open before pushing anything.
 */
#include "tests/backend/realtime/SocketProbe.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>

namespace brisq::test::realtime {

namespace {
// Bounds both open and each single waitFor call.
constexpr int kWaitMs = 10000;
}

SocketProbe::SocketProbe(const QUrl &gateway, const QString &query)
{
    // Only the host and port of the gateway address are kept: the scheme becomes ws, the path is
    // fixed and the query is replaced.
    m_url = gateway;
    m_url.setScheme(QStringLiteral("ws"));
    m_url.setPath(QStringLiteral("/realtime/v1/websocket"));
    m_url.setQuery(query);
    // A plain substring test on the query: any vsn other than 2.0.0 keeps object framing.
    m_arrays = query.contains(QLatin1String("vsn=2.0.0"));
    const auto note = [this](const QString &text) {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        // Text that is not JSON, or not an object, is queued as an empty object.
        if (!m_arrays) {
            m_received.append(document.object());
            return;
        }
        const QJsonArray array = document.array();
        // In array mode anything other than a 5-element array is counted in m_unframed and still
        // queued, as an empty object if it was not an object.
        if (!document.isArray() || array.size() != 5) {
            ++m_unframed;
            m_received.append(document.object());
            return;
        }
        m_received.append(QJsonObject{{QStringLiteral("join_ref"), array[0]},
                                      {QStringLiteral("ref"), array[1]},
                                      {QStringLiteral("topic"), array[2]},
                                      {QStringLiteral("event"), array[3]},
                                      {QStringLiteral("payload"), array[4]}});
    };
    // The socket is a member: the connection goes with this.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &m_socket, note);
}

SocketProbe::~SocketProbe()
{
    // All signal connections are cut before abort, so abort's signals reach neither the queueing
    // lambda nor any waiting loop during destruction.
    m_socket.disconnect();
    m_socket.abort();
}

bool SocketProbe::open()
{
    // The nested loop ends on the first of: connected, disconnected, an error, or 10 s. The result
    // is read from the socket state, not from which one fired.
    QEventLoop loop;
    QObject::connect(&m_socket, &QWebSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    m_socket.open(m_url);
    loop.exec();
    QObject::disconnect(&m_socket, nullptr, &loop, nullptr);
    return isConnected();
}

bool SocketProbe::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

QString SocketProbe::push(const QString &topic, const QString &event, const QJsonObject &payload)
{
    // Refs start at 1 and rise by one per push; join_ref is always the same as ref.
    const QString ref = QString::number(++m_ref);
    if (m_arrays) {
        sendText(QString::fromUtf8(QJsonDocument(QJsonArray{ref, ref, topic, event, payload})
                                       .toJson(QJsonDocument::Compact)));
        return ref;
    }
    sendText(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("topic"), topic},
                                                         {QStringLiteral("event"), event},
                                                         {QStringLiteral("payload"), payload},
                                                         {QStringLiteral("ref"), ref},
                                                         {QStringLiteral("join_ref"), ref}})
                                   .toJson(QJsonDocument::Compact)));
    return ref;
}

void SocketProbe::sendText(const QString &text)
{
    m_socket.sendTextMessage(text);
    // flush writes the frame at once instead of waiting for the event loop.
    m_socket.flush();
}

std::optional<QJsonObject> SocketProbe::waitFor(const Predicate &predicate)
{
    // Cleared on each call, so skipped() holds only what the latest wait passed over.
    m_skipped.clear();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(kWaitMs);
    while (true) {
        // Queued messages are checked first, so one that arrived during an earlier wait is still
        // found.
        while (!m_received.isEmpty()) {
            QJsonObject message = m_received.takeFirst();
            if (predicate(message))
                return message;
            m_skipped.append(message);
        }
        // The deadline and the connection are checked only after the queue is empty, so messages
        // that came in before a disconnect are still delivered.
        if (!deadline.isActive() || !isConnected())
            return std::nullopt;
        QEventLoop loop;
        // Each arrival ends this loop round so the queue is checked again; the connection is
        // removed after each round so connections do not pile up across rounds.
        const auto arrived = QObject::connect(
            &m_socket, &QWebSocket::textMessageReceived, &loop, [&loop] { loop.quit(); },
            Qt::QueuedConnection);
        QObject::connect(&m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(arrived);
    }
}

std::optional<QJsonObject> SocketProbe::replyTo(const QString &ref)
{
    // Messages before the matching reply are dropped into skipped(), change events included.
    return waitFor([ref](const QJsonObject &m) {
        return m[QLatin1String("event")] == QLatin1String("phx_reply") &&
               m[QLatin1String("ref")] == ref;
    });
}

std::optional<QJsonObject> SocketProbe::nextChange(const QString &topic)
{
    return waitFor([topic](const QJsonObject &m) {
        return isEvent(m, topic, QStringLiteral("postgres_changes"));
    });
}

std::optional<QJsonObject> SocketProbe::join(const QString &topic, const QJsonArray &entries,
                                             const QString &accessToken)
{
    // Broadcast self is always false. The token is left out only for a null QString, so an empty
    // but non-null string is still sent.
    QJsonObject payload{
        {QStringLiteral("config"),
         QJsonObject{{QStringLiteral("postgres_changes"), entries},
                     {QStringLiteral("broadcast"), QJsonObject{{QStringLiteral("self"), false}}}}}};
    if (!accessToken.isNull())
        payload.insert(QStringLiteral("access_token"), accessToken);
    return replyTo(push(topic, QStringLiteral("phx_join"), payload));
}

bool SocketProbe::sync()
{
    const std::optional<QJsonObject> answer =
        replyTo(push(QStringLiteral("phoenix"), QStringLiteral("heartbeat")));
    return answer &&
           (*answer)[QLatin1String("payload")][QLatin1String("status")] == QLatin1String("ok");
}

QJsonObject changes(const QString &table, const QString &filter, const QString &event)
{
    // Schema is always public; the event defaults to "*" and the filter key is left out when
    // empty.
    QJsonObject entry{{QStringLiteral("event"), event},
                      {QStringLiteral("schema"), QStringLiteral("public")},
                      {QStringLiteral("table"), table}};
    if (!filter.isEmpty())
        entry.insert(QStringLiteral("filter"), filter);
    return entry;
}

QList<qint64> subscriptionIds(const QJsonObject &joinReply)
{
    QList<qint64> ids;
    // A reply without payload.response.postgres_changes gives an empty list.
    const QJsonArray accepted = joinReply[QLatin1String("payload")][QLatin1String("response")]
                                         [QLatin1String("postgres_changes")]
                                             .toArray();
    for (const QJsonValue &entry : accepted)
        ids.append(entry[QLatin1String("id")].toInteger());
    return ids;
}

bool isEvent(const QJsonObject &message, const QString &topic, const QString &event)
{
    return message[QLatin1String("topic")] == topic && message[QLatin1String("event")] == event;
}

} // namespace brisq::test::realtime

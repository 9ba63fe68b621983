#pragma once

// A realtime client for tests: a real QWebSocket to the gateway program, speaking Phoenix
// channels by hand, with waits on a nested event loop. With `vsn=2.0.0` in the query it
// frames its messages as arrays `[join_ref, ref, topic, event, payload]` and reads the
// server's arrays back as objects, so the same waits serve both versions.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QUrl>
#include <QWebSocket>

#include <functional>
#include <optional>

namespace brisq::test::realtime {

using Predicate = std::function<bool(const QJsonObject &)>;

class SocketProbe {
public:
    // `gateway`: the gateway's base address; `query`: the socket URL's query (apikey, vsn).
    SocketProbe(const QUrl &gateway, const QString &query);
    ~SocketProbe();

    // Connects; false when the upgrade is refused or times out.
    bool open();
    bool isConnected() const;
    void abort() { m_socket.abort(); }

    // Sends one message; returns its ref.
    QString push(const QString &topic, const QString &event, const QJsonObject &payload = {});
    void sendText(const QString &text);

    // The next message for which `predicate` holds, waiting up to 10 s; the messages before it
    // are dropped and kept in skipped().
    std::optional<QJsonObject> waitFor(const Predicate &predicate);
    const QList<QJsonObject> &skipped() const { return m_skipped; }
    // With vsn=2.0.0: messages received that were not 5-element arrays.
    int unframedMessages() const { return m_unframed; }

    // The reply to the push `ref`.
    std::optional<QJsonObject> replyTo(const QString &ref);
    // The next postgres_changes message of `topic`.
    std::optional<QJsonObject> nextChange(const QString &topic);
    // phx_join with `postgres_changes` entries and a token; returns the reply.
    std::optional<QJsonObject> join(const QString &topic, const QJsonArray &changes,
                                    const QString &accessToken);
    // A heartbeat round trip: every message sent before it has been handled by the gateway.
    bool sync();

private:
    QWebSocket m_socket;
    QUrl m_url;
    QList<QJsonObject> m_received;
    QList<QJsonObject> m_skipped;
    int m_ref = 0;
    bool m_arrays = false;
    int m_unframed = 0;
};

// One postgres_changes entry.
QJsonObject changes(const QString &table, const QString &filter = {},
                    const QString &event = QStringLiteral("*"));

// The subscription ids a join reply accepted, in order.
QList<qint64> subscriptionIds(const QJsonObject &joinReply);

bool isEvent(const QJsonObject &message, const QString &topic, const QString &event);

} // namespace brisq::test::realtime

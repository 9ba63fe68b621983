#pragma once

#include "backend/gateway/realtime/AccessToken.h"
#include "backend/gateway/realtime/Bindings.h"
#include "backend/gateway/realtime/Channel.h"
#include "backend/gateway/realtime/PhoenixMessage.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWebSocket>

#include <map>
#include <memory>

namespace brisq::server {
class GuardedConnection;
}

namespace brisq::server::realtime {

class RealtimeServer;

// One websocket connection speaking Phoenix channels (JSON v1): joins with postgres_changes
// bindings, heartbeats, token updates, leaves. Malformed messages, unknown topics and joins
// past the connection's limits, or past the websockets the join's caller may hold
// (CallerSockets), get an error reply and the connection stays open. A connection that has
// joined nothing within the join grace, silent for longer than the heartbeat timeout, or whose
// unsent output exceeds the send limit (a reader that fell behind), is closed; the object
// deletes itself when its socket goes. Once a channel is joined, the connection is in use and
// no longer closed to make room for newcomers (GuardedConnection::markInUse).
class RealtimeSession : public QObject {
    Q_OBJECT
public:
    RealtimeSession(std::unique_ptr<QWebSocket> socket, RealtimeServer *server);
    ~RealtimeSession() override;

    const std::map<QString, std::unique_ptr<Channel>> &channels() const { return m_channels; }

    // Sends a prepared postgres_changes message when the channel is still the same join and
    // its claims still have the group key the change was checked under; a channel whose token
    // has expired is closed instead.
    void deliver(const QString &topic, quint64 generation, const QByteArray &groupKey,
                 const PolicyClaims &policy, const QByteArray &text);
    // Closes the channel, saying why, when it is still the same join.
    void endChannel(const QString &topic, quint64 generation, const QString &reason);
    // Every channel errors out (changes may have been lost); clients join again.
    void failAllChannels();

private:
    void onText(const QString &text);
    void handle(const PhoenixMessage &message);
    void join(const PhoenixMessage &message);
    void joinChecked(const PhoenixMessage &message, quint64 generation,
                     Expected<QList<Binding>, QString> checked, ChannelClaims claims);
    void updateToken(Channel &channel, const PhoenixMessage &message);
    void closeChannel(const QString &topic, const QString &reason);
    void armExpiry(Channel &channel);
    void send(const PhoenixMessage &message);
    void sendText(const QByteArray &text);
    // Bindings joined or being joined on this connection, but for those of `topic`.
    qsizetype bindingsBesides(const QString &topic) const;
    // What the filters joined or being joined on this connection count, but for `topic`'s.
    FilterCost filterCostBesides(const QString &topic) const;
    // Why a join of `topic` costing `cost` passes the connection's or the account's filter
    // limits; empty when it fits.
    QString filterRefusal(const QString &topic, const QString &account,
                          const FilterCost &cost) const;

    std::unique_ptr<QWebSocket> m_socket;
    RealtimeServer *m_server;
    QPointer<GuardedConnection> m_connection; // the HTTP connection it came on
    QSet<QString> m_callers;                  // counted in the server's CallerSockets
    Framing m_framing;
    std::map<QString, std::unique_ptr<Channel>> m_channels;
    // Joins waiting for the database's check, by topic: the latest one.
    struct PendingJoin {
        quint64 generation = 0;
        qsizetype bindings = 0;
        FilterCost cost; // as counted before the check
    };
    QHash<QString, PendingJoin> m_joining;
    quint64 m_generation = 0;
    QTimer m_silence;
    QTimer m_joinGrace;
    bool m_joined = false; // a channel was joined
    bool m_closing = false;
};

} // namespace brisq::server::realtime

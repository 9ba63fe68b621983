#pragma once

#include "platform/backend_client/realtime/RealtimeChannel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

namespace brisq::backend {

// The one realtime socket of the process (Phoenix channels, protocol 1.0.0). Channels join
// over it; it connects when the first channel subscribes, sends a heartbeat every 25 s,
// and when the socket drops or a heartbeat goes unanswered it reconnects after 1, 2, 5,
// then every 10 s, and rejoins every channel. setAuth() passes a new access token to the
// joined channels and to later joins.
//
//   RealtimeClient realtime(QUrl("ws://127.0.0.1:5400/realtime/v1/websocket"), anonKey);
//   RealtimeChannel *ch = realtime.channel("chat-badges-42", screen);
class RealtimeClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kHeartbeat{25};
    static constexpr std::chrono::seconds kJoinTimeout{10};

    RealtimeClient(QUrl endpoint, QString apiKey, QObject *parent = nullptr);
    ~RealtimeClient() override;

    // A channel on topic "realtime:" + name, owned by `owner`.
    RealtimeChannel *channel(const QString &name, QObject *owner);
    void setAuth(const QString &accessToken); // empty: the anonymous key
    const QString &accessToken() const { return m_accessToken; }
    // What joins and token updates send: the access token, else the anonymous key.
    QString joinToken() const;
    // Shorter intervals let tests see a silent connection replaced quickly.
    void setHeartbeatInterval(std::chrono::milliseconds interval);

    bool isConnected() const;
    void disconnectSocket(); // closes for good until a channel subscribes again

    // The delay before reconnect attempt n (0-based).
    static std::chrono::milliseconds reconnectDelay(int attempt);

Q_SIGNALS:
    void connectedChanged(bool connected);
    // A message the client could not use (malformed, unknown kind); nothing else changes.
    void protocolError(const QString &error);

private:
    friend class RealtimeChannel;
    void ensureConnected();
    QString push(const QString &topic, const QString &event, const QVariantMap &payload,
                 const QString &joinRef = {});
    void forget(RealtimeChannel *channel);
    void onConnected();
    void onDisconnected();
    void onText(const QString &text);
    void heartbeat();
    void scheduleReconnect();

    QUrl m_endpoint;
    QString m_apiKey;
    QString m_accessToken;
    QWebSocket m_socket;
    QList<QPointer<RealtimeChannel>> m_channels;
    quint64 m_ref = 0;
    QString m_pendingHeartbeat;
    QTimer m_heartbeatTimer;
    QTimer m_reconnectTimer;
    int m_reconnectAttempt = 0;
    bool m_wantOpen = false;
};

} // namespace brisq::backend

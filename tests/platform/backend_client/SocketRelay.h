#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

namespace brisq::test {

// A websocket hop between the client and the gateway's realtime endpoint, so tests can lose
// the connection, refuse new ones, hold the server's answers, slip in a message of their own
// and see what went each way. Messages pass unchanged and in order.
class SocketRelay : public QObject {
    Q_OBJECT
public:
    // gateway: the gateway's address (http://127.0.0.1:PORT).
    explicit SocketRelay(const QUrl &gateway, QObject *parent = nullptr);
    ~SocketRelay() override;

    // ws://127.0.0.1:PORT/realtime/v1/websocket: the address to give the client.
    QUrl endpoint() const;
    // Where later connections go (a restarted gateway).
    void setGateway(const QUrl &gateway) { m_gateway = gateway; }

    // Off: every connection is dropped and new ones are refused; on: the same port again.
    bool setListening(bool on);
    // Drops every connection at once, as a lost network would.
    void dropAll();
    // While on, the server's messages are kept back; turning it off delivers them in order.
    void setHolding(bool hold);
    // Sends `text` to every client as if the gateway had sent it.
    void injectToClients(const QString &text);

    int accepted() const { return m_accepted; }

    // Every message seen, parsed (non-JSON text as {"raw": text}).
    QList<QJsonObject> fromClient;
    QList<QJsonObject> toClient;
    // How many messages went the given way with this event (and topic, when given).
    int countFromClient(const QString &event, const QString &topic = {}) const;
    int countToClient(const QString &event, const QString &topic = {}) const;

private:
    struct Link {
        std::unique_ptr<QWebSocket> client;
        std::unique_ptr<QWebSocket> upstream;
        QStringList toUpstream; // waiting for the upstream connection
        QStringList held;       // waiting for setHolding(false)
    };
    void onNewConnection();
    void forwardToClient(Link *link, const QString &text);
    void close(Link *link);

    QUrl m_gateway;
    QWebSocketServer m_server;
    quint16 m_port = 0;
    bool m_holding = false;
    int m_accepted = 0;
    std::vector<std::unique_ptr<Link>> m_links;
};

} // namespace brisq::test

#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <memory>

class QTcpSocket;

namespace brisq::test {

// A TCP hop in front of a server (HTTP and websockets alike), so a test can cut every
// connection at once, as a lost network would; later connections go through again.
//
//   TcpRelay relay(gateway.url());
//   auto client = makeClient(relay.url(), gateway.anonKey());
//   ...
//   relay.dropAll();
class TcpRelay : public QObject {
    Q_OBJECT
public:
    explicit TcpRelay(const QUrl &server, QObject *parent = nullptr);
    ~TcpRelay() override;

    // http://127.0.0.1:PORT: the address to give the client.
    QUrl url() const;
    void dropAll();
    int accepted() const { return m_accepted; }

private:
    struct Link {
        std::unique_ptr<QTcpSocket> client;
        std::unique_ptr<QTcpSocket> upstream;
    };
    void onNewConnection();
    void close(Link *link);

    QUrl m_server;
    QTcpServer m_listener;
    QList<Link *> m_links;
    int m_accepted = 0;
};

} // namespace brisq::test

/*
 * Relays each TCP connection accepted on a local port to the server's port, byte for byte, until a
 * test cuts it. onNewConnection pairs every accepted socket with a new upstream socket in a Link
 * kept in m_links, and lambdas copy data each way between the two. A disconnect on either side
 * closes the pair through close, which dropAll also calls for each link. close removes the link
 * from m_links first, so a second disconnect signal or a later dropAll finds nothing left to do.
 */
#include "tests/support/TcpRelay.h"

#include <QTcpSocket>

namespace brisq::test {

TcpRelay::TcpRelay(const QUrl &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &TcpRelay::onNewConnection);
    // Port 0 lets the system choose a free port, which url() reads back through serverPort().
    m_listener.listen(QHostAddress::LocalHost, 0);
}

TcpRelay::~TcpRelay()
{
    // Closes the links still open, so no socket outlives the relay and its connections.
    dropAll();
}

QUrl TcpRelay::url() const
{
    QUrl url = m_server;
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_listener.serverPort());
    return url;
}

void TcpRelay::onNewConnection()
{
    // Loops because several connections can be pending when one signal arrives.
    while (QTcpSocket *accepted = m_listener.nextPendingConnection()) {
        ++m_accepted;
        auto *link = new Link{std::unique_ptr<QTcpSocket>(accepted),
                              std::make_unique<QTcpSocket>()};
        m_links.append(link);
        QTcpSocket *client = link->client.get();
        QTcpSocket *upstream = link->upstream.get();
        // The accepted socket starts as a child of the listener; the parent is cleared so the
        // unique_ptr alone owns it and it is not deleted twice.
        client->setParent(nullptr);
        // Bytes from either side pass unchanged; the client's wait until the server is reached.
        connect(client, &QTcpSocket::readyRead, this, [client, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
        });
        connect(upstream, &QTcpSocket::connected, this,
                [client, upstream] { upstream->write(client->readAll()); });
        connect(upstream, &QTcpSocket::readyRead, this,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(client, &QTcpSocket::disconnected, this, [this, link] { close(link); });
        connect(upstream, &QTcpSocket::disconnected, this, [this, link] { close(link); });
        // Always dials localhost at the server's port, whatever host the server URL names.
        upstream->connectToHost(QHostAddress::LocalHost, quint16(m_server.port()));
    }
}

void TcpRelay::close(Link *link)
{
    // A link that is already gone (the other side's disconnect, or dropAll) returns here.
    if (!m_links.removeOne(link))
        return;
    link->client->disconnect(this);
    link->upstream->disconnect(this);
    link->client->abort();
    link->upstream->abort();
    // Deleted from the event loop: this may run inside one of the sockets' own signals.
    link->client.release()->deleteLater();
    link->upstream.release()->deleteLater();
    // Only the Link itself is freed here, since both of its pointers were released above.
    delete link;
}

void TcpRelay::dropAll()
{
    // Iterates over a copy, because close removes entries from m_links.
    const QList<Link *> links = m_links;
    for (Link *link : links)
        close(link);
}

} // namespace brisq::test

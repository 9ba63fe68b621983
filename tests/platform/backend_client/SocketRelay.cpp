#include "tests/platform/backend_client/SocketRelay.h"

#include <QJsonDocument>

#include <algorithm>

namespace brisq::test {

namespace {

QJsonObject parsed(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject{{QStringLiteral("raw"), text}};
}

int count(const QList<QJsonObject> &messages, const QString &event, const QString &topic)
{
    return int(std::count_if(messages.begin(), messages.end(), [&](const QJsonObject &m) {
        return m.value(QLatin1String("event")).toString() == event &&
               (topic.isEmpty() || m.value(QLatin1String("topic")).toString() == topic);
    }));
}

// A socket torn down from inside its own signal is deleted later.
void discard(std::unique_ptr<QWebSocket> &socket)
{
    if (!socket)
        return;
    socket->disconnect();
    socket->abort();
    socket.release()->deleteLater();
}

} // namespace

SocketRelay::SocketRelay(const QUrl &gateway, QObject *parent)
    : QObject(parent)
    , m_gateway(gateway)
    , m_server(QStringLiteral("relay"), QWebSocketServer::NonSecureMode)
{
    connect(&m_server, &QWebSocketServer::newConnection, this, &SocketRelay::onNewConnection);
    setListening(true);
}

SocketRelay::~SocketRelay()
{
    while (!m_links.empty())
        close(m_links.back().get());
    m_server.close();
}

QUrl SocketRelay::endpoint() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/realtime/v1/websocket").arg(m_port));
}

bool SocketRelay::setListening(bool on)
{
    if (!on) {
        m_server.close();
        dropAll();
        return true;
    }
    if (m_server.isListening())
        return true;
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        return false;
    m_port = m_server.serverPort();
    return true;
}

void SocketRelay::dropAll()
{
    while (!m_links.empty())
        close(m_links.back().get());
}

void SocketRelay::setHolding(bool hold)
{
    m_holding = hold;
    if (hold)
        return;
    for (const auto &link : m_links) {
        const QStringList held = std::exchange(link->held, {});
        for (const QString &text : held)
            forwardToClient(link.get(), text);
    }
}

void SocketRelay::injectToClients(const QString &text)
{
    for (const auto &link : m_links)
        link->client->sendTextMessage(text);
}

int SocketRelay::countFromClient(const QString &event, const QString &topic) const
{
    return count(fromClient, event, topic);
}

int SocketRelay::countToClient(const QString &event, const QString &topic) const
{
    return count(toClient, event, topic);
}

void SocketRelay::onNewConnection()
{
    while (QWebSocket *accepted = m_server.nextPendingConnection()) {
        ++m_accepted;
        auto link = std::make_unique<Link>();
        Link *raw = link.get();
        link->client.reset(accepted);
        link->upstream = std::make_unique<QWebSocket>();

        // The same path and query (apikey, vsn) on the gateway.
        QUrl target = m_gateway;
        target.setScheme(QStringLiteral("ws"));
        target.setPath(accepted->requestUrl().path());
        target.setQuery(accepted->requestUrl().query());

        connect(raw->client.get(), &QWebSocket::textMessageReceived, this,
                [this, raw](const QString &text) {
                    fromClient.append(parsed(text));
                    if (raw->upstream->state() == QAbstractSocket::ConnectedState)
                        raw->upstream->sendTextMessage(text);
                    else
                        raw->toUpstream.append(text);
                });
        connect(raw->client.get(), &QWebSocket::disconnected, this, [this, raw] { close(raw); });
        connect(raw->upstream.get(), &QWebSocket::connected, this, [raw] {
            for (const QString &text : std::exchange(raw->toUpstream, {}))
                raw->upstream->sendTextMessage(text);
        });
        connect(raw->upstream.get(), &QWebSocket::textMessageReceived, this,
                [this, raw](const QString &text) {
                    if (m_holding)
                        raw->held.append(text);
                    else
                        forwardToClient(raw, text);
                });
        connect(raw->upstream.get(), &QWebSocket::disconnected, this, [this, raw] { close(raw); });
        m_links.push_back(std::move(link));
        raw->upstream->open(target);
    }
}

void SocketRelay::forwardToClient(Link *link, const QString &text)
{
    toClient.append(parsed(text));
    link->client->sendTextMessage(text);
}

void SocketRelay::close(Link *link)
{
    const auto it = std::find_if(m_links.begin(), m_links.end(),
                                 [link](const auto &l) { return l.get() == link; });
    if (it == m_links.end())
        return;
    std::unique_ptr<Link> owned = std::move(*it);
    m_links.erase(it);
    discard(owned->client);
    discard(owned->upstream);
}

} // namespace brisq::test

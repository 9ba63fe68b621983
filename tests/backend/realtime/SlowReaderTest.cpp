// A subscriber that stops reading is dropped once its unsent output passes the limit; the
// others keep receiving.
#include "tests/backend/realtime/RealtimeFixture.h"

#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTimer>

namespace brisq::test::realtime {
namespace {

// A websocket client written by hand on a TCP socket, so that it can stop reading.
class StalledReader {
public:
    bool connectAndJoin(const QUrl &gateway, const QString &apiKey, const QJsonObject &join)
    {
        // A small kernel buffer on our side, so the gateway's output piles up sooner.
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8192);
        m_socket.connectToHost(gateway.host(), quint16(gateway.port()));
        if (!m_socket.waitForConnected(10000))
            return false;
        m_socket.write("GET /realtime/v1/websocket?vsn=1.0.0&apikey=" + apiKey.toUtf8() +
                       " HTTP/1.1\r\nHost: " + gateway.host().toUtf8() +
                       "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                       "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                       "Sec-WebSocket-Version: 13\r\n\r\n");
        if (!readUntil("\r\n\r\n") || !m_received.startsWith("HTTP/1.1 101"))
            return false;
        sendText(QJsonDocument(join).toJson(QJsonDocument::Compact));
        return readUntil("phx_reply") && m_received.contains("\"ok\"");
    }

    // From here on nothing more is taken from the kernel: the gateway's output piles up.
    void stopReading() { m_socket.setReadBufferSize(1); }
    bool waitForDisconnect()
    {
        m_socket.setReadBufferSize(0);
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(10000);
        while (m_socket.state() != QAbstractSocket::UnconnectedState && deadline.isActive()) {
            m_socket.readAll();
            m_socket.waitForReadyRead(100);
        }
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }

private:
    void sendText(const QByteArray &payload)
    {
        QByteArray frame(1, char(0x81)); // final text frame
        if (payload.size() < 126) {
            frame.append(char(0x80 | payload.size()));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char(payload.size() >> 8));
            frame.append(char(payload.size() & 0xff));
        }
        const char mask[4] = {0x12, 0x34, 0x56, 0x78};
        frame.append(mask, 4);
        for (qsizetype i = 0; i < payload.size(); ++i)
            frame.append(char(payload[i] ^ mask[i % 4]));
        m_socket.write(frame);
        m_socket.flush();
    }

    bool readUntil(const QByteArray &marker)
    {
        while (!m_received.contains(marker)) {
            if (!m_socket.waitForReadyRead(10000))
                return false;
            m_received += m_socket.readAll();
        }
        return true;
    }

    QTcpSocket m_socket;
    QByteArray m_received;
};

// The most a TCP socket's send buffer grows to on this machine.
qint64 kernelSendBufferMax()
{
    QFile file(QStringLiteral("/proc/sys/net/ipv4/tcp_wmem"));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> values = file.readAll().simplified().split(' ');
        if (values.size() == 3)
            return values[2].toLongLong();
    }
    return 4 * 1024 * 1024;
}

using SlowReaderTest = RealtimeFixture;

TEST_F(SlowReaderTest, AReaderThatFellBehindIsDroppedAndTheOthersKeepReceiving)
{
    const QString token = tokenOf(":OA");
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    StalledReader stalled;
    ASSERT_TRUE(stalled.connectAndJoin(
        GatewayProcess::shared().url(), anonKey(),
        QJsonObject{{QStringLiteral("topic"), QStringLiteral("realtime:slow")},
                    {QStringLiteral("event"), QStringLiteral("phx_join")},
                    {QStringLiteral("ref"), QStringLiteral("1")},
                    {QStringLiteral("payload"),
                     QJsonObject{{QStringLiteral("access_token"), token},
                                 {QStringLiteral("config"),
                                  QJsonObject{{QStringLiteral("postgres_changes"), entries}}}}}}));
    std::unique_ptr<SocketProbe> reader = connectSocket();
    const QString topic = QStringLiteral("realtime:reader");
    joinOk(*reader, topic, entries, token);
    stalled.stopReading();

    // More than the gateway's limit (4 MiB) plus what the kernel may buffer on its side.
    const qint64 rowBytes = 300 * 1024;
    const int rounds = int((4 * 1024 * 1024 + kernelSendBufferMax() + 2 * 1024 * 1024) / rowBytes);
    for (int i = 1; i <= rounds; ++i) {
        TestDatabase::instance().exec(
            QStringLiteral("update appointments set notes = $1 where id = 'a1'"),
            {QString(rowBytes, QLatin1Char('a' + i % 26)) + QString::number(i)});
        // Keep the healthy reader drained as it goes.
        ASSERT_TRUE(reader->nextChange(topic).has_value()) << "change " << i;
    }
    EXPECT_TRUE(stalled.waitForDisconnect());
    sql("update appointments set notes = 'last' where id = 'a1'");
    const std::optional<QJsonObject> last = reader->nextChange(topic);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(dataOf(*last)[QLatin1String("record")][QLatin1String("notes")],
              QLatin1String("last"));
}

} // namespace
} // namespace brisq::test::realtime

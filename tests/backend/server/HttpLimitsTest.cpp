// The limits of the gateway program's HTTP server, over raw connections: idle and half-sent
// connections closed, the connection cap, bodies refused before they are read, and an
// ordinary request answered within a second whatever one hostile caller on the machine holds.
#include "tests/backend/server/RawConnection.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using brisq::test::GatewayProcess;
using brisq::test::HttpAnswer;
using brisq::test::httpCall;
using brisq::test::RawConnection;
using brisq::test::RawResponse;
using brisq::test::TestDatabase;
using brisq::test::waitUntil;

namespace {

using Connections = std::vector<std::unique_ptr<RawConnection>>;

// A gateway of its own with `arguments` (limits set low), started or failing the test.
std::unique_ptr<GatewayProcess> startGateway(const QStringList &arguments)
{
    GatewayProcess::Options options;
    options.extraArguments = arguments;
    auto gateway = std::make_unique<GatewayProcess>(options);
    const QString error = gateway->start();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return gateway;
}

int readRegions(const GatewayProcess &gateway)
{
    return httpCall("GET", QUrl(gateway.url().toString() + "/rest/v1/geo_regions?limit=1"),
                    {{"apikey", gateway.anonKey().toUtf8()}})
        .status;
}

QByteArray codeOf(const RawResponse &response)
{
    return QJsonDocument::fromJson(response.body).object().value("code").toString().toUtf8();
}

QByteArray postHead(const QByteArray &path, const QByteArray &apiKey, const QByteArray &framing)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + apiKey +
           "\r\nContent-Type: application/json\r\n" + framing + "\r\n\r\n";
}

QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// Connections of `connections` each waiting for the database for `seconds`: busy, never
// closed for room.
void sendSleepingRequests(const Connections &connections, const QByteArray &key, int seconds)
{
    ASSERT_TRUE(TestDatabase::instance()
                    .exec(QStringLiteral("create or replace function public.http_probe_sleep("
                                         "p_seconds integer) returns void language sql as"
                                         " $$ select pg_sleep(p_seconds) $$"))
                    .ok());
    const QByteArray body = R"({"p_seconds":)" + QByteArray::number(seconds) + "}";
    for (const auto &connection : connections)
        EXPECT_TRUE(connection->send(
            postHead("/rest/v1/rpc/http_probe_sleep", key,
                     "Content-Length: " + QByteArray::number(body.size())) +
            body));
}

TEST(HttpLimits, IdleAndHalfSentConnectionsAreClosedWhileRequestsAreServed)
{
    const auto gateway =
        startGateway({"--idle-timeout-ms", "1000", "--request-timeout-ms", "1000"});
    ASSERT_TRUE(gateway->isRunning());
    const QByteArray key = gateway->anonKey().toUtf8();

    QElapsedTimer sinceFirst;
    sinceFirst.start();
    Connections idle, halfSent;
    for (int i = 0; i < 5; ++i) {
        idle.push_back(std::make_unique<RawConnection>(gateway->url()));
        halfSent.push_back(std::make_unique<RawConnection>(gateway->url()));
        ASSERT_TRUE(halfSent.back()->send("GET /rest/v1/geo_regions HTTP/1.1\r\nHost: x\r\n"));
    }
    RawConnection served(gateway->url());
    EXPECT_EQ(served.get("/rest/v1/geo_regions?limit=1", key).status, 200);

    ASSERT_TRUE(idle.front()->waitClosed(10000)) << "an idle connection stays open";
    // Coarse timers may fire a little early, never much.
    EXPECT_GE(sinceFirst.elapsed(), 900) << "closed before the idle limit";
    for (const auto &connection : idle)
        EXPECT_TRUE(connection->waitClosed(10000));
    for (const auto &connection : halfSent)
        EXPECT_TRUE(connection->waitClosed(10000)) << "a half-sent request stays open";
    EXPECT_EQ(readRegions(*gateway), 200);
    // A served connection is idle too once answered.
    EXPECT_TRUE(served.waitClosed(10000));
    EXPECT_EQ(readRegions(*gateway), 200);
}

// Connections all working (their requests wait for the database): a newcomer is refused, and
// they keep working.
TEST(HttpLimits, ConnectionsOverTheCapAreRefusedAndServedOnesKeepWorking)
{
    const auto gateway = startGateway({"--max-connections", "8"});
    ASSERT_TRUE(gateway->isRunning());
    const QByteArray key = gateway->anonKey().toUtf8();

    Connections served;
    for (int i = 0; i < 8; ++i) {
        served.push_back(std::make_unique<RawConnection>(gateway->url()));
        ASSERT_EQ(served.back()->get("/rest/v1/geo_regions?limit=1", key).status, 200) << i;
    }
    sendSleepingRequests(served, gateway->serviceRoleKey().toUtf8(), 3);
    RawConnection extra(gateway->url());
    const RawResponse refused = extra.read(10000);
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(codeOf(refused), "too_many_connections");
    EXPECT_TRUE(extra.waitClosed(10000));
    for (const auto &connection : served) {
        EXPECT_EQ(connection->read().status, 204);
        EXPECT_EQ(connection->get("/rest/v1/geo_regions?limit=1", key).status, 200);
    }
}

TEST(HttpLimits, ConnectionsThatNeverSentARequestMakeRoomForNewOnes)
{
    const auto gateway = startGateway({"--max-connections", "8"});
    ASSERT_TRUE(gateway->isRunning());

    Connections bare;
    for (int i = 0; i < 8; ++i)
        bare.push_back(std::make_unique<RawConnection>(gateway->url()));
    Connections halfSent;
    for (int i = 0; i < 3; ++i) {
        halfSent.push_back(std::make_unique<RawConnection>(gateway->url()));
        halfSent.back()->send("GET / HTTP/1.1\r\n");
    }
    // Every new connection closed the oldest that never sent a whole request.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bare[size_t(i)]->waitClosed(10000)) << i;
    EXPECT_EQ(readRegions(*gateway), 200);
    EXPECT_EQ(readRegions(*gateway), 200);
    EXPECT_TRUE(bare[3]->waitClosed(10000));
}

// `count` connections from `from`, each served once and left open (keep-alive, idle).
Connections servedFrom(const GatewayProcess &gateway, const char *from, int count)
{
    Connections connections;
    for (int i = 0; i < count; ++i) {
        connections.push_back(std::make_unique<RawConnection>(
            gateway.url(), QHostAddress(QString::fromLatin1(from))));
        EXPECT_EQ(connections.back()
                      ->get("/rest/v1/geo_regions?limit=1", gateway.anonKey().toUtf8())
                      .status,
                  200)
            << from << " " << i;
    }
    return connections;
}

// Connections of `connections` each with half a request sent: busy, never closed for room.
void sendHalfRequests(const Connections &connections)
{
    for (const auto &connection : connections)
        EXPECT_TRUE(connection->send("GET /rest/v1/geo_regions HTTP/1.1\r\nHost: x\r\n"));
}

int statusFrom(const GatewayProcess &gateway, const char *from)
{
    RawConnection connection(gateway.url(), QHostAddress(QString::fromLatin1(from)));
    return connection.get("/rest/v1/geo_regions?limit=1", gateway.anonKey().toUtf8()).status;
}

// One client address holds at most its share: past it a connection of its own that waits for
// its client makes room, and busy ones are not closed (503). Other addresses are not touched.
TEST(HttpLimits, OneAddressHoldsAtMostItsShareOfConnections)
{
    const auto gateway =
        startGateway({"--max-connections", "100", "--max-connections-per-address", "4"});
    ASSERT_TRUE(gateway->isRunning());

    const Connections busy = servedFrom(*gateway, "127.0.0.5", 4);
    sendSleepingRequests(busy, gateway->serviceRoleKey().toUtf8(), 4);
    RawConnection fifth(gateway->url(), QHostAddress(QStringLiteral("127.0.0.5")));
    const RawResponse refused = fifth.read(10000);
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(codeOf(refused), "too_many_connections");
    EXPECT_EQ(statusFrom(*gateway, "127.0.0.6"), 200);

    const Connections idle = servedFrom(*gateway, "127.0.0.7", 4);
    EXPECT_EQ(statusFrom(*gateway, "127.0.0.7"), 200);
    EXPECT_TRUE(idle.front()->waitClosed(10000)) << "the oldest idle one made room";
    for (const auto &connection : busy)
        EXPECT_TRUE(connection->isConnected());
}

// A full server keeps room for a new caller: an idle connection of the address holding the
// most is closed for it.
TEST(HttpLimits, AFullServerKeepsRoomForNewCallers)
{
    const auto gateway =
        startGateway({"--max-connections", "8", "--max-connections-per-address", "6"});
    ASSERT_TRUE(gateway->isRunning());

    const Connections hoarded = servedFrom(*gateway, "127.0.0.5", 6);
    const Connections others = servedFrom(*gateway, "127.0.0.6", 2);
    sendHalfRequests(others);
    EXPECT_EQ(statusFrom(*gateway, "127.0.0.7"), 200);
    EXPECT_TRUE(hoarded.front()->waitClosed(10000));
    for (const auto &connection : others)
        EXPECT_TRUE(connection->isConnected());
}

// What one hostile caller on the machine holds open while an ordinary request is measured.
using Hold = std::shared_ptr<void>;

struct Crowding {
    const char *name;
    QStringList arguments; // the gateway's limits, low so that the pattern is quick to reach
    std::function<Hold(const GatewayProcess &)> hold;
};

QByteArray upgradeRequest(const QByteArray &apiKey)
{
    return "GET /realtime/v1/websocket?apikey=" + apiKey +
           "&vsn=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
           "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
}

QHostAddress loopback(int host)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(host));
}

// Realtime websockets with the anon key that join nothing, ten from each of five addresses.
Hold websocketsJoiningNothing(const GatewayProcess &gateway)
{
    auto sockets = std::make_shared<Connections>();
    int opened = 0;
    for (int host = 2; host <= 6; ++host)
        for (int i = 0; i < 10; ++i) {
            sockets->push_back(std::make_unique<RawConnection>(gateway.url(), loopback(host)));
            sockets->back()->send(upgradeRequest(gateway.anonKey().toUtf8()));
            opened += sockets->back()->read().status == 101;
        }
    EXPECT_GE(opened, 20) << "websockets were refused before the cap";
    return sockets;
}

// Every connection of two other addresses served once, then sending a head slowly.
Hold slowHeadsFromOthers(const GatewayProcess &gateway)
{
    auto connections = std::make_shared<Connections>(servedFrom(gateway, "127.0.0.2", 12));
    for (auto &connection : servedFrom(gateway, "127.0.0.3", 12))
        connections->push_back(std::move(connection));
    sendHalfRequests(*connections);
    return connections;
}

// Every connection the caller's own address may hold, served once, then sending a head slowly.
Hold slowHeadsFromTheCallersAddress(const GatewayProcess &gateway)
{
    auto connections = std::make_shared<Connections>(servedFrom(gateway, "127.0.0.1", 8));
    sendHalfRequests(*connections);
    return connections;
}

// Readers of a 7 MB reply, each on its own connection asking again as soon as one is read,
// reading slowly: a worker writing to them waits for them.
class LargeReads {
public:
    LargeReads(const GatewayProcess &gateway, int readers)
    {
        const QByteArray market = "large-" + QUuid::createUuid().toString(QUuid::Id128).toUtf8();
        EXPECT_TRUE(TestDatabase::instance()
                        .exec(QStringLiteral("insert into public.geo_regions (market, level1,"
                                             " level2) select $1, repeat('y', 12 * 1024),"
                                             " 'row ' || i from generate_series(1, 600) i"),
                              {QString::fromUtf8(market)})
                        .ok());
        const QByteArray key = gateway.anonKey().toUtf8();
        const QByteArray request = "GET /rest/v1/geo_regions?market=eq." + market +
                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key + "\r\n\r\n";
        const quint16 port = quint16(gateway.url().port());
        for (int i = 0; i < readers; ++i)
            m_readers.emplace_back([this, request, port] { read(request, port); });
        // Their workers write to them.
        EXPECT_TRUE(waitUntil([this] { return m_begun >= 2; }, 60000)) << "no reply began";
    }
    ~LargeReads()
    {
        m_stop = true;
        for (std::thread &reader : m_readers)
            reader.join();
    }
    LargeReads(const LargeReads &) = delete;
    LargeReads &operator=(const LargeReads &) = delete;

private:
    void read(const QByteArray &request, quint16 port)
    {
        while (!m_stop) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            const int small = 16 * 1024;
            ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
                while (!m_stop && readOne(socket, request)) {
                }
            ::close(socket);
        }
    }
    // Sends the request and reads its whole reply, 16 KB every 10 ms; false when the
    // connection ended first.
    bool readOne(int socket, const QByteArray &request)
    {
        if (::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL) !=
            ssize_t(request.size()))
            return false;
        QByteArray received;
        qsizetype headEnd = -1;
        qint64 length = 0;
        char piece[16 * 1024];
        while (!m_stop) {
            if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
                ++m_begun;
                for (const QByteArray &line : received.left(headEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
            }
            if (headEnd >= 0 && received.size() >= headEnd + 4 + length)
                return true;
            const ssize_t got = ::recv(socket, piece, sizeof piece, 0);
            if (got <= 0)
                return false;
            received.append(piece, got);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::vector<std::thread> m_readers;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_begun{0}; // replies whose head came
};

class Crowded : public ::testing::TestWithParam<Crowding> {};

// The gateway under one hostile caller on the same machine: whatever that caller holds, a new
// caller's ordinary request is answered, within a second.
TEST_P(Crowded, AnOrdinaryRequestIsAnsweredWithinASecond)
{
    const Crowding &crowding = GetParam();
    const auto gateway = startGateway(crowding.arguments);
    ASSERT_TRUE(gateway->isRunning());
    const Hold held = crowding.hold(*gateway);
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(readRegions(*gateway), 200) << i;
        EXPECT_LT(clock.elapsed(), 1000) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    HttpLimits, Crowded,
    ::testing::Values(
        Crowding{"WebSocketsJoiningNothing",
                 {"--max-connections", "40", "--max-connections-per-address", "20",
                  "--max-websockets-per-address", "8", "--websocket-join-grace-ms", "60000"},
                 websocketsJoiningNothing},
        Crowding{"SlowHeadsFromOthers",
                 {"--max-connections", "24", "--max-connections-per-address", "12"},
                 slowHeadsFromOthers},
        Crowding{"SlowHeadsFromTheCallersAddress",
                 {"--max-connections", "100", "--max-connections-per-address", "8"},
                 slowHeadsFromTheCallersAddress},
        Crowding{"LargeRepliesReadSlowly",
                 {"--worker-threads", "4"},
                 [](const GatewayProcess &gateway) -> Hold {
                     return std::make_shared<LargeReads>(gateway, 12);
                 }}),
    brisq::test::byName);

TEST(HttpLimits, OversizedBodiesAreRefusedBeforeTheyAreRead)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    ASSERT_TRUE(gateway.isRunning());
    const QByteArray key = gateway.anonKey().toUtf8();

    // Announced: refused on the head alone, nothing of the body sent.
    struct Announced {
        QByteArray path;
        qint64 length;
    };
    for (const Announced &c : {Announced{"/rest/v1/geo_regions", 400ll << 20},
                               Announced{"/auth/v1/signup", (1 << 20) + 1},
                               Announced{"/storage/v1/object/avatars/a.png", 60ll << 20}}) {
        RawConnection connection(gateway.url());
        ASSERT_TRUE(connection.send(
            postHead(c.path, key, "Content-Length: " + QByteArray::number(c.length))));
        const RawResponse answer = connection.read();
        EXPECT_EQ(answer.status, 413) << c.path.constData();
        EXPECT_EQ(codeOf(answer), "request_too_large") << c.path.constData();
        EXPECT_TRUE(connection.waitClosed(10000)) << c.path.constData();
    }

    // Chunked: cut off once past the limit, the rest of the client's sending dropped.
    RawConnection chunked(gateway.url());
    ASSERT_TRUE(chunked.send(postHead("/rest/v1/geo_regions", key, "Transfer-Encoding: chunked")));
    const QByteArray piece = chunk(QByteArray(64 * 1024, ' '));
    for (int i = 0; i < 32 && chunked.send(piece); ++i) {
    }
    const RawResponse cut = chunked.read();
    EXPECT_EQ(cut.status, 413);
    EXPECT_TRUE(chunked.waitClosed(10000));
    EXPECT_EQ(readRegions(gateway), 200);
}

TEST(HttpLimits, BodiesWithinTheLimitAreServedChunkedOrOneAfterAnother)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    ASSERT_TRUE(gateway.isRunning());
    const QByteArray key = gateway.serviceRoleKey().toUtf8();

    RawConnection connection(gateway.url());
    ASSERT_TRUE(connection.send(
        postHead("/rest/v1/geo_regions", key, "Transfer-Encoding: chunked") +
        chunk(R"({"market":"zz",)") + chunk(R"("level1":"chunked"})") + "0\r\n\r\n"));
    EXPECT_EQ(connection.read().status, 201);
    // Bodies near the limit, one after another on the same connection.
    const QByteArray body = R"({"market":"zz","level1":")" + QByteArray(700 * 1024, 'x') + "\"}";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.send(postHead("/rest/v1/geo_regions", key,
                                             "Content-Length: " + QByteArray::number(body.size())) +
                                    body));
        EXPECT_EQ(connection.read().status, 201) << i;
    }
    const RawResponse rows = connection.get("/rest/v1/geo_regions?market=eq.zz&select=level1", key);
    EXPECT_EQ(QJsonDocument::fromJson(rows.body).array().size(), 4)
        << rows.body.left(200).constData();
}

QByteArray uploadHead(const QByteArray &path, const QByteArray &key, qint64 length,
                      const QByteArray &extraField = {})
{
    QByteArray head = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraField;
    if (!key.isEmpty())
        head += "apikey: " + key + "\r\nAuthorization: Bearer " + key + "\r\n";
    return head + "Content-Type: image/png\r\nContent-Length: " + QByteArray::number(length) +
           "\r\n\r\n";
}

// The largest file in the gateway's folder of uploads under way.
qint64 largestSpooled(const GatewayProcess &gateway)
{
    qint64 largest = 0;
    for (const QFileInfo &file :
         QDir(gateway.storageDir() + QStringLiteral("/incoming")).entryInfoList(QDir::Files))
        largest = qMax(largest, file.size());
    return largest;
}

// An upload is judged on its head: refused before any of its body is kept (the key, the path,
// then the bucket, its size limit and the caller's right to write there), or its body written
// to a file in the storage folder as it arrives (never held whole in memory), then moved into
// place.
TEST(HttpLimits, UploadsAreRefusedOnTheirHeadOrWrittenToDiskAsTheyArrive)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    ASSERT_TRUE(gateway.isRunning());
    const QByteArray service = gateway.serviceRoleKey().toUtf8();
    const QByteArray anon = gateway.anonKey().toUtf8();
    const QByteArray folder = "/storage/v1/object/prepayment_justificatifs/spool-" +
                              QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    struct Refused {
        const char *name;
        QByteArray head;
        int status;
    };
    const Refused refused[] = {
        {"no key", uploadHead(folder + "/a.png", {}, 40 << 20), 401},
        {"not our key", uploadHead(folder + "/a.png", "not-a-key", 40 << 20), 401},
        {"a path that cannot be", uploadHead(folder + "/%2e%2e/a.png", service, 40 << 20), 400},
        {"the anon key, to a bucket it may not write", uploadHead(folder + "/a.png", anon, 8 << 20),
         403},
        {"over the bucket's own size limit", uploadHead(folder + "/a.png", service, 11 << 20), 413},
        {"a bucket that is not", uploadHead("/storage/v1/object/nowhere/a.png", service, 1 << 20),
         404},
    };
    for (const Refused &c : refused) {
        RawConnection connection(gateway.url());
        // The head and the start of the body, as a client sends them.
        ASSERT_TRUE(connection.send(c.head + QByteArray(64 * 1024, 'b'))) << c.name;
        EXPECT_EQ(connection.read().status, c.status) << c.name << ": not answered on the head";
        EXPECT_EQ(largestSpooled(gateway), 0) << c.name << ": its body was kept";
        EXPECT_TRUE(connection.waitClosed(10000)) << c.name;
    }

    // A chunked body is cut as soon as it passes the bucket's limit, none of it kept.
    ASSERT_TRUE(TestDatabase::instance()
                    .exec(QStringLiteral(
                        "insert into storage.buckets (id, name, file_size_limit)"
                        " values ('limit_probe', 'limit_probe', 262144) on conflict do nothing"))
                    .ok());
    RawConnection chunked(gateway.url());
    QByteArray head = uploadHead("/storage/v1/object/limit_probe/c.png", service, 0);
    head.replace("Content-Length: 0", "Transfer-Encoding: chunked");
    ASSERT_TRUE(chunked.send(head));
    for (int i = 0; i < 5; ++i)
        chunked.send(chunk(QByteArray(64 * 1024, 'c')));
    const RawResponse cut = chunked.read();
    EXPECT_EQ(cut.status, 413) << "a chunked upload past its bucket's limit is read on";
    EXPECT_TRUE(chunked.waitClosed(10000));
    EXPECT_EQ(largestSpooled(gateway), 0);

    QByteArray body(4 << 20, '\0');
    for (qsizetype i = 0; i < body.size(); ++i)
        body[i] = char(i * 7 % 251);
    const auto spooled = [&gateway] { return largestSpooled(gateway); };
    RawConnection connection(gateway.url());
    ASSERT_TRUE(connection.send(uploadHead(folder + "/b.png", service, body.size()) +
                                body.first(body.size() / 2)));
    EXPECT_TRUE(waitUntil([&] { return spooled() >= 1 << 20; }, 10000))
        << "the first half is not on disk while the second is awaited";
    ASSERT_TRUE(connection.send(body.sliced(body.size() / 2)));
    const RawResponse stored = connection.read();
    ASSERT_EQ(stored.status, 200) << stored.body.constData();
    EXPECT_EQ(spooled(), 0) << "the file was left behind";
    const HttpAnswer read = httpCall("GET", QUrl(gateway.url().toString() + folder + "/b.png"),
                                     {{"apikey", service}, {"Authorization", "Bearer " + service}});
    EXPECT_EQ(read.status, 200);
    EXPECT_TRUE(read.body == body) << read.body.size() << " bytes read back";

    // A client that waits to be told to send its body is told once its head is accepted.
    RawConnection waiting(gateway.url());
    ASSERT_TRUE(
        waiting.send(uploadHead(folder + "/c.png", service, 1000, "Expect: 100-continue\r\n")));
    EXPECT_EQ(waiting.read().status, 100);
    ASSERT_TRUE(waiting.send(body.first(1000)));
    const RawResponse continued = waiting.read();
    EXPECT_EQ(continued.status, 200) << continued.body.constData();
}

// Multipart forms of one-byte parts, sent at once: they hold none of the few database workers
// every request shares (refused on their head, or read elsewhere and refused at their 17th
// part), so an ordinary request meanwhile is answered at once.
TEST(HttpLimits, FormsOfTinyPartsHoldNoDatabaseWorker)
{
    const auto gateway = startGateway({"--worker-threads", "2"});
    ASSERT_TRUE(gateway->isRunning());
    const QByteArray anon = gateway->anonKey().toUtf8();
    const QByteArray service = gateway->serviceRoleKey().toUtf8();
    const QByteArray boundary = "tinyparts";
    const QByteArray part =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n";
    // Within the gallery's 5 MiB, a file last.
    const QByteArray form = part.repeated(4 * 1024 * 1024 / part.size()) + "--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"\"; filename=\"x.png\"\r\n"
                            "Content-Type: image/png\r\n\r\npng\r\n--" +
                            boundary + "--\r\n";
    struct Sender {
        QByteArray key;
        int status;
    };
    const Sender senders[] = {{anon, 403}, {anon, 403}, {service, 400}, {service, 400}};
    Connections forms;
    for (const Sender &sender : senders) {
        forms.push_back(std::make_unique<RawConnection>(gateway->url()));
        QByteArray head =
            uploadHead("/storage/v1/object/gallery/" +
                           QUuid::createUuid().toString(QUuid::Id128).toLatin1() + "/x.jpg",
                       sender.key, form.size());
        head.replace("image/png", "multipart/form-data; boundary=" + boundary);
        forms.back()->send(head + form); // a refused one is cut off midway
    }
    QElapsedTimer ordinary;
    ordinary.start();
    EXPECT_EQ(readRegions(*gateway), 200);
    EXPECT_LT(ordinary.elapsed(), 1000) << "an ordinary request waited behind the forms";
    for (size_t i = 0; i < forms.size(); ++i) {
        const RawResponse answer = forms[i]->read(30000);
        EXPECT_EQ(answer.status, senders[i].status) << i << ": " << answer.body.constData();
    }
}

// A client that sends many requests at once and reads none of the replies: the gateway takes
// its requests only as their replies are read (a few at a time), keeps serving others, and
// closes the connection once its replies have stayed unread past the limit.
TEST(HttpLimits, AClientThatReadsNoRepliesIsSlowedThenClosed)
{
    // Each call counts itself and answers `p_bytes` bytes.
    for (const char *statement :
         {"create table if not exists public.http_probe_ticks (n bigserial)",
          "grant all on public.http_probe_ticks, public.http_probe_ticks_n_seq to service_role",
          "create or replace function public.http_probe_tick(p_bytes integer) returns text"
          " language sql as $$ insert into public.http_probe_ticks default values;"
          " select repeat('x', p_bytes) $$",
          "truncate public.http_probe_ticks"})
        ASSERT_TRUE(TestDatabase::instance().exec(QString::fromLatin1(statement)).ok());
    const auto gateway =
        startGateway({"--write-stall-timeout-ms", "1000", "--max-connections-per-address", "1"});
    ASSERT_TRUE(gateway->isRunning());
    const QByteArray key = gateway->serviceRoleKey().toUtf8();
    constexpr int kSent = 400;
    const QByteArray body = R"({"p_bytes":262144})";
    const QByteArray request =
        "POST /rest/v1/rpc/http_probe_tick HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "apikey: " +
        key + "\r\nAuthorization: Bearer " + key +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;

    RawConnection stalled(gateway->url(), QHostAddress(QStringLiteral("127.0.0.9")));
    stalled.stopReading();
    stalled.send(request.repeated(kSent)); // may not all go: the gateway stopped reading
    EXPECT_EQ(readRegions(*gateway), 200) << "others wait behind the unread replies";
    // Its address's only connection is closed once stalled: then another one is let in.
    EXPECT_TRUE(waitUntil(
        [&] {
            RawConnection probe(gateway->url(), QHostAddress(QStringLiteral("127.0.0.9")));
            return probe.get("/rest/v1/geo_regions?limit=1", key).status == 200;
        },
        30000))
        << "the stalled connection stays open";
    const qint64 worked = TestDatabase::instance()
                              .exec(QStringLiteral("select count(*) from public.http_probe_ticks"))
                              .scalar()
                              .value_or(QStringLiteral("0"))
                              .toLongLong();
    EXPECT_GT(worked, 0);
    EXPECT_LT(worked, kSent / 2) << "requests were worked on while their replies stayed unread";
}

// Requests sent at once on one connection: a reply large enough that the kernel takes only
// part of it at first (its worker writes what it can, the server the rest), then small ones
// that are ready sooner. Each arrives whole, and in the order asked (HTTP/1.1).
TEST(HttpLimits, PipelinedRepliesArriveWholeAndInOrder)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    ASSERT_TRUE(gateway.isRunning());
    const QByteArray key = gateway.serviceRoleKey().toUtf8();
    RawConnection connection(gateway.url());
    const QByteArray big = QByteArray(300 * 1024, 'p');
    for (int i = 0; i < 3; ++i) {
        const QByteArray body = R"({"market":"zp","level1":")" + big + "\"}";
        ASSERT_TRUE(connection.send(postHead("/rest/v1/geo_regions", key,
                                             "Content-Length: " + QByteArray::number(body.size())) +
                                    body));
        ASSERT_EQ(connection.read().status, 201) << i;
    }
    const auto get = [&key](const QByteArray &query) {
        return "GET /rest/v1/geo_regions?" + query +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key +
               "\r\nConnection: keep-alive\r\n\r\n";
    };
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(connection.send(get("market=eq.zp&select=level1") +
                                    get("market=eq.zp&select=market&limit=1") +
                                    get("market=eq.zp&select=market&limit=2")));
        const RawResponse first = connection.read();
        const RawResponse second = connection.read();
        const RawResponse third = connection.read();
        ASSERT_EQ(first.status, 200) << round;
        const QJsonArray rows = QJsonDocument::fromJson(first.body).array();
        ASSERT_EQ(rows.size(), 3) << round;
        for (const QJsonValue &row : rows)
            EXPECT_EQ(row.toObject().value("level1").toString().size(), big.size()) << round;
        ASSERT_EQ(second.status, 200) << round;
        EXPECT_EQ(QJsonDocument::fromJson(second.body).array(),
                  QJsonArray({QJsonObject{{"market", "zp"}}}))
            << round << ": " << second.body.left(200).constData();
        ASSERT_EQ(third.status, 200) << round;
        EXPECT_EQ(QJsonDocument::fromJson(third.body).array().size(), 2)
            << round << ": " << third.body.left(200).constData();
    }
}

} // namespace

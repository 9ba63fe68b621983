// The limits of the gateway program's HTTP server, over raw connections: idle and half-sent
// connections closed, the connection cap, and bodies refused before they are read.
#include "tests/backend/server/RawConnection.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using brisq::test::GatewayProcess;
using brisq::test::httpCall;
using brisq::test::RawConnection;
using brisq::test::RawResponse;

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
    RawConnection extra(gateway->url());
    const RawResponse refused = extra.read(10000);
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(codeOf(refused), "too_many_connections");
    EXPECT_TRUE(extra.waitClosed(10000));
    for (const auto &connection : served)
        EXPECT_EQ(connection->get("/rest/v1/geo_regions?limit=1", key).status, 200);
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
    ASSERT_TRUE(connection.send(postHead("/rest/v1/geo_regions", key, "Transfer-Encoding: chunked") +
                                chunk(R"({"market":"zz",)") + chunk(R"("level1":"chunked"})") +
                                "0\r\n\r\n"));
    EXPECT_EQ(connection.read().status, 201);
    // Bodies near the limit, one after another on the same connection.
    const QByteArray body = R"({"market":"zz","level1":")" + QByteArray(700 * 1024, 'x') + "\"}";
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connection.send(
            postHead("/rest/v1/geo_regions", key,
                     "Content-Length: " + QByteArray::number(body.size())) +
            body));
        EXPECT_EQ(connection.read().status, 201) << i;
    }
    const RawResponse rows = connection.get("/rest/v1/geo_regions?market=eq.zz&select=level1", key);
    EXPECT_EQ(QJsonDocument::fromJson(rows.body).array().size(), 4) << rows.body.left(200).constData();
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
        ASSERT_TRUE(connection.send(
            postHead("/rest/v1/geo_regions", key,
                     "Content-Length: " + QByteArray::number(body.size())) +
            body));
        ASSERT_EQ(connection.read().status, 201) << i;
    }
    const auto get = [&key](const QByteArray &query) {
        return "GET /rest/v1/geo_regions?" + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
               key + "\r\nConnection: keep-alive\r\n\r\n";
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

// Replies of every size through the gateway program arrive whole and byte for byte as the
// database wrote them, non-ASCII text included: one row, 50 rows, a reply of 32–64 KB (the size
// that used to wait for the peer's delayed acknowledgement), 10,000 rows (written while its rows
// are read, with the head a reply held whole has), also one after another on one connection; a
// client gone in the middle of a reply leaves nothing held.
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/WaitUntil.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using brisq::test::GatewayProcess;
using brisq::test::HttpAnswer;
using brisq::test::httpCall;
using brisq::test::TestDatabase;
using brisq::test::waitUntil;

namespace {

constexpr int kRows = 10000;

class RestReplySize : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        const QString started = gateway.isRunning() ? QString() : gateway.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        s_market = QStringLiteral("size-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        // Two-, three- and four-byte UTF-8 sequences, and characters JSON escapes.
        TestDatabase::instance().exec(
            QStringLiteral("insert into public.geo_regions (market, level1, level2, level3)"
                           " select $1, 'Région côté n°' || i, 'Île « ☕ » ' || i,"
                           " 'clé \"𝄞\" \\ ' || i from generate_series(1, $2) i"),
            {s_market, kRows});
    }

    static HttpAnswer read(int limit)
    {
        GatewayProcess &gateway = GatewayProcess::shared();
        const QByteArray key = gateway.anonKey().toUtf8();
        const QByteArray path = "/rest/v1/geo_regions?select=*&market=eq." + s_market.toUtf8() +
                                "&order=id.asc&limit=" + QByteArray::number(limit);
        return httpCall("GET", QUrl::fromEncoded(gateway.url().toEncoded() + path),
                        {{"apikey", key}, {"Authorization", "Bearer " + key}});
    }

    // The same rows as the database writes them in JSON.
    static QByteArray expected(int limit, int offset = 0)
    {
        const auto result = TestDatabase::instance().exec(
            QStringLiteral("select coalesce(json_agg(t), '[]')::text from (select * from"
                           " public.geo_regions where market = $1 order by id asc limit $2"
                           " offset $3) t"),
            {s_market, limit, offset});
        return result.scalar().value_or(QString()).toUtf8();
    }

    static QString s_market;
};

QString RestReplySize::s_market;

TEST_F(RestReplySize, EverySizeArrivesWholeAndByteExact)
{
    struct Case {
        const char *name;
        int limit;
        qsizetype minBytes;
        qsizetype maxBytes;
    };
    const Case cases[] = {
        {"one row", 1, 1, 1024},
        {"50 rows", 50, 1024, 32 * 1024},
        {"32-64 KB", 400, 32 * 1024, 64 * 1024},
        {"10,000 rows", kRows, 1024 * 1024, 64 * 1024 * 1024},
    };
    for (const Case &c : cases) {
        const HttpAnswer answer = read(c.limit);
        ASSERT_EQ(answer.status, 200) << c.name << ": " << answer.body.left(300).constData();
        const QByteArray want = expected(c.limit);
        EXPECT_GE(want.size(), c.minBytes) << c.name << ": the case is not the size it names";
        EXPECT_LE(want.size(), c.maxBytes) << c.name << ": the case is not the size it names";
        EXPECT_EQ(answer.header("Content-Length").toLongLong(), want.size()) << c.name;
        EXPECT_TRUE(answer.body == want)
            << c.name << ": " << answer.body.size() << " bytes instead of " << want.size();
    }
}

// A reply of many rows, written while its rows are read, has the status, the headers and the
// bytes a reply held whole has: a page of them, the exact count, the range.
TEST_F(RestReplySize, AReplyOfManyRowsIsTheReplyHeldWhole)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    const QByteArray key = gateway.anonKey().toUtf8();
    const struct {
        const char *query;
        int offset;
        int limit;
        int status;
        const char *range;
    } cases[] = {
        {"&offset=7&limit=3000", 7, 3000, 206, "7-3006/10000"},
        {"", 0, kRows, 200, "0-9999/10000"},
        {"&offset=9000", 9000, kRows, 206, "9000-9999/10000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const HttpAnswer answer = httpCall(
            "GET",
            QUrl::fromEncoded(gateway.url().toEncoded() +
                              "/rest/v1/geo_regions?select=*&market=eq." + s_market.toUtf8() +
                              "&order=id.asc" + c.query),
            {{"apikey", key}, {"Authorization", "Bearer " + key}, {"Prefer", "count=exact"}});
        ASSERT_EQ(answer.status, c.status) << answer.body.left(300).constData();
        EXPECT_EQ(answer.header("Content-Range"), QByteArray(c.range));
        EXPECT_EQ(answer.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        const QByteArray want = expected(c.limit, c.offset);
        EXPECT_EQ(answer.header("Content-Length").toLongLong(), want.size());
        EXPECT_TRUE(answer.body == want) << answer.body.size() << " bytes instead of " << want.size();
    }
}

// Makes the socket's receive buffer small, so that a large reply stops at the gateway's end
// until it is read.
void receiveLittle(int socket)
{
    const int small = 4096;
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
}

// A connection to the gateway, its receive buffer small (receiveLittle) or not; -1 on failure.
int connectToGateway(bool smallReceiveBuffer)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return -1;
    if (smallReceiveBuffer)
        receiveLittle(socket);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(GatewayProcess::shared().url().port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

bool sendAll(int socket, const QByteArray &bytes)
{
    return ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
           ssize_t(bytes.size());
}

// Reads up to the end of a reply's head, byte by byte so that nothing of its body is taken;
// what came when the connection ended first.
QByteArray readHead(int socket)
{
    QByteArray head;
    char byte = 0;
    while (!head.endsWith("\r\n\r\n") && ::recv(socket, &byte, 1, 0) == 1)
        head.append(byte);
    return head;
}

// A GET of every row of `market`'s regions, as the anonymous caller, on a kept connection.
QByteArray regionsRequest(const QByteArray &market)
{
    const QByteArray key = GatewayProcess::shared().anonKey().toUtf8();
    return "GET /rest/v1/geo_regions?select=*&market=eq." + market +
           "&order=id.asc HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key +
           "\r\nAuthorization: Bearer " + key + "\r\n\r\n";
}

// 600 regions of 12 KB in a market of their own: a reply of 7 MB, more than the kernel
// buffers of both ends hold.
QByteArray seedLargeRegions(const char *prefix)
{
    const QByteArray market = prefix + QUuid::createUuid().toString(QUuid::Id128).toUtf8();
    TestDatabase::instance().exec(
        QStringLiteral("insert into public.geo_regions (market, level1, level2)"
                       " select $1, repeat('y', 12 * 1024), 'row ' || i"
                       " from generate_series(1, 600) i"),
        {QString::fromUtf8(market)});
    return market;
}

// Replies being written while their rows are read whose worker waits for the client to read
// on: their cursor's transaction is open, idle.
int repliesWaitingForTheirClient()
{
    return TestDatabase::instance()
        .exec(QStringLiteral(
            "select count(*) from pg_stat_activity where state = 'idle in transaction'"
            " and query like 'FETCH % FROM _reply'"))
        .scalar()
        .value_or(QStringLiteral("-1"))
        .toInt();
}

// A client that goes away in the middle of a large reply: its worker stops and leaves its
// transaction, and the gateway serves the next request.
TEST_F(RestReplySize, AClientGoneInTheMiddleOfAReplyLeavesNothingHeld)
{
    const QByteArray request = regionsRequest(seedLargeRegions("gone-"));

    const int socket = connectToGateway(true);
    ASSERT_GE(socket, 0);
    ASSERT_TRUE(sendAll(socket, request));
    const QByteArray head = readHead(socket);
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200")) << head.left(200).constData();
    ::close(socket); // with unread bytes: the connection is reset

    EXPECT_TRUE(waitUntil([] { return repliesWaitingForTheirClient() == 0; }, 20000))
        << "the reply's worker still holds its transaction";
    const HttpAnswer next = read(50);
    EXPECT_EQ(next.status, 200);
    EXPECT_TRUE(next.body == expected(50));
}

// Large replies one after another on one kept connection are each written while their rows
// are read, not only every other one: the connection knows a reply is over before its client
// can have all of it, so the request sent right after it may be written by its worker too.
TEST_F(RestReplySize, LargeRepliesInARowOnOneConnectionAreEachWrittenWhileRead)
{
    const QByteArray request = regionsRequest(seedLargeRegions("row-"));
    // The first reply read as fast as it comes: its client may have all of it very soon after
    // its worker wrote its last bytes.
    const int socket = connectToGateway(false);
    ASSERT_GE(socket, 0);
    ASSERT_TRUE(sendAll(socket, request));
    const QByteArray first = readHead(socket);
    ASSERT_TRUE(first.startsWith("HTTP/1.1 200")) << first.left(200).constData();
    const qint64 length = [&first] {
        for (const QByteArray &line : first.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                return line.mid(int(qstrlen("content-length:"))).trimmed().toLongLong();
        return qint64(-1);
    }();
    ASSERT_GT(length, 6 * 1024 * 1024);
    qint64 unread = length;
    char bytes[16384];
    while (unread > 0) {
        const ssize_t got = ::recv(socket, bytes, size_t(qMin<qint64>(unread, sizeof bytes)), 0);
        ASSERT_GT(got, 0) << unread << " bytes of the first reply did not come";
        unread -= got;
    }

    // The next request at once, then only its head read: written while its rows are read,
    // its worker now waits for this client with the rows' cursor open.
    receiveLittle(socket);
    ASSERT_TRUE(sendAll(socket, request));
    const QByteArray second = readHead(socket);
    EXPECT_TRUE(second.startsWith("HTTP/1.1 200")) << second.left(200).constData();
    EXPECT_TRUE(waitUntil([] { return repliesWaitingForTheirClient() >= 1; }, 20000))
        << "the second reply was held whole";
    ::close(socket);
    EXPECT_TRUE(waitUntil([] { return repliesWaitingForTheirClient() == 0; }, 20000))
        << "the reply's worker still holds its transaction";
}

TEST_F(RestReplySize, ManyLargeRepliesInARowStayWhole)
{
    // Keep-alive: each reply ends exactly where its Content-Length says, or the next one
    // would be read from the middle of the last.
    const QByteArray want = expected(400);
    for (int i = 0; i < 20; ++i) {
        const HttpAnswer answer = read(400);
        ASSERT_EQ(answer.status, 200) << "request " << i;
        ASSERT_TRUE(answer.body == want) << "request " << i;
    }
}

// A reply past the limit is measured and refused by the database, never sent: 413 with the
// reason, and a write whose returned rows are too large is undone.
TEST_F(RestReplySize, RepliesPastTheLimitAreRefusedAndTheirWritesUndone)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    const QByteArray market = "big-" + QUuid::createUuid().toString(QUuid::Id128).toUtf8();
    // Nine rows of 1 MiB: more than the 8 MiB a reply may hold.
    TestDatabase::instance().exec(
        QStringLiteral("insert into public.geo_regions (market, level1, level2)"
                       " select $1, repeat('x', 1024 * 1024), 'before' || i"
                       " from generate_series(1, 9) i"),
        {QString::fromUtf8(market)});
    const QByteArray key = gateway.serviceRoleKey().toUtf8();
    const auto send = [&](const QByteArray &method, const QByteArray &query,
                          const QByteArray &body = {}) {
        return httpCall(method,
                        QUrl::fromEncoded(gateway.url().toEncoded() +
                                          "/rest/v1/geo_regions?market=eq." + market + "&" + query),
                        {{"apikey", key},
                         {"Authorization", "Bearer " + key},
                         {"Content-Type", "application/json"},
                         {"Prefer", "return=representation"}},
                        body);
    };
    struct Case {
        const char *name;
        HttpAnswer answer;
        int status;
    };
    const Case cases[] = {
        {"read of 9 MiB", send("GET", "select=level1"), 413},
        {"write returning 9 MiB", send("PATCH", "select=level1", R"({"level2":"after"})"), 413},
        {"read of 7 MiB", send("GET", "select=level1&limit=7"), 200},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.answer.status, c.status)
            << c.name << ": " << c.answer.body.left(300).constData();
        if (c.status == 413) {
            EXPECT_EQ(c.answer.json().value("code").toString(), "reply_too_large") << c.name;
        }
    }
    // Many rows (a reply written while its rows are read) are measured before the head goes:
    // the same refusal, with the size a reply held whole would have had.
    const QByteArray manyRows = market + "-rows";
    TestDatabase::instance().exec(
        QStringLiteral("insert into public.geo_regions (market, level1, level2)"
                       " select $1, repeat('z', 15 * 1024), 'row ' || i"
                       " from generate_series(1, 600) i"),
        {QString::fromUtf8(manyRows)});
    const HttpAnswer refused = httpCall(
        "GET",
        QUrl::fromEncoded(gateway.url().toEncoded() + "/rest/v1/geo_regions?market=eq." +
                          manyRows + "&select=level1&order=id.asc"),
        {{"apikey", key}, {"Authorization", "Bearer " + key}});
    EXPECT_EQ(refused.status, 413) << refused.body.left(300).constData();
    EXPECT_EQ(refused.json().value("details").toString(),
              QStringLiteral("It has %1 bytes")
                  .arg(*TestDatabase::instance()
                            .exec(QStringLiteral(
                                      "select octet_length(json_agg(t)::text) from (select level1"
                                      " from public.geo_regions where market = $1 order by id) t"),
                                  {QString::fromUtf8(manyRows)})
                            .scalar()));
    EXPECT_EQ(TestDatabase::instance()
                  .exec(QStringLiteral("select count(*) from public.geo_regions"
                                       " where market = $1 and level2 like 'before%'"),
                        {QString::fromUtf8(market)})
                  .scalar(),
              QStringLiteral("9"))
        << "the refused write was kept";
}

} // namespace

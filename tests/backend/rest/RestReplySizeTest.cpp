// Replies of every size through the gateway program arrive whole and byte for byte as the
// database wrote them, non-ASCII text included: one row, 50 rows, a reply of 32–64 KB (the size
// that used to wait for the peer's delayed acknowledgement), 10,000 rows.
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"

#include <QUuid>

#include <gtest/gtest.h>

using brisq::test::GatewayProcess;
using brisq::test::HttpAnswer;
using brisq::test::httpCall;
using brisq::test::TestDatabase;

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
    static QByteArray expected(int limit)
    {
        const auto result = TestDatabase::instance().exec(
            QStringLiteral("select coalesce(json_agg(t), '[]')::text from (select * from"
                           " public.geo_regions where market = $1 order by id asc limit $2) t"),
            {s_market, limit});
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
    EXPECT_EQ(TestDatabase::instance()
                  .exec(QStringLiteral("select count(*) from public.geo_regions"
                                       " where market = $1 and level2 like 'before%'"),
                        {QString::fromUtf8(market)})
                  .scalar(),
              QStringLiteral("9"))
        << "the refused write was kept";
}

} // namespace

// A connection's channels, bindings and filters, an account's filters over all its
// connections, and the websockets of one caller and of one address are capped (those that join
// nothing close, or make room); a change costs in proportion to the subscriptions it reaches:
// with ten thousand others listening, or an account's worth of long `in` filters, it is
// delivered and REST keeps answering.
#include "tests/backend/realtime/RealtimeFixture.h"

#include "backend/gateway/realtime/Bindings.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"
#include "tests/support/WaitUntil.h"

#include <QElapsedTimer>
#include <QThread>

namespace brisq::test::realtime {
namespace {

using ManySubscriptionsTest = RealtimeFixture;
using server::realtime::kMaxBindingsPerConnection;
using server::realtime::kMaxBindingsPerJoin;
using server::realtime::kMaxChannelsPerConnection;
using server::realtime::kMaxFilterValuesPerAccount;
using server::realtime::kMaxFilterValuesPerConnection;
using server::realtime::kMaxInFilterValues;
using server::realtime::kMaxUnkeyedFiltersPerAccount;
using server::realtime::kMaxUnkeyedFiltersPerConnection;

// `count` entries on appointments, each with a filter no row has.
QJsonArray unmatchedEntries(const QString &prefix, int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(changes(QStringLiteral("appointments"),
                               QStringLiteral("id=eq.%1-%2").arg(prefix).arg(i)));
    return entries;
}

// `count` entries on appointments, each `client_id=in.(...)` with the most values an `in` may
// hold, none of them any row's.
QJsonArray longInEntries(const QString &prefix, int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i) {
        QStringList values;
        for (int v = 0; v < kMaxInFilterValues; ++v)
            values.append(QStringLiteral("%1-%2-%3").arg(prefix).arg(i).arg(v));
        entries.append(changes(QStringLiteral("appointments"),
                               QStringLiteral("client_id=in.(%1)").arg(values.join(','))));
    }
    return entries;
}

// `count` entries compared on every change (neq cannot be looked up by value).
QJsonArray neqEntries(const QString &prefix, int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(changes(QStringLiteral("appointments"),
                               QStringLiteral("client_id=neq.%1-%2").arg(prefix).arg(i)));
    return entries;
}

// A connection's worth of long `in` filters, and ten compared on every change.
QJsonArray mixedEntries(const QString &prefix)
{
    QJsonArray entries =
        longInEntries(QStringLiteral("l") + prefix, kMaxFilterValuesPerConnection / kMaxInFilterValues);
    for (const QJsonValue entry : neqEntries(QStringLiteral("n") + prefix, 10))
        entries.append(entry);
    return entries;
}

// Sends the joins at once and waits for every reply; true when all are ok.
bool joinAll(SocketProbe &socket, const QList<std::pair<QString, QJsonArray>> &joins,
             const QString &token)
{
    QStringList refs;
    for (const auto &[topic, entries] : joins)
        refs.append(socket.push(topic, QStringLiteral("phx_join"),
                                {{QStringLiteral("config"),
                                  QJsonObject{{QStringLiteral("postgres_changes"), entries}}},
                                 {QStringLiteral("access_token"), token}}));
    int ok = 0;
    int answered = 0;
    QElapsedTimer clock;
    clock.start();
    while (answered < refs.size() && clock.elapsed() < 90000) {
        socket.waitFor([&](const QJsonObject &m) {
            if (m[QLatin1String("event")] != QLatin1String("phx_reply") ||
                !refs.contains(m[QLatin1String("ref")].toString()))
                return false;
            ++answered;
            ok += m[QLatin1String("payload")][QLatin1String("status")] == QLatin1String("ok");
            return answered == refs.size();
        });
    }
    return ok == refs.size();
}

TEST_F(ManySubscriptionsTest, JoinsPastAConnectionsLimitsAreRefusedWithAReason)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString token = tokenOf(":OA");
    QList<std::pair<QString, QJsonArray>> full;
    for (int i = 0; i < kMaxBindingsPerConnection / kMaxBindingsPerJoin; ++i)
        full.append({QStringLiteral("realtime:full-%1").arg(i),
                     unmatchedEntries(QStringLiteral("full-%1").arg(i), kMaxBindingsPerJoin)});
    ASSERT_TRUE(joinAll(*socket, full, token));

    const std::optional<QJsonObject> oneMore = socket->join(
        QStringLiteral("realtime:one-more"), unmatchedEntries(QStringLiteral("more"), 1), token);
    ASSERT_TRUE(oneMore.has_value());
    EXPECT_EQ((*oneMore)[QLatin1String("payload")][QLatin1String("status")],
              QLatin1String("error"));
    EXPECT_TRUE(reasonOf(*oneMore).contains(
        QStringLiteral("too many postgres_changes bindings on this connection (at most %1)")
            .arg(kMaxBindingsPerConnection)))
        << reasonOf(*oneMore).toStdString();
    // Joining a joined topic again replaces its bindings: within the limit.
    joinOk(*socket, full.first().first, unmatchedEntries(QStringLiteral("again"), 50), token);
    // Channels without bindings count against the channel limit only.
    QList<std::pair<QString, QJsonArray>> empty;
    for (qsizetype i = full.size(); i < kMaxChannelsPerConnection; ++i)
        empty.append({QStringLiteral("realtime:empty-%1").arg(i), QJsonArray()});
    ASSERT_TRUE(joinAll(*socket, empty, token));
    const std::optional<QJsonObject> tooMany =
        socket->join(QStringLiteral("realtime:too-many"), QJsonArray(), token);
    ASSERT_TRUE(tooMany.has_value());
    EXPECT_TRUE(reasonOf(*tooMany).contains(QStringLiteral("too many channels")))
        << reasonOf(*tooMany).toStdString();
    EXPECT_TRUE(socket->sync());
}

TEST_F(ManySubscriptionsTest, TenThousandSubscriptionsNeitherDelayAChangeNorStallRest)
{
    constexpr int kConnections = 10000 / kMaxBindingsPerConnection;
    const QString token = tokenOf(":OA");
    std::vector<std::unique_ptr<SocketProbe>> crowd;
    for (int c = 0; c < kConnections; ++c) {
        crowd.push_back(connectSocket());
        QList<std::pair<QString, QJsonArray>> joins;
        for (int j = 0; j < kMaxBindingsPerConnection / kMaxBindingsPerJoin; ++j)
            joins.append({QStringLiteral("realtime:crowd-%1").arg(j),
                          unmatchedEntries(QStringLiteral("crowd-%1-%2").arg(c).arg(j),
                                           kMaxBindingsPerJoin)});
        ASSERT_TRUE(joinAll(*crowd.back(), joins, token)) << "connection " << c;
    }
    std::unique_ptr<SocketProbe> receiver = connectSocket();
    const QString topic = QStringLiteral("realtime:receiver");
    joinOk(*receiver, topic, {changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))},
           token);

    const QUrl rest(GatewayProcess::shared().url().toString() +
                    QStringLiteral("/rest/v1/appointments?select=id"));
    const QList<QPair<QByteArray, QByteArray>> headers{
        {"apikey", anonKey().toUtf8()}, {"Authorization", "Bearer " + token.toUtf8()}};
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        sql(qPrintable(
            QStringLiteral("update appointments set notes = 'round %1' where id = 'a1'").arg(round)));
        // Bounds far above any plausible time: only a stall breaks them.
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(httpCall("GET", rest, headers).status, 200);
        EXPECT_LT(clock.elapsed(), 5000) << "REST waited behind the realtime work";
        const std::optional<QJsonObject> change = receiver->nextChange(topic);
        ASSERT_TRUE(change.has_value());
        EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("notes")],
                  QStringLiteral("round %1").arg(round));
    }
}

struct FilterLimitCase {
    const char *name;
    const char *account; // each case its own, so that one's closing connections miss the next
    // Entries of one join, past the connection's limit.
    QJsonArray (*entries)(const QString &prefix, int count);
    int perConnection;
    int perAccount;
    const char *reason;
};

TEST_F(ManySubscriptionsTest, FiltersPastAConnectionsOrAnAccountsLimitsAreRefusedWithAReason)
{
    const int inPerConnection = kMaxFilterValuesPerConnection / kMaxInFilterValues;
    const FilterLimitCase cases[] = {
        {"in values", ":OA", longInEntries, inPerConnection,
         kMaxFilterValuesPerAccount / kMaxInFilterValues, "too many filter values on this %1"},
        {"filters compared on every change", ":EA", neqEntries, kMaxUnkeyedFiltersPerConnection,
         kMaxUnkeyedFiltersPerAccount,
         "too many filters compared on every change (neq, lt, gt and the like) on this %1"},
    };
    for (const FilterLimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString token = tokenOf(c.account);
        const QString prefix = QString::fromLatin1(c.name).left(2);
        auto refusedFor = [&](const std::optional<QJsonObject> &reply, const char *scope) {
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ((*reply)[QLatin1String("payload")][QLatin1String("status")],
                      QLatin1String("error"));
            EXPECT_TRUE(reasonOf(*reply).startsWith(
                QString::fromLatin1(c.reason).arg(QLatin1String(scope))))
                << reasonOf(*reply).toStdString();
        };
        // One connection: a join past its limit, then one that fills it and one more entry.
        std::vector<std::unique_ptr<SocketProbe>> sockets;
        sockets.push_back(connectSocket());
        refusedFor(sockets[0]->join(QStringLiteral("realtime:past"),
                                    c.entries(prefix + "p", c.perConnection + 1), token),
                   "connection");
        joinOk(*sockets[0], QStringLiteral("realtime:full"), c.entries(prefix + "f0", c.perConnection),
               token);
        refusedFor(sockets[0]->join(QStringLiteral("realtime:more"), c.entries(prefix + "m", 1),
                                    token),
                   "connection");
        // More connections of the same account fill the account's share; then any refuses.
        for (int n = 1; n * c.perConnection < c.perAccount; ++n) {
            sockets.push_back(connectSocket());
            joinOk(*sockets.back(), QStringLiteral("realtime:full"),
                   c.entries(prefix + QStringLiteral("f%1").arg(n), c.perConnection), token);
        }
        std::unique_ptr<SocketProbe> extra = connectSocket();
        refusedFor(extra->join(QStringLiteral("realtime:extra"), c.entries(prefix + "x", 1), token),
                   "account");
        // Another account's share is its own.
        joinOk(*extra, QStringLiteral("realtime:other"), c.entries(prefix + "o", 1),
               tokenOf(":OB"));
        // A closed connection gives its share back (once the gateway has seen it go).
        sockets.front().reset();
        bool rejoined = false;
        for (int attempt = 0; attempt < 100 && !rejoined; ++attempt) {
            const std::optional<QJsonObject> reply = extra->join(
                QStringLiteral("realtime:after"), c.entries(prefix + "a", 1), token);
            rejoined = reply && (*reply)[QLatin1String("payload")][QLatin1String("status")] ==
                                    QLatin1String("ok");
            if (!rejoined)
                QThread::msleep(100);
        }
        EXPECT_TRUE(rejoined) << "a closed connection's filters still count";
    }
}

TEST_F(ManySubscriptionsTest, AnAccountsLongFiltersDelayNoOtherSubscriber)
{
    // One account opens connection after connection, each asking for ten joins of long `in`
    // filters and filters compared on every change: what is accepted stays within its limits.
    const QString token = tokenOf(":OA");
    std::vector<std::unique_ptr<SocketProbe>> crowd;
    for (int c = 0; c < 12; ++c) {
        crowd.push_back(connectSocket());
        QStringList refs;
        for (int j = 0; j < 10; ++j)
            refs.append(crowd.back()->push(
                QStringLiteral("realtime:long-%1").arg(j), QStringLiteral("phx_join"),
                {{QStringLiteral("config"),
                  QJsonObject{{QStringLiteral("postgres_changes"),
                               mixedEntries(QStringLiteral("%1-%2").arg(c).arg(j))}}},
                 {QStringLiteral("access_token"), token}}));
        for (const QString &ref : refs)
            ASSERT_TRUE(crowd.back()->replyTo(ref).has_value()) << "connection " << c;
    }
    std::unique_ptr<SocketProbe> receiver = connectSocket();
    const QString topic = QStringLiteral("realtime:own-salon");
    joinOk(*receiver, topic, {changes(QStringLiteral("appointments"), withIds("pro_id=eq.:OB"))},
           tokenOf(":OB"));

    const QUrl rest(GatewayProcess::shared().url().toString() +
                    QStringLiteral("/rest/v1/appointments?select=id"));
    const QList<QPair<QByteArray, QByteArray>> headers{
        {"apikey", anonKey().toUtf8()}, {"Authorization", "Bearer " + tokenOf(":OB").toUtf8()}};
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        QElapsedTimer clock;
        clock.start();
        sql(qPrintable(
            QStringLiteral("update appointments set notes = 'round %1' where id = 'b1'").arg(round)));
        const std::optional<QJsonObject> change = receiver->nextChange(topic);
        ASSERT_TRUE(change.has_value());
        EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("notes")],
                  QStringLiteral("round %1").arg(round));
        EXPECT_LT(clock.elapsed(), 1000) << "the change waited behind another account's filters";
        clock.restart();
        EXPECT_EQ(httpCall("GET", rest, headers).status, 200);
        EXPECT_LT(clock.elapsed(), 1000) << "REST waited behind the realtime work";
    }
}

// A gateway of the test's own, its websocket limits set low by `arguments`; websockets that
// join nothing stay for a minute unless they say otherwise.
std::unique_ptr<GatewayProcess> gatewayWith(const QStringList &arguments)
{
    GatewayProcess::Options options;
    options.extraArguments = QStringList{"--websocket-join-grace-ms", "60000"} + arguments;
    auto gateway = std::make_unique<GatewayProcess>(options);
    const QString error = gateway->start();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return gateway;
}

// Connections of their own to `gateway`, with our anon key; each opened or failing the test.
std::vector<std::unique_ptr<SocketProbe>> socketsTo(const GatewayProcess &gateway, int count)
{
    std::vector<std::unique_ptr<SocketProbe>> sockets;
    for (int i = 0; i < count; ++i) {
        sockets.push_back(std::make_unique<SocketProbe>(
            gateway.url(), QStringLiteral("apikey=%1&vsn=1.0.0").arg(gateway.anonKey())));
        EXPECT_TRUE(sockets.back()->open()) << i;
    }
    return sockets;
}

bool refused(const std::optional<QJsonObject> &reply, const QString &reason)
{
    return reply && (*reply)[QLatin1String("payload")][QLatin1String("status")] ==
                        QLatin1String("error") &&
           reasonOf(*reply) == reason;
}

// One caller (a user, whichever token of theirs, or an API key) holds channels on a few
// websockets at most: a join on one more is refused, until one of them closes (leaving its
// channels is not enough).
TEST_F(ManySubscriptionsTest, OneCallersWebSocketsAreCapped)
{
    const auto gateway = gatewayWith({"--max-websockets-per-token", "2"});
    std::vector<std::unique_ptr<SocketProbe>> sockets = socketsTo(*gateway, 6);
    const QString owner = tokenOf(":OA");
    const QString tooMany = QStringLiteral("too many connections for this token (at most 2)");
    joinOk(*sockets[0], QStringLiteral("realtime:one"), {}, owner);
    joinOk(*sockets[1], QStringLiteral("realtime:one"), {}, tokenWith(":OA", {}, 600));
    EXPECT_TRUE(refused(sockets[2]->join(QStringLiteral("realtime:one"), {}, owner), tooMany));
    // Another user, and the anon key, are callers of their own.
    joinOk(*sockets[2], QStringLiteral("realtime:two"), {}, tokenOf(":OB"));
    joinOk(*sockets[3], QStringLiteral("realtime:three"), {}, anonKey());
    joinOk(*sockets[4], QStringLiteral("realtime:three"), {}, anonKey());
    EXPECT_TRUE(refused(sockets[5]->join(QStringLiteral("realtime:three"), {}, anonKey()), tooMany));
    // A websocket holding channels already joins more with the same caller.
    joinOk(*sockets[0], QStringLiteral("realtime:four"), {}, owner);

    const std::optional<QJsonObject> left =
        sockets[0]->replyTo(sockets[0]->push(QStringLiteral("realtime:one"), QStringLiteral("phx_leave")));
    ASSERT_TRUE(left.has_value());
    sockets[0]->replyTo(sockets[0]->push(QStringLiteral("realtime:four"), QStringLiteral("phx_leave")));
    EXPECT_TRUE(refused(sockets[5]->join(QStringLiteral("realtime:one"), {}, owner), tooMany));
    sockets[0]->abort();
    int attempt = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<QJsonObject> reply =
                sockets[5]->join(QStringLiteral("realtime:after-%1").arg(++attempt), {}, owner);
            return reply && (*reply)[QLatin1String("payload")][QLatin1String("status")] ==
                                QLatin1String("ok");
        },
        10000))
        << "a closed websocket still counts for its caller";
}

// A websocket that joins nothing is closed once its grace is over; one that joined stays, even
// after leaving its channels.
TEST_F(ManySubscriptionsTest, AWebSocketThatJoinsNothingIsClosedAfterItsGrace)
{
    const auto gateway = gatewayWith({"--websocket-join-grace-ms", "2000"});
    std::vector<std::unique_ptr<SocketProbe>> sockets = socketsTo(*gateway, 1);
    // Each joins as soon as it is open, as clients do.
    for (const char *topic : {"realtime:stays", "realtime:left"}) {
        sockets.push_back(std::move(socketsTo(*gateway, 1).front()));
        joinOk(*sockets.back(), QString::fromLatin1(topic), {}, anonKey());
    }
    sockets[2]->replyTo(
        sockets[2]->push(QStringLiteral("realtime:left"), QStringLiteral("phx_leave")));
    EXPECT_TRUE(waitUntil([&] { return !sockets[0]->isConnected(); }, 10000))
        << "a websocket that joined nothing stays open";
    // The others opened a little later: their grace is over too a little later.
    QElapsedTimer sinceClosed;
    sinceClosed.start();
    waitUntil([&] { return sinceClosed.elapsed() >= 500; }, 5000);
    EXPECT_TRUE(sockets[1]->sync());
    EXPECT_TRUE(sockets[2]->sync());
}

// An address holds a few websockets at most: past them one that has joined nothing is closed
// to make room, and when all are in use the upgrade is refused.
TEST_F(ManySubscriptionsTest, AnAddressesWebSocketsAreCappedAndUnusedOnesMakeRoom)
{
    const auto gateway = gatewayWith({"--max-websockets-per-address", "2"});
    std::vector<std::unique_ptr<SocketProbe>> sockets = socketsTo(*gateway, 2);
    joinOk(*sockets[0], QStringLiteral("realtime:in-use"), {}, anonKey());
    std::vector<std::unique_ptr<SocketProbe>> newcomer = socketsTo(*gateway, 1);
    EXPECT_TRUE(waitUntil([&] { return !sockets[1]->isConnected(); }, 10000))
        << "the websocket in no use was kept";
    joinOk(*newcomer[0], QStringLiteral("realtime:in-use"), {}, anonKey());
    SocketProbe third(gateway->url(), QStringLiteral("apikey=%1&vsn=1.0.0").arg(anonKey()));
    EXPECT_FALSE(third.open()) << "a third websocket was let in";
    EXPECT_TRUE(sockets[0]->sync());
    EXPECT_TRUE(newcomer[0]->sync());
}

} // namespace
} // namespace brisq::test::realtime

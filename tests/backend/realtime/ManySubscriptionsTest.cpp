// A connection's channels and bindings are capped, and a change costs in proportion to the
// subscriptions it reaches: with ten thousand others listening, it is delivered and REST keeps
// answering.
#include "tests/backend/realtime/RealtimeFixture.h"

#include "backend/gateway/realtime/Bindings.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QElapsedTimer>

namespace brisq::test::realtime {
namespace {

using ManySubscriptionsTest = RealtimeFixture;
using server::realtime::kMaxBindingsPerConnection;
using server::realtime::kMaxBindingsPerJoin;
using server::realtime::kMaxChannelsPerConnection;

// `count` entries on appointments, each with a filter no row has.
QJsonArray unmatchedEntries(const QString &prefix, int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(changes(QStringLiteral("appointments"),
                               QStringLiteral("id=eq.%1-%2").arg(prefix).arg(i)));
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

} // namespace
} // namespace brisq::test::realtime

// The application's own realtime client against the gateway: it joins, receives a change with
// its listener's id, and sees a delete's key.
#include "tests/backend/realtime/RealtimeFixture.h"

#include "platform/backend_client/realtime/RealtimeChannel.h"
#include "platform/backend_client/realtime/RealtimeClient.h"
#include "tests/support/GatewayProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace brisq::test::realtime {
namespace {

using ClientInteropTest = RealtimeFixture;

bool spinUntil(const std::function<bool()> &done)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(10000);
    while (!done() && deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

TEST_F(ClientInteropTest, TheClientsListenersReceiveTheirChanges)
{
    QUrl endpoint = GatewayProcess::shared().url();
    endpoint.setScheme(QStringLiteral("ws"));
    endpoint.setPath(QStringLiteral("/realtime/v1/websocket"));
    backend::RealtimeClient client(endpoint, anonKey());
    client.setAuth(tokenOf(":OA"));
    QObject owner;
    backend::RealtimeChannel *channel = client.channel(QStringLiteral("interop"), &owner);
    QList<backend::PostgresChange> updates;
    QList<backend::PostgresChange> deletes;
    channel->onPostgresChanges(QStringLiteral("UPDATE"), QStringLiteral("public"),
                               QStringLiteral("appointments"), QStringLiteral("id=eq.a1"),
                               [&](const backend::PostgresChange &c) { updates.append(c); });
    channel->onPostgresChanges(QStringLiteral("DELETE"), QStringLiteral("public"),
                               QStringLiteral("appointments"),
                               withIds(QStringLiteral("pro_id=eq.:OA")),
                               [&](const backend::PostgresChange &c) { deletes.append(c); });
    channel->subscribe();
    ASSERT_TRUE(spinUntil(
        [&] { return channel->status() == backend::RealtimeChannel::Status::Subscribed; }));

    sql("update appointments set notes = 'live' where id = 'a1'");
    sql("delete from appointments where id = 'a2'");
    ASSERT_TRUE(spinUntil([&] { return !deletes.isEmpty(); }));
    ASSERT_EQ(updates.size(), 1) << "each listener gets only its own events";
    EXPECT_EQ(updates.first().record.value(QStringLiteral("notes")), QStringLiteral("live"));
    EXPECT_FALSE(updates.first().commitTimestamp.isEmpty());
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().oldRecord.value(QStringLiteral("id")), QStringLiteral("a2"));
}

} // namespace
} // namespace brisq::test::realtime

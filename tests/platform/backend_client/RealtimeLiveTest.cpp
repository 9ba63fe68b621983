// The realtime client against the gateway: listeners and filters, heartbeat, lost and
// restored connections, token updates, and messages the client cannot use.
#include "tests/platform/backend_client/LiveFixture.h"
#include "tests/platform/backend_client/SocketRelay.h"
#include "tests/support/GatewayClient.h"

#include "platform/backend_client/common/Json.h"
#include "platform/backend_client/testkit/MemorySessionStorage.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brisq;
using namespace brisq::backend;
using namespace std::chrono_literals;
using test::spinUntil;
using test::sql;

namespace {

using Status = RealtimeChannel::Status;

QString insertAppointment(const QString &salon)
{
    return sql(QStringLiteral("insert into public.appointments (pro_id, employee_id, client_name,"
                              " appointment_date, duration, buffer_time, status)"
                              " values ($1, $1, 'Live client', now() + interval '3 days', 30, 0,"
                              " 'confirmed') returning id"),
               {salon});
}

void updateAppointment(const QString &id)
{
    sql(QStringLiteral("update public.appointments set client_name = 'Renamed' where id = $1"),
        {id});
}

void deleteAppointment(const QString &id)
{
    sql(QStringLiteral("delete from public.appointments where id = $1"), {id});
}

// "TYPE id" of a change: the new row's id, or the old row's for a delete.
QString describe(const PostgresChange &c)
{
    const QVariantMap &row = c.eventType == QLatin1String("DELETE") ? c.oldRecord : c.record;
    return c.eventType + QLatin1Char(' ') + row.value(QStringLiteral("id")).toString();
}

// A channel on one salon's appointments that notes every change and status it gets.
struct WatchedChannel {
    WatchedChannel(RealtimeClient &client, const QString &name, const QString &salon)
        : channel(client.channel(name, &owner))
    {
        channel->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"),
                                   QStringLiteral("appointments"),
                                   QStringLiteral("pro_id=eq.") + salon,
                                   [this](const PostgresChange &c) { changes << describe(c); });
        QObject::connect(channel, &RealtimeChannel::statusChanged, &owner,
                         [this](Status s, const QString &) { statuses << s; });
        channel->subscribe();
    }
    bool subscribed() const { return channel->status() == Status::Subscribed; }
    // Waits for a change of a new appointment of `salon`.
    bool seesInsertOf(const QString &salon)
    {
        const QString expected = QStringLiteral("INSERT ") + insertAppointment(salon);
        return spinUntil([&] { return changes.contains(expected); });
    }

    QObject owner;
    RealtimeChannel *channel;
    QStringList changes;
    QList<Status> statuses;
};

QString topicOf(const RealtimeChannel *channel)
{
    return channel->topic();
}

// The realtime address of the shared gateway, without a relay.
QUrl directEndpoint()
{
    QUrl url = test::GatewayProcess::shared().url();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/realtime/v1/websocket"));
    return url;
}

} // namespace

TEST(RealtimeLiveTest, ListenersGetTheirEventsOfTheirSalonOnly)
{
    test::SalonAccount ours = test::signUpSalon(QStringLiteral("rt-ours"));
    test::SalonAccount theirs = test::signUpSalon(QStringLiteral("rt-theirs"));
    QObject owner;
    // Through the facade: the signed-in owner's token goes with the join.
    RealtimeChannel *channel = ours.client->channel(QStringLiteral("salon-") + ours.id, &owner);
    struct Listener {
        QString event;
        QStringList seen;
    };
    Listener listeners[] = {{QStringLiteral("*"), {}},
                            {QStringLiteral("INSERT"), {}},
                            {QStringLiteral("UPDATE"), {}},
                            {QStringLiteral("DELETE"), {}}};
    QVariantMap inserted;
    for (Listener &l : listeners)
        channel->onPostgresChanges(
            l.event, QStringLiteral("public"), QStringLiteral("appointments"),
            QStringLiteral("pro_id=eq.") + ours.id, [&l, &inserted](const PostgresChange &c) {
                l.seen << describe(c);
                if (c.eventType == QLatin1String("INSERT"))
                    inserted = c.record;
            });
    channel->subscribe();
    ASSERT_TRUE(spinUntil([&] { return channel->status() == Status::Subscribed; }));

    // Each of the other salon's changes comes first: deliveries keep the order of the commits,
    // so once ours has arrived, theirs would have too. One step at a time, as the service
    // reads an inserted or updated row again and sends nothing once it is gone.
    const auto step = [&](const std::function<void()> &theirStep,
                          const std::function<void()> &ourStep) {
        const qsizetype seen = listeners[0].seen.size();
        theirStep();
        ourStep();
        return spinUntil([&] { return listeners[0].seen.size() > seen; });
    };
    const QString other = insertAppointment(theirs.id);
    QString id;
    ASSERT_TRUE(step([] {}, [&] { id = insertAppointment(ours.id); }));
    ASSERT_TRUE(step([&] { updateAppointment(other); }, [&] { updateAppointment(id); }));
    ASSERT_TRUE(step([&] { deleteAppointment(other); }, [&] { deleteAppointment(id); }));

    const QString insert = QStringLiteral("INSERT ") + id;
    const QString update = QStringLiteral("UPDATE ") + id;
    const QString remove = QStringLiteral("DELETE ") + id;
    EXPECT_EQ(listeners[0].seen, (QStringList{insert, update, remove}));
    EXPECT_EQ(listeners[1].seen, QStringList{insert});
    EXPECT_EQ(listeners[2].seen, QStringList{update});
    EXPECT_EQ(listeners[3].seen, QStringList{remove});
    EXPECT_EQ(inserted.value(QStringLiteral("client_name")).toString(),
              QStringLiteral("Live client"))
        << "an insert carries the whole row";
}

TEST(RealtimeLiveTest, AnsweredHeartbeatsKeepTheSocketAndASilentOneIsReplaced)
{
    test::SalonAccount salon = test::signUpSalon(QStringLiteral("rt-beat"));
    test::SocketRelay relay(test::GatewayProcess::shared().url());
    RealtimeClient client(relay.endpoint(), test::GatewayProcess::shared().anonKey());
    client.setAuth(salon.accessToken());
    // A heartbeat must be answered before the next one leaves: the interval leaves room for a
    // loaded machine's delays, which would otherwise end the socket as silence does.
    client.setHeartbeatInterval(1s);
    int drops = 0;
    QObject counting; // the client outlives the count and may report its socket's end
    QObject::connect(&client, &RealtimeClient::connectedChanged, &counting,
                     [&](bool connected) { drops += connected ? 0 : 1; });
    WatchedChannel watched(client, QStringLiteral("beat"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return watched.subscribed(); }));

    ASSERT_TRUE(spinUntil([&] { return relay.countToClient("phx_reply", "phoenix") >= 4; }));
    EXPECT_EQ(drops, 0) << "answered heartbeats never close the socket";
    EXPECT_EQ(relay.accepted(), 1);
    EXPECT_TRUE(watched.subscribed());

    // The service falls silent without closing: the unanswered heartbeat ends the socket,
    // and the client connects and joins again.
    relay.setHolding(true);
    ASSERT_TRUE(spinUntil([&] { return drops == 1; }));
    // What follows is the rejoin: no further heartbeat may replace the new socket meanwhile.
    client.setHeartbeatInterval(1min);
    relay.setHolding(false);
    ASSERT_TRUE(spinUntil([&] { return relay.accepted() == 2 && watched.subscribed(); }));
    EXPECT_EQ(relay.countFromClient("phx_join", topicOf(watched.channel)), 2);
    EXPECT_TRUE(watched.seesInsertOf(salon.id));
}

TEST(RealtimeLiveTest, LostSocketAndRestartedGatewayEndInARejoin)
{
    test::SalonAccount salon = test::signUpSalon(QStringLiteral("rt-restart"));
    test::GatewayProcess first;
    ASSERT_EQ(first.start(), QString());
    test::SocketRelay relay(first.url());
    RealtimeClient client(relay.endpoint(), test::GatewayProcess::shared().anonKey());
    client.setAuth(salon.accessToken());
    WatchedChannel watched(client, QStringLiteral("restart"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return watched.subscribed(); }));
    const QString topic = topicOf(watched.channel);

    // The connection is lost: the channel reports it, then joins again on a new socket.
    relay.dropAll();
    ASSERT_TRUE(spinUntil([&] { return relay.countFromClient("phx_join", topic) == 2; }));
    ASSERT_TRUE(spinUntil([&] { return watched.subscribed(); }));
    EXPECT_TRUE(watched.statuses.contains(Status::ChannelError));
    EXPECT_TRUE(watched.seesInsertOf(salon.id));

    // The gateway stops: attempts fail while it is away, and the client keeps trying until a
    // new gateway answers, where the channel is joined from scratch.
    EXPECT_EQ(first.stop(), 0);
    const int before = relay.accepted();
    ASSERT_TRUE(spinUntil([&] { return relay.accepted() >= before + 2; }))
        << "a failed attempt does not end the retries";
    EXPECT_FALSE(watched.subscribed());
    test::GatewayProcess second;
    ASSERT_EQ(second.start(), QString());
    relay.setGateway(second.url());
    ASSERT_TRUE(spinUntil([&] { return watched.subscribed(); }));
    EXPECT_TRUE(watched.seesInsertOf(salon.id));
}

TEST(RealtimeLiveTest, TokenUpdatesReachJoinedAndJoiningChannels)
{
    test::SalonAccount salon = test::signUpSalon(QStringLiteral("rt-token"));

    // A second client restores the owner's session holding an access token that runs out in
    // two seconds (the stored expiry says an hour, so nothing refreshes it by itself).
    const QString shortLived = test::signedToken(salon.id, 2);
    QVariantMap stored = salon.client->auth().currentSession()->toJson();
    stored.insert(QStringLiteral("access_token"), shortLived);
    backend::testkit::MemorySessionStorage prefs;
    AuthOptions auth;
    auth.storage = &prefs;
    auto client = test::makeGatewayClient(false, auth);
    prefs.write(SupabaseClient::storageKeyFor(client->url()),
                QString::fromUtf8(json::serialize(stored)));
    test::await(client->initialize());
    ASSERT_EQ(client->realtime().accessToken(), shortLived);
    WatchedChannel refreshed(client->realtime(), QStringLiteral("refreshed"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return refreshed.subscribed(); }));

    // Beside it, a channel that keeps the short token: the service closes it when it runs out.
    RealtimeClient stale(directEndpoint(), test::GatewayProcess::shared().anonKey());
    stale.setAuth(shortLived);
    WatchedChannel kept(stale, QStringLiteral("stale"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return kept.subscribed(); }));

    test::await(client->auth().refreshSession());
    EXPECT_EQ(client->realtime().accessToken(), client->auth().currentSession()->accessToken);
    ASSERT_TRUE(spinUntil([&] { return kept.statuses.contains(Status::Closed); }));
    EXPECT_TRUE(refreshed.seesInsertOf(salon.id));
    EXPECT_FALSE(refreshed.statuses.contains(Status::Closed));
    EXPECT_FALSE(refreshed.statuses.contains(Status::ChannelError));

    // A token changed while a join is on its way follows the join.
    test::SocketRelay relay(test::GatewayProcess::shared().url());
    RealtimeClient joining(relay.endpoint(), test::GatewayProcess::shared().anonKey());
    joining.setAuth(test::signedToken(salon.id, 3600));
    relay.setHolding(true);
    WatchedChannel late(joining, QStringLiteral("late"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return relay.countFromClient("phx_join") == 1; }));
    const QString newer = salon.accessToken();
    joining.setAuth(newer);
    relay.setHolding(false);
    ASSERT_TRUE(spinUntil([&] { return late.subscribed(); }));
    ASSERT_TRUE(spinUntil([&] {
        return relay.countFromClient(QStringLiteral("access_token"), topicOf(late.channel)) == 1;
    }));
    for (const QJsonObject &m : std::as_const(relay.fromClient)) {
        if (m["event"] == QLatin1String("access_token")) {
            EXPECT_EQ(m["payload"]["access_token"].toString(), newer);
        }
    }
}

TEST(RealtimeLiveTest, MessagesTheClientCannotUseChangeNothing)
{
    test::SalonAccount salon = test::signUpSalon(QStringLiteral("rt-odd"));
    test::SocketRelay relay(test::GatewayProcess::shared().url());
    RealtimeClient client(relay.endpoint(), test::GatewayProcess::shared().anonKey());
    client.setAuth(salon.accessToken());
    QStringList reports;
    QObject noting; // the slot's context: gone before `reports`, unlike the client
    QObject::connect(&client, &RealtimeClient::protocolError, &noting,
                     [&](const QString &error) { reports << error; });
    WatchedChannel watched(client, QStringLiteral("odd"), salon.id);
    ASSERT_TRUE(spinUntil([&] { return watched.subscribed(); }));
    const QString topic = topicOf(watched.channel);

    struct Case {
        const char *name;
        QString text;
        bool reported; // handed to protocolError
    };
    const Case cases[] = {
        {"not JSON", QStringLiteral("{not json"), true},
        {"a list", QStringLiteral("[1, 2]"), true},
        {"no topic", QStringLiteral(R"({"event": "phx_reply", "payload": {}, "ref": null})"), true},
        {"unknown event on the channel",
         QStringLiteral(R"({"topic": "%1", "event": "mystery", "payload": {}, "ref": null})")
             .arg(topic),
         true},
        {"unknown event on the socket",
         QStringLiteral(R"({"topic": "phoenix", "event": "mystery", "payload": {}, "ref": null})"),
         true},
        {"change without a type",
         QStringLiteral(
             R"({"topic": "%1", "event": "postgres_changes", "payload": {"data": {}}, "ref": null})")
             .arg(topic),
         true},
        {"change with a payload that is no object",
         QStringLiteral(
             R"({"topic": "%1", "event": "postgres_changes", "payload": 5, "ref": null})")
             .arg(topic),
         true},
        {"change for a listener the channel does not have",
         QStringLiteral(R"({"topic": "%1", "event": "postgres_changes", "payload": {"data":
             {"type": "INSERT", "schema": "public", "table": "appointments",
              "record": {"id": "ghost"}}, "ids": [987654321]}, "ref": null})")
             .arg(topic),
         false},
        {"reply to nothing sent",
         QStringLiteral(R"({"topic": "%1", "event": "phx_reply", "payload": {"status":
             "error", "response": {"reason": "?"}}, "ref": "999999"})")
             .arg(topic),
         false},
        {"message for a topic not joined",
         QStringLiteral(R"({"topic": "realtime:elsewhere", "event": "phx_close", "payload": {},
             "ref": null})"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        watched.statuses.clear();
        watched.changes.clear();
        relay.injectToClients(c.text);
        // A real change travels the same socket after the injected message: once it has
        // arrived, the injected one has been read.
        ASSERT_TRUE(watched.seesInsertOf(salon.id));
        EXPECT_EQ(watched.changes.size(), 1) << watched.changes.join(" | ").toStdString();
        EXPECT_EQ(reports.size(), c.reported ? 1 : 0) << reports.join(" | ").toStdString();
        EXPECT_TRUE(watched.statuses.isEmpty());
    }
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(relay.accepted(), 1);
}

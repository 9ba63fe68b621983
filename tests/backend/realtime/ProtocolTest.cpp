// The Phoenix channels side: heartbeats, token updates, refusals of bad joins and malformed
// messages (the connection stays open), and the upgrade's own refusals.
#include "tests/backend/realtime/RealtimeFixture.h"

#include "backend/gateway/keys/Jwt.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/HttpCall.h"

#include <QDateTime>

namespace brisq::test::realtime {
namespace {

using ProtocolTest = RealtimeFixture;

QString statusOf(const QJsonObject &reply)
{
    // A missing payload or status yields an empty string, so the comparison fails rather than
    // throws.
    return reply[QLatin1String("payload")][QLatin1String("status")].toString();
}

Predicate isSystemError(const QString &topic)
{
    // The topic is captured by value, so the predicate outlives its argument.
    return [topic](const QJsonObject &m) {
        return isEvent(m, topic, QStringLiteral("system")) &&
               m[QLatin1String("payload")][QLatin1String("status")] == QLatin1String("error");
    };
}

TEST_F(ProtocolTest, AHeartbeatIsAnsweredWithItsRef)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    // push returns the ref it gave the message, and replyTo waits for the reply carrying that ref.
    const QString ref = socket->push(QStringLiteral("phoenix"), QStringLiteral("heartbeat"));
    const std::optional<QJsonObject> answer = socket->replyTo(ref);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)[QLatin1String("topic")], QLatin1String("phoenix"));
    EXPECT_EQ(statusOf(*answer), QLatin1String("ok"));
}

TEST_F(ProtocolTest, ATokenUpdateChangesWhatTheChannelMayRead)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString anon = QStringLiteral("realtime:as-anon");
    const QString watch = QStringLiteral("realtime:watch");
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    // The anon key is a valid token: the channel joins as anon and reads nothing.
    joinOk(*socket, anon, entries, anonKey());
    // The owner's channel sees the change, which proves the update was announced. Any message for
    // the anon channel would have come before or with it.
    joinOk(*socket, watch, entries, tokenOf(":OA"));

    sql("update appointments set notes = 'before' where id = 'a1'");
    // The messages passed over while waiting must hold no change for the anon channel. An anon-key
    // reader gets nothing from the same update.
    ASSERT_TRUE(socket->nextChange(watch).has_value());
    for (const QJsonObject &m : socket->skipped())
        EXPECT_FALSE(isEvent(m, anon, QStringLiteral("postgres_changes")));

    // The access_token event swaps the channel's token without rejoining, and the same entries now
    // read as the owner.
    socket->push(anon, QStringLiteral("access_token"),
                 {{QStringLiteral("access_token"), tokenOf(":OA")}});
    // The sync must succeed before the next write. This way the new token is in effect when that
    // change is checked, and the channel is not judged by the anon key.
    ASSERT_TRUE(socket->sync());
    sql("update appointments set notes = 'after' where id = 'a1'");
    const std::optional<QJsonObject> change = socket->nextChange(anon);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("notes")],
              QLatin1String("after"));
}

TEST_F(ProtocolTest, AnInvalidOrExpiredTokenClosesTheChannelWithAnError)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QJsonArray entries{changes(QStringLiteral("appointments"))};
    // Three replacement tokens, each refused for a different reason: unreadable, already expired,
    // and signed with a secret the gateway does not hold.
    const struct {
        const char *name;
        QString token;
    } updates[] = {
        {"invalid", QStringLiteral("not-a-token")},
        {"expired", tokenOf(":OA", -10)},
        {"signed elsewhere",
         QString::fromLatin1(server::jwt::sign(
             {{QStringLiteral("sub"), withIds(QStringLiteral(":OA"))},
              {QStringLiteral("role"), QStringLiteral("authenticated")}},
             QByteArrayLiteral("another-secret-of-sufficient-length-0123456789")))},
    };
    for (const auto &update : updates) {
        SCOPED_TRACE(update.name);
        // Each case uses its own topic, so a system error or phx_close left by an earlier case
        // cannot satisfy a later wait.
        const QString topic = QStringLiteral("realtime:%1").arg(QLatin1String(update.name));
        // The join must succeed first, so the error comes from the update and not from the join.
        joinOk(*socket, topic, entries, tokenOf(":OA"));
        socket->push(topic, QStringLiteral("access_token"),
                     {{QStringLiteral("access_token"), update.token}});
        ASSERT_TRUE(socket->waitFor(isSystemError(topic)).has_value());
        EXPECT_TRUE(socket->waitFor(
            [&](const QJsonObject &m) { return isEvent(m, topic, QStringLiteral("phx_close")); }));
    }
    // A token that runs out while joined closes its channel when it expires.
    const QString topic = QStringLiteral("realtime:running-out");
    // This token's short lifetime runs out while joined. No further push is made, so the system
    // error must come from the gateway on its own.
    joinOk(*socket, topic, entries, tokenOf(":OA", 2));
    const std::optional<QJsonObject> system = socket->waitFor(isSystemError(topic));
    ASSERT_TRUE(system.has_value());
    EXPECT_TRUE((*system)[QLatin1String("payload")][QLatin1String("message")].toString().contains(
        QLatin1String("expired")));
    // Four channels were closed, yet the socket itself is still open.
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(ProtocolTest, BadJoinsGetAnErrorReplyAndTheConnectionStays)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString owner = tokenOf(":OA");
    const QJsonObject appointments = changes(QStringLiteral("appointments"));
    const struct {
        const char *name;
        QString topic;
        QJsonArray entries;
        QString token; // null: no access_token at all
        const char *reason;
    } cases[] = {
        {"no token", QStringLiteral("realtime:x"), {appointments}, QString(), "access token"},
        {"bad token",
         QStringLiteral("realtime:x"),
         {appointments},
         QStringLiteral("a.b.c"),
         "invalid access token"},
        {"expired token",
         QStringLiteral("realtime:x"),
         {appointments},
         tokenOf(":OA", -5),
         "expired"},
        {"unknown table",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("nope"))},
         owner,
         "unknown table"},
        {"unpublished table",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("services"))},
         owner,
         "unknown table"},
        {"other schema",
         QStringLiteral("realtime:x"),
         {QJsonObject{{QStringLiteral("event"), QStringLiteral("*")},
                      {QStringLiteral("schema"), QStringLiteral("private")},
                      {QStringLiteral("table"), QStringLiteral("appointments")}}},
         owner,
         "unknown table"},
        {"unknown column",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("appointments"), QStringLiteral("nope=eq.1"))},
         owner,
         "unknown column"},
        {"bad operator",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("appointments"), QStringLiteral("pro_id=like.x"))},
         owner,
         "unsupported filter operator"},
        {"malformed filter",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("appointments"), QStringLiteral("pro_id"))},
         owner,
         "malformed filter"},
        {"value of the wrong type",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("appointments"), QStringLiteral("duration=eq.long"))},
         owner,
         "invalid filter value"},
        {"unknown event",
         QStringLiteral("realtime:x"),
         {changes(QStringLiteral("appointments"), {}, QStringLiteral("TRUNCATE"))},
         owner,
         "unknown event"},
        {"topic outside realtime:",
         QStringLiteral("lobby"),
         {appointments},
         owner,
         "unmatched topic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // join returns the reply to that join. A missing reply fails the case before its fields
        // are read.
        const std::optional<QJsonObject> reply = socket->join(c.topic, c.entries, c.token);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ((*reply)[QLatin1String("topic")], c.topic);
        EXPECT_EQ(statusOf(*reply), QLatin1String("error"));
        // The reason need only contain the expected phrase. The full text is printed when it does
        // not.
        EXPECT_TRUE(reasonOf(*reply).contains(QLatin1String(c.reason)))
            << reasonOf(*reply).toStdString();
    }
    // After every refusal, a sync and a successful join of "realtime:x" show that the connection
    // still serves requests and that the refused topic can still be joined.
    EXPECT_TRUE(socket->sync());
    joinOk(*socket, QStringLiteral("realtime:x"), {appointments}, owner);
}

TEST_F(ProtocolTest, MalformedMessagesAndUnknownTopicsGetAnErrorAndTheConnectionStays)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const struct {
        const char *text;
        const char *topic; // of the error reply
        // The ref expected in the error reply is Null when the text was not a JSON object, and
        // otherwise the ref that was sent.
        QJsonValue ref;
    } cases[] = {
        {"not json", "phoenix", QJsonValue::Null},
        {"[1, 2]", "phoenix", QJsonValue::Null},
        {R"({"topic": "phoenix", "ref": "7"})", "phoenix", QStringLiteral("7")},
        {R"({"event": "heartbeat", "ref": "8"})", "phoenix", QStringLiteral("8")},
        {R"({"topic": "realtime:x", "event": "phx_join", "payload": [], "ref": "9"})", "realtime:x",
         QStringLiteral("9")},
        {R"({"topic": "realtime:never-joined", "event": "access_token",
             "payload": {"access_token": "t"}, "ref": "10"})",
         "realtime:never-joined", QStringLiteral("10")},
        {R"({"topic": "realtime:never-joined", "event": "phx_leave", "ref": "11"})",
         "realtime:never-joined", QStringLiteral("11")},
        {R"({"topic": "phoenix", "event": "dance", "ref": "12"})", "phoenix", QStringLiteral("12")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        socket->sendText(QString::fromUtf8(c.text));
        // Any phx_reply is accepted, because the cases expect different topics. Topic and ref are
        // then checked against the case.
        const std::optional<QJsonObject> reply = socket->waitFor([](const QJsonObject &m) {
            return m[QLatin1String("event")] == QLatin1String("phx_reply");
        });
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ((*reply)[QLatin1String("topic")], QLatin1String(c.topic));
        EXPECT_EQ((*reply)[QLatin1String("ref")], c.ref);
        EXPECT_EQ(statusOf(*reply), QLatin1String("error"));
        EXPECT_FALSE(reasonOf(*reply).isEmpty());
    }
    // All eight malformed messages left the connection usable.
    EXPECT_TRUE(socket->sync());
}

TEST_F(ProtocolTest, TheUpgradeNeedsOurKeyAndProtocolVersion)
{
    const QUrl base = GatewayProcess::shared().url();
    const struct {
        const char *query;
        int status;
    } cases[] = {
        {"vsn=1.0.0", 401},
        {"apikey=nope&vsn=1.0.0", 401},
        {"apikey=%1&vsn=3.0.0", 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // %1 becomes the valid anon key. The last case is then refused only for its protocol
        // version, with 400, while a missing or wrong key gets 401.
        const QString query = QString::fromLatin1(c.query).replace(QLatin1String("%1"), anonKey());
        SocketProbe socket(base, query);
        // The websocket upgrade must fail. The same query sent as a plain GET shows which status
        // the gateway refuses it with.
        EXPECT_FALSE(socket.open());
        QUrl url = base;
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        url.setQuery(query);
        EXPECT_EQ(httpCall("GET", url).status, c.status);
    }
    QUrl plain = base;
    plain.setPath(QStringLiteral("/realtime/v1/websocket"));
    plain.setQuery(QStringLiteral("apikey=%1").arg(anonKey()));
    // A valid key without an upgrade request gets 426.
    EXPECT_EQ(httpCall("GET", plain).status, 426) << "not an upgrade";
    // A normal connection still opens after these refusals.
    EXPECT_TRUE(connectSocket()->isConnected());
}

} // namespace
} // namespace brisq::test::realtime

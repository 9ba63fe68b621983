// The websocket as a hosted project's clients speak it: the serializer v2 (their default,
// array frames), bindings echoed as they were given, and the filters beyond equality, each
// still under every receiver's row security.
#include "tests/backend/realtime/RealtimeFixture.h"

namespace brisq::test::realtime {
namespace {

using HostedClientRealtime = RealtimeFixture;

// Digs out payload.response.postgres_changes; if any key on the way is missing, the Qt lookups
// give an undefined value, and toArray turns that into an empty array, so the size checks below
// fail instead of crashing.
QJsonArray acceptedOf(const QJsonObject &joinReply)
{
    return joinReply[QLatin1String("payload")][QLatin1String("response")]
                    [QLatin1String("postgres_changes")]
                        .toArray();
}

TEST_F(HostedClientRealtime, Version2FramesEveryMessageAsAnArray)
{
    // The version string asks for serializer 2.0.0, under which every frame the server sends must
    // be a JSON array.
    std::unique_ptr<SocketProbe> socket = connectSocket("2.0.0");
    ASSERT_TRUE(socket->isConnected());
    ASSERT_TRUE(socket->sync());
    const QString topic = QStringLiteral("realtime:v2");
    // Both bindings are on appointments: one takes every event unfiltered, the other takes only
    // UPDATEs of row a1. An update to a1 therefore matches both.
    const std::optional<QJsonObject> reply = socket->join(
        topic,
        {changes(QStringLiteral("appointments")),
         changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"),
                 QStringLiteral("UPDATE"))},
        tokenOf(":OA"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)[QLatin1String("payload")][QLatin1String("status")], QLatin1String("ok"))
        << reasonOf(*reply).toStdString();
    // The reply names the join it answers: the client drops replies of another join.
    EXPECT_EQ((*reply)[QLatin1String("join_ref")], (*reply)[QLatin1String("ref")]);
    const QJsonArray accepted = acceptedOf(*reply);
    ASSERT_EQ(accepted.size(), 2);
    // The unfiltered binding is echoed with no filter key at all, while the filtered one comes
    // back with its text exactly as sent.
    EXPECT_FALSE(accepted[0].toObject().contains(QLatin1String("filter")));
    EXPECT_EQ(accepted[1][QLatin1String("filter")], QLatin1String("id=eq.a1"));

    sql("update appointments set notes = 'v2' where id = 'a1'");
    const std::optional<QJsonObject> change = socket->nextChange(topic);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("notes")],
              QLatin1String("v2"));
    // There are two ids because the single update to a1 matched both bindings of this channel.
    EXPECT_EQ((*change)[QLatin1String("payload")][QLatin1String("ids")].toArray().size(), 2);
    // A count of zero shows that no message on this connection arrived outside an array frame.
    EXPECT_EQ(socket->unframedMessages(), 0);
}

TEST_F(HostedClientRealtime, ABindingIsEchoedAsItWasGiven)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    // The filter here is an empty string, so the binding filters on nothing but the INSERT event.
    const std::optional<QJsonObject> reply =
        socket->join(QStringLiteral("realtime:echo"),
                     {changes(QStringLiteral("appointments"), {}, QStringLiteral("INSERT"))},
                     tokenOf(":OA"));
    ASSERT_TRUE(reply.has_value());
    const QJsonArray accepted = acceptedOf(*reply);
    ASSERT_EQ(accepted.size(), 1);
    // QJsonObject::keys returns the keys sorted, hence the alphabetical list. The empty filter is
    // not echoed back as a filter key.
    EXPECT_EQ(accepted[0].toObject().keys(),
              (QStringList{"event", "id", "schema", "table"}));
    EXPECT_EQ(accepted[0][QLatin1String("event")], QLatin1String("INSERT"));

    // Broadcast and presence are not served: their use gets a clear error, the channel stays.
    for (const QString &event : {QStringLiteral("broadcast"), QStringLiteral("presence")}) {
        // push returns the ref of the message it sent, and replyTo waits for the phx_reply
        // carrying that ref.
        const std::optional<QJsonObject> refused = socket->replyTo(
            socket->push(QStringLiteral("realtime:echo"), event,
                         {{QStringLiteral("type"), event}, {QStringLiteral("event"), "hello"}}));
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(reasonOf(*refused).contains(event + QStringLiteral(" is not served")))
            << reasonOf(*refused).toStdString();
    }
    // A successful sync after both refusals shows the connection and its channel survived them.
    EXPECT_TRUE(socket->sync());
}

TEST_F(HostedClientRealtime, FiltersBeyondEqualityReachOnlyMatchingRowsTheReaderMaySee)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString owner = tokenOf(":OA");
    // One channel per operator. a1 stays at duration 30 and a2 moves from 30 to 45, so each
    // expected list below follows from those two values.
    const QList<std::pair<QString, QString>> channels = {
        {QStringLiteral("realtime:neq"), QStringLiteral("id=neq.a1")},
        {QStringLiteral("realtime:in"), QStringLiteral("id=in.(a1,b1)")},
        {QStringLiteral("realtime:gt"), QStringLiteral("duration=gt.30")},
        {QStringLiteral("realtime:lte"), QStringLiteral("duration=lte.30")},
        {QStringLiteral("realtime:lt"), QStringLiteral("duration=lt.30")},
        {QStringLiteral("realtime:gte"), QStringLiteral("duration=gte.45")},
    };
    // Every channel joins with the token of the salon A owner, so b1 is hidden by row security
    // even where a filter matches it.
    for (const auto &[topic, filter] : channels)
        joinOk(*socket, topic,
               {changes(QStringLiteral("appointments"), filter, QStringLiteral("UPDATE"))}, owner);
    // The fence is a row none of the changes before it touches: the readers' check reads a
    // changed row as it is when checked (later changes included), so a filter on a column
    // those changes set could take an earlier change for the fence.
    const QString fence = QStringLiteral("realtime:fence");
    joinOk(*socket, fence,
           {changes(QStringLiteral("appointments"), QStringLiteral("id=eq.fz"),
                    QStringLiteral("INSERT"))},
           owner);

    // Tracing a1 at 30 gives: neq.a1 no, in yes, gt.30 no, lte.30 yes, lt.30 no, gte.45 no.
    sql("update appointments set notes = 'one' where id = 'a1'");    // duration 30
    // Tracing a2 at its new 45 gives: neq yes, in no, gt yes, lte no, lt no, gte yes.
    sql("update appointments set duration = 45 where id = 'a2'");    // 30 -> 45
    // The realtime:in filter names b1, but b1 belongs to salon B, so the owner may not read it and
    // receives nothing.
    sql("update appointments set notes = 'other' where id = 'b1'");  // salon B: never seen
    sql("insert into appointments (id, pro_id, employee_id, client_id, client_name,"
        " appointment_date, duration, buffer_time, status) values ('fz', ':OA', ':OA', '',"
        " 'Fence', '2030-01-08T09:00:00Z', 30, 0, 'confirmed')");
    ASSERT_TRUE(socket->nextChange(fence).has_value());

    QHash<QString, QStringList> received;
    // The earlier changes arrived while the probe waited for the fence, so they are collected here
    // from the messages it passed over, grouped by topic.
    for (const QJsonObject &m : socket->skipped())
        if (m[QLatin1String("event")] == QLatin1String("postgres_changes"))
            received[m[QLatin1String("topic")].toString()].append(
                dataOf(m)[QLatin1String("record")][QLatin1String("id")].toString());
    const QHash<QString, QStringList> expected = {
        {QStringLiteral("realtime:neq"), {"a2"}},
        {QStringLiteral("realtime:in"), {"a1"}},
        {QStringLiteral("realtime:gt"), {"a2"}},
        {QStringLiteral("realtime:lte"), {"a1"}},
        {QStringLiteral("realtime:gte"), {"a2"}},
    };
    // realtime:lt has no entry in expected, so value() yields an empty list there. That is
    // correct, since neither 30 nor 45 is below 30.
    for (const auto &[topic, filter] : channels)
        EXPECT_EQ(received.value(topic), expected.value(topic)) << topic.toStdString();

    // Refused filters, in order: a non-numeric bound, an unclosed in list, an empty value, and an
    // operator the server does not support.
    for (const char *refused : {"duration=gt.long", "id=in.(a1", "duration=gt.", "id=like.a%"}) {
        const std::optional<QJsonObject> reply = socket->join(
            QStringLiteral("realtime:refused"),
            {changes(QStringLiteral("appointments"), QString::fromLatin1(refused))}, owner);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ((*reply)[QLatin1String("payload")][QLatin1String("status")],
                  QLatin1String("error"))
            << refused;
    }
}

} // namespace
} // namespace brisq::test::realtime

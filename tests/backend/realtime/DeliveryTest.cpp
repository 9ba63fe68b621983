// Changes of the published tables reach the subscribers whose filter and event match and who
// may read the row, and nobody else.
#include "tests/backend/realtime/RealtimeFixture.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>

namespace brisq::test::realtime {
namespace {

using DeliveryTest = RealtimeFixture;

QJsonObject keyOf(const QString &id)
{
    return QJsonObject{{QStringLiteral("id"), id}};
}

bool anyChange(const QList<QJsonObject> &messages)
{
    return std::any_of(messages.begin(), messages.end(), [](const QJsonObject &m) {
        return m[QLatin1String("event")] == QLatin1String("postgres_changes");
    });
}

TEST_F(DeliveryTest, AChangeReachesASubscriberWhoseFilterMatchesAndOnlyThen)
{
    const struct {
        const char *subscriber;
        const char *table;
        const char *filter;
        const char *event;
        const char *miss; // a change the subscription does not match (or may not read)
        const char *hit;
        const char *type;
        const char *id;
    } cases[] = {
        {":OA", "appointments", "id=eq.a1", "*",
         "update appointments set notes = 'x' where id = 'a2'",
         "update appointments set notes = 'y' where id = 'a1'", "UPDATE", "a1"},
        {":OA", "appointments", "pro_id=eq.:OA", "INSERT",
         "update appointments set notes = 'z' where id = 'a1'",
         "insert into appointments (id, pro_id, employee_id, client_id, appointment_date,"
         " duration, status) values ('a9', ':OA', ':OA', '', '2030-01-08T09:00:00Z', 30,"
         " 'confirmed')",
         "INSERT", "a9"},
        {":OA", "messages", "appointment_id=eq.a1", "INSERT",
         "insert into messages (id, appointment_id, sender_id, sender_role, body)"
         " values ('m1', 'a2', ':OA', 'pro', 'Autre')",
         "insert into messages (id, appointment_id, sender_id, sender_role, body)"
         " values ('m2', 'a1', ':CL', 'client', 'Bonjour')",
         "INSERT", "m2"},
        {":OA", "messages", "sender_role=eq.client", "INSERT",
         "insert into messages (id, appointment_id, sender_id, sender_role, body)"
         " values ('m3', 'a1', ':OA', 'pro', 'Oui')",
         "insert into messages (id, appointment_id, sender_id, sender_role, body)"
         " values ('m4', 'a1', ':CL', 'client', 'Merci')",
         "INSERT", "m4"},
        {":OA", "pro_notifications", "pro_id=eq.:OA", "*",
         "insert into pro_notifications (id, pro_id, type) values ('n1', ':OB', 'new_review')",
         "insert into pro_notifications (id, pro_id, type) values ('n2', ':OA', 'new_review')",
         "INSERT", "n2"},
        // Staff see only the salon's notices addressed to them.
        {":EA", "pro_notifications", "", "*",
         "insert into pro_notifications (id, pro_id, type) values ('n3', ':OA', 'new_review')",
         "insert into pro_notifications (id, pro_id, employee_id, type)"
         " values ('n4', ':OA', ':EA', 'new_appointment')",
         "INSERT", "n4"},
        {":OA", "professionals", "salon_id=eq.:OA", "UPDATE",
         "update professionals set business_name = 'B2' where id = ':OB'",
         "update professionals set full_name = 'Employee A2' where id = ':EA'", "UPDATE", ":EA"},
        // A column the announcement does not carry: matched on the row as it is.
        {":OA", "appointments", "notes=eq.hello", "UPDATE",
         "update appointments set notes = 'other' where id = 'a2'",
         "update appointments set notes = 'hello' where id = 'a2'", "UPDATE", "a2"},
        // The filter's value is compared as the column's type, not as text.
        {":OA", "appointments", "duration=eq.045", "UPDATE",
         "update appointments set duration = 46 where id = 'a2'",
         "update appointments set duration = 45 where id = 'a2'", "UPDATE", "a2"},
    };
    std::unique_ptr<SocketProbe> socket = connectSocket();
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.filter + " " + c.hit);
        const QString topic = QStringLiteral("realtime:case-%1").arg(++index);
        const QList<qint64> ids =
            joinOk(*socket, topic,
                   {changes(QString::fromLatin1(c.table), withIds(QString::fromLatin1(c.filter)),
                            QString::fromLatin1(c.event))},
                   tokenOf(c.subscriber));
        ASSERT_EQ(ids.size(), 1);
        sql(c.miss);
        sql(c.hit);
        const std::optional<QJsonObject> change = socket->nextChange(topic);
        ASSERT_TRUE(change.has_value());
        const QJsonObject data = dataOf(*change);
        EXPECT_EQ(data[QLatin1String("type")], QLatin1String(c.type));
        EXPECT_EQ(data[QLatin1String("schema")], QLatin1String("public"));
        EXPECT_EQ(data[QLatin1String("table")], QLatin1String(c.table));
        const QString id = withIds(QString::fromLatin1(c.id));
        EXPECT_EQ(data[QLatin1String("record")][QLatin1String("id")], id);
        EXPECT_EQ((*change)[QLatin1String("payload")][QLatin1String("ids")],
                  QJsonArray{ids.first()});
        EXPECT_TRUE(data[QLatin1String("errors")].isNull());
        EXPECT_TRUE(data[QLatin1String("columns")].toArray().contains(
            QJsonObject{{QStringLiteral("name"), QStringLiteral("id")},
                        {QStringLiteral("type"), QStringLiteral("text")}}));
        EXPECT_TRUE(QDateTime::fromString(data[QLatin1String("commit_timestamp")].toString(),
                                          Qt::ISODateWithMs)
                        .isValid());
        if (data[QLatin1String("type")] == QLatin1String("UPDATE"))
            EXPECT_EQ(data[QLatin1String("old_record")], keyOf(id));
        else
            EXPECT_FALSE(data.contains(QLatin1String("old_record")));
    }
}

TEST_F(DeliveryTest, ASubscriberOfAnotherSalonReceivesNothing)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString token = tokenOf(":OB");
    const QList<qint64> all = joinOk(*socket, QStringLiteral("realtime:b-all"),
                                     {changes(QStringLiteral("appointments"))}, token);
    // Naming salon A in the filter does not open its rows.
    joinOk(*socket, QStringLiteral("realtime:b-spy"),
           {changes(QStringLiteral("appointments"), withIds(QStringLiteral("pro_id=eq.:OA"))),
            changes(QStringLiteral("messages")), changes(QStringLiteral("pro_notifications")),
            changes(QStringLiteral("professionals"), withIds(QStringLiteral("salon_id=eq.:OA")))},
           token);
    sql("update appointments set notes = 'secret' where id = 'a1'");
    sql("insert into messages (id, appointment_id, sender_id, sender_role, body)"
        " values ('m1', 'a1', ':CL', 'client', 'Bonjour')");
    sql("insert into pro_notifications (id, pro_id, type) values ('n1', ':OA', 'new_review')");
    sql("update professionals set full_name = 'Employee A2' where id = ':EA'");
    sql("delete from appointments where id = 'a2'");
    sql("update appointments set notes = 'mine' where id = 'b1'");

    const std::optional<QJsonObject> change = socket->nextChange(QStringLiteral("realtime:b-all"));
    ASSERT_TRUE(change.has_value());
    EXPECT_FALSE(anyChange(socket->skipped()));
    EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("id")], QLatin1String("b1"));
    EXPECT_EQ((*change)[QLatin1String("payload")][QLatin1String("ids")], QJsonArray{all.first()});
    ASSERT_TRUE(socket->sync());
    EXPECT_FALSE(anyChange(socket->skipped())) << "b1 does not match the spy's filter";
}

TEST_F(DeliveryTest, DeleteEventsCarryTheKeyToThoseWhoCouldReadTheRow)
{
    std::unique_ptr<SocketProbe> ownerA = connectSocket();
    std::unique_ptr<SocketProbe> ownerB = connectSocket();
    joinOk(*ownerA, QStringLiteral("realtime:a"),
           {changes(QStringLiteral("appointments"), withIds(QStringLiteral("pro_id=eq.:OA")),
                    QStringLiteral("DELETE"))},
           tokenOf(":OA"));
    joinOk(*ownerB, QStringLiteral("realtime:b"), {changes(QStringLiteral("appointments"))},
           tokenOf(":OB"));

    sql("delete from appointments where id = 'a2'");
    std::optional<QJsonObject> change = ownerA->nextChange(QStringLiteral("realtime:a"));
    ASSERT_TRUE(change.has_value());
    QJsonObject data = dataOf(*change);
    EXPECT_EQ(data[QLatin1String("type")], QLatin1String("DELETE"));
    EXPECT_EQ(data[QLatin1String("old_record")], keyOf(QStringLiteral("a2")));
    EXPECT_FALSE(data.contains(QLatin1String("record")));

    sql("delete from appointments where id = 'b1'");
    change = ownerB->nextChange(QStringLiteral("realtime:b"));
    ASSERT_TRUE(change.has_value());
    EXPECT_FALSE(anyChange(ownerB->skipped())) << "salon A's delete reached salon B";
    EXPECT_EQ(dataOf(*change)[QLatin1String("old_record")], keyOf(QStringLiteral("b1")));
    ASSERT_TRUE(ownerA->sync());
    EXPECT_FALSE(anyChange(ownerA->skipped())) << "salon B's delete reached salon A";
}

TEST_F(DeliveryTest, LeavingOrDisconnectingStopsDeliveryAndCostsTheOthersNothing)
{
    std::unique_ptr<SocketProbe> staying = connectSocket();
    std::unique_ptr<SocketProbe> leaving = connectSocket();
    std::unique_ptr<SocketProbe> dropped = connectSocket();
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    joinOk(*staying, QStringLiteral("realtime:s"), entries, tokenOf(":OA"));
    joinOk(*leaving, QStringLiteral("realtime:l"), entries, tokenOf(":OA"));
    joinOk(*leaving, QStringLiteral("realtime:l2"), entries, tokenOf(":OA"));
    joinOk(*dropped, QStringLiteral("realtime:d"), entries, tokenOf(":OA"));

    const QString ref = leaving->push(QStringLiteral("realtime:l"), QStringLiteral("phx_leave"));
    const std::optional<QJsonObject> left = leaving->replyTo(ref);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ((*left)[QLatin1String("payload")][QLatin1String("status")], QLatin1String("ok"));
    EXPECT_TRUE(leaving->waitFor([](const QJsonObject &m) {
        return isEvent(m, QStringLiteral("realtime:l"), QStringLiteral("phx_close"));
    }));
    dropped->abort();

    sql("update appointments set notes = 'after' where id = 'a1'");
    EXPECT_TRUE(staying->nextChange(QStringLiteral("realtime:s")).has_value());
    // The leaving socket's other channel still receives; the left one got nothing before it.
    ASSERT_TRUE(leaving->nextChange(QStringLiteral("realtime:l2")).has_value());
    ASSERT_TRUE(leaving->sync());
    EXPECT_FALSE(anyChange(leaving->skipped()));
}

TEST_F(DeliveryTest, TheGatewayIsReadyOnlyOnceItListensForChanges)
{
    // A change written between "ready" and the LISTEN would never be announced.
    const server::DbResult listening = TestDatabase::instance().connection().exec(QStringLiteral(
        "select count(*) from pg_stat_activity where application_name = 'brisqueval-realtime'"
        " and datname = current_database() and query ilike 'listen %'"));
    ASSERT_TRUE(listening.ok()) << listening.error().message.toStdString();
    EXPECT_EQ(listening.scalar(), QStringLiteral("1"));
}

TEST_F(DeliveryTest, ALostChangeListenerErrorsTheChannelsWhichJoinAgainAndReceive)
{
    std::unique_ptr<SocketProbe> socket = connectSocket();
    const QString topic = QStringLiteral("realtime:relisten");
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    joinOk(*socket, topic, entries, tokenOf(":OA"));
    sql("select pg_terminate_backend(pid) from pg_stat_activity"
        " where application_name = 'brisqueval-realtime' and datname = current_database()");
    ASSERT_TRUE(socket->waitFor(
        [&](const QJsonObject &m) { return isEvent(m, topic, QStringLiteral("phx_error")); }));
    joinOk(*socket, topic, entries, tokenOf(":OA"));
    sql("update appointments set notes = 'again' where id = 'a1'");
    const std::optional<QJsonObject> change = socket->nextChange(topic);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(dataOf(*change)[QLatin1String("record")][QLatin1String("notes")],
              QLatin1String("again"));
}

} // namespace
} // namespace brisq::test::realtime

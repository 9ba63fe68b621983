// Readers of a change are checked in groups keyed by the claims the access rules read; each
// still receives exactly what its own policies allow, and nothing once its token has expired
// or its sign-in session has ended.
#include "tests/backend/realtime/RealtimeFixture.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QThread>

namespace brisq::test::realtime {
namespace {


const QString kTopic = QStringLiteral("realtime:rows");
const QString kFenceTopic = QStringLiteral("realtime:fence");

// "table:id" of every postgres_changes message of `topic` among `messages`.
QStringList changesIn(const QList<QJsonObject> &messages, const QString &topic)
{
    QStringList found;
    for (const QJsonObject &message : messages) {
        if (!isEvent(message, topic, QStringLiteral("postgres_changes")))
            continue;
        const QJsonObject data = dataOf(message);
        const QJsonObject row = data.contains(QLatin1String("record"))
                                    ? data[QLatin1String("record")].toObject()
                                    : data[QLatin1String("old_record")].toObject();
        found.append(data[QLatin1String("table")].toString() + QLatin1Char(':') +
                     row[QLatin1String("id")].toString());
    }
    return found;
}

// A second channel on `socket`, as the service role, that receives the fence row.
void joinFence(SocketProbe &socket)
{
    socket.join(kFenceTopic,
                {changes(QStringLiteral("appointments"), QStringLiteral("id=eq.fence"))},
                GatewayProcess::shared().serviceRoleKey());
}

// Every change `socket` received on kTopic before the fence (deliveries keep the order of
// the announcements, so nothing announced earlier comes later). A reader of salon B also gets
// the fence row itself on kTopic, in either order with the fence channel's copy: it is not
// one of the changes looked at.
QStringList changesBeforeFence(SocketProbe &socket)
{
    if (!socket.nextChange(kFenceTopic))
        return {QStringLiteral("(no fence)")};
    QStringList found = changesIn(socket.skipped(), kTopic);
    found.removeAll(QStringLiteral("appointments:fence"));
    return found;
}

class ReaderGroupsTest : public RealtimeFixture {
protected:
    // Writes the fence row: a change announced after every earlier one.
    static void writeFence()
    {
        sql("insert into appointments (id, pro_id, employee_id, client_id, appointment_date,"
            " duration, status) values ('fence', ':OB', ':OB', '', '2030-01-09T09:00:00Z', 30,"
            " 'confirmed')");
    }

    // A new sign-in session of the account.
    static QString sessionOf(const char *tag)
    {
        const server::DbResult made = TestDatabase::instance().connection().exec(
            QStringLiteral("insert into auth.sessions (user_id) values ($1::uuid) returning id"),
            {withIds(QString::fromLatin1(tag))});
        EXPECT_TRUE(made.ok());
        return made.scalar().value_or(QString());
    }

    // Salon A's owner with app_metadata.tier set.
    static QString tierToken(const char *tier)
    {
        return tokenWith(":OA", {{QStringLiteral("app_metadata"),
                                  QJsonObject{{QStringLiteral("tier"), QString::fromLatin1(tier)}}}});
    }
};

TEST_F(ReaderGroupsTest, EachReaderReceivesExactlyTheRowsItsPoliciesAllow)
{
    const QJsonArray everything{changes(QStringLiteral("appointments")),
                                changes(QStringLiteral("pro_notifications"))};
    struct Reader {
        const char *name;
        QString token;
        QStringList expected;
        std::unique_ptr<SocketProbe> socket;
    };
    const QStringList ofOwnerA{"appointments:a1", "pro_notifications:nA", "pro_notifications:nE",
                               "appointments:a1", "appointments:a2"};
    // Two devices of salon A's owner (each its own session), its employee (who sees the salon's
    // appointments but only the notices addressed to them), the client of a1, and salon B's
    // owner.
    Reader readers[] = {
        {"owner A, first device",
         tokenWith(":OA", {{QStringLiteral("session_id"), sessionOf(":OA")}}), ofOwnerA, {}},
        {"owner A, second device",
         tokenWith(":OA", {{QStringLiteral("session_id"), sessionOf(":OA")}}), ofOwnerA, {}},
        {"employee A",
         tokenOf(":EA"),
         {"appointments:a1", "pro_notifications:nE", "appointments:a1", "appointments:a2"},
         {}},
        {"client of a1", tokenOf(":CL"), {"appointments:a1", "appointments:a1"}, {}},
        {"owner B",
         tokenOf(":OB"),
         {"appointments:b1", "pro_notifications:nB", "appointments:b1"},
         {}},
    };
    for (Reader &reader : readers) {
        reader.socket = connectSocket();
        joinOk(*reader.socket, kTopic, everything, reader.token);
        joinFence(*reader.socket);
    }
    for (const char *change :
         {"update appointments set notes = 'one' where id = 'a1'",
          "update appointments set notes = 'one' where id = 'b1'",
          "insert into pro_notifications (id, pro_id, type) values ('nA', ':OA', 'new_review')",
          "insert into pro_notifications (id, pro_id, employee_id, type)"
          " values ('nE', ':OA', ':EA', 'new_appointment')",
          "insert into pro_notifications (id, pro_id, type) values ('nB', ':OB', 'new_review')",
          "update appointments set notes = 'two' where id = 'a1'",
          "update appointments set notes = 'two' where id = 'a2'",
          "update appointments set notes = 'two' where id = 'b1'"})
        sql(change);
    writeFence();
    for (Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(changesBeforeFence(*reader.socket), reader.expected);
    }
}

// Members of one salon, and clients, are checked once for several of them: each still
// receives only what its own policies allow, whoever of its group the row was checked for. A
// notice addressed to one employee, or an appointment naming one client, reaches only them;
// another salon's member, a former employee and a client without rights receive nothing.
TEST_F(ReaderGroupsTest, ReadersCheckedTogetherReceiveOnlyWhatTheirOwnPoliciesAllow)
{
    const char *const secondEmployee = "aaaaaaaa-0000-4000-8000-000000000003";
    const char *const formerEmployee = "aaaaaaaa-0000-4000-8000-000000000004";
    const char *const employeeB = "bbbbbbbb-0000-4000-8000-000000000002";
    const char *const otherClient = "cccccccc-0000-4000-8000-000000000002";
    // Left by an earlier run, and removed again at the end.
    const auto removeAccounts = [] {
        sql("delete from professionals where id in ('aaaaaaaa-0000-4000-8000-000000000003',"
            " 'aaaaaaaa-0000-4000-8000-000000000004', 'bbbbbbbb-0000-4000-8000-000000000002')");
        sql("delete from auth.users where id in ('aaaaaaaa-0000-4000-8000-000000000003',"
            " 'aaaaaaaa-0000-4000-8000-000000000004', 'bbbbbbbb-0000-4000-8000-000000000002',"
            " 'cccccccc-0000-4000-8000-000000000002')");
    };
    removeAccounts();
    sql("insert into auth.users (id, email, raw_user_meta_data) values"
        " ('aaaaaaaa-0000-4000-8000-000000000003', 'rt-e2@test.local', '{\"account_type\": \"staff\"}'),"
        " ('aaaaaaaa-0000-4000-8000-000000000004', 'rt-xa@test.local', '{\"account_type\": \"staff\"}'),"
        " ('bbbbbbbb-0000-4000-8000-000000000002', 'rt-eb@test.local', '{\"account_type\": \"staff\"}'),"
        " ('cccccccc-0000-4000-8000-000000000002', 'rt-c2@test.local',"
        " '{\"account_type\": \"client\", \"full_name\": \"Client Two\"}')");
    sql("insert into professionals (id, salon_id, role, full_name, active, archived) values"
        " ('aaaaaaaa-0000-4000-8000-000000000003', ':OA', 'employee', 'Second A', true, false),"
        " ('aaaaaaaa-0000-4000-8000-000000000004', ':OA', 'employee', 'Former A', false, true),"
        " ('bbbbbbbb-0000-4000-8000-000000000002', ':OB', 'collaborator', 'Member B', true, false)");
    const QJsonArray everything{changes(QStringLiteral("appointments")),
                                changes(QStringLiteral("pro_notifications"))};
    struct Reader {
        const char *name;
        const char *account;
        QStringList expected;
        std::unique_ptr<SocketProbe> socket;
    };
    Reader readers[] = {
        {"client without rights", otherClient, {}, {}},
        {"client of a1", ":CL", {"appointments:a1"}, {}},
        {"former employee A", formerEmployee, {}, {}},
        {"second employee A", secondEmployee,
         {"pro_notifications:n2", "appointments:a1", "appointments:a2"}, {}},
        {"employee A", ":EA", {"pro_notifications:nE", "appointments:a1", "appointments:a2"}, {}},
        {"member of salon B", employeeB, {"pro_notifications:nB", "appointments:b1"}, {}},
    };
    for (Reader &reader : readers) {
        reader.socket = connectSocket();
        joinOk(*reader.socket, kTopic, everything,
               tokenWith(reader.account,
                         {{QStringLiteral("session_id"), sessionOf(reader.account)}}));
        joinFence(*reader.socket);
    }
    for (const char *change :
         {"insert into pro_notifications (id, pro_id, employee_id, type)"
          " values ('nE', ':OA', ':EA', 'new_appointment')",
          "insert into pro_notifications (id, pro_id, employee_id, type)"
          " values ('n2', ':OA', 'aaaaaaaa-0000-4000-8000-000000000003', 'new_appointment')",
          "insert into pro_notifications (id, pro_id, employee_id, type)"
          " values ('nB', ':OB', 'bbbbbbbb-0000-4000-8000-000000000002', 'new_appointment')",
          "update appointments set notes = 'one' where id = 'a1'",
          "update appointments set notes = 'one' where id = 'a2'",
          "update appointments set notes = 'one' where id = 'b1'"})
        sql(change);
    writeFence();
    for (Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(changesBeforeFence(*reader.socket), reader.expected);
    }
    removeAccounts();
}

TEST_F(ReaderGroupsTest, AReaderWhoseSessionEndedReceivesNothingMoreAndIsClosed)
{
    const QString ended = sessionOf(":OA");
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    // Same user and claims the rules read: one group, whose check is not the session's. A
    // token naming no session at all counts as ended too.
    const QString tokens[] = {
        tokenWith(":OA", {{QStringLiteral("session_id"), sessionOf(":OA")}}),
        tokenWith(":OA", {{QStringLiteral("session_id"), ended}}),
        tokenWith(":OA", {{QStringLiteral("session_id"), QStringLiteral("not-a-session")}}),
    };
    std::unique_ptr<SocketProbe> sockets[3];
    for (int i = 0; i < 3; ++i) {
        sockets[i] = connectSocket();
        joinOk(*sockets[i], kTopic, entries, tokens[i]);
        joinFence(*sockets[i]);
    }
    TestDatabase::instance().exec(QStringLiteral("delete from auth.sessions where id = '%1'")
                                      .arg(ended));
    sql("update appointments set notes = 'after sign-out' where id = 'a1'");
    writeFence();

    EXPECT_EQ(changesBeforeFence(*sockets[0]), QStringList{QStringLiteral("appointments:a1")});
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changesBeforeFence(*sockets[i]), QStringList());
        QStringList events;
        for (const QJsonObject &m : sockets[i]->skipped()) {
            if (m[QLatin1String("topic")] == kTopic)
                events.append(m[QLatin1String("event")].toString() + QLatin1Char(' ') +
                              m[QLatin1String("payload")][QLatin1String("message")].toString());
        }
        EXPECT_EQ(events, (QStringList{QStringLiteral("system the access token has been revoked"),
                                       QStringLiteral("phx_close ")}));
    }
}

TEST_F(ReaderGroupsTest, AReaderWhoseTokenExpiredReceivesNothingMore)
{
    std::unique_ptr<SocketProbe> expiring = connectSocket();
    std::unique_ptr<SocketProbe> lasting = connectSocket();
    const QJsonArray entries{changes(QStringLiteral("appointments"), QStringLiteral("id=eq.a1"))};
    joinOk(*expiring, kTopic, entries, tokenOf(":OA", 2));
    joinOk(*lasting, kTopic, entries, tokenOf(":OA"));
    joinFence(*expiring);
    joinFence(*lasting);
    ASSERT_TRUE(expiring->waitFor([](const QJsonObject &m) {
        return isEvent(m, kTopic, QStringLiteral("phx_close"));
    }));
    sql("update appointments set notes = 'after expiry' where id = 'a1'");
    writeFence();
    EXPECT_EQ(changesBeforeFence(*lasting), QStringList{QStringLiteral("appointments:a1")});
    EXPECT_EQ(changesBeforeFence(*expiring), QStringList());
}

// A table whose rule reads a claim besides the user id: readers that differ only in that claim
// are checked apart.
class ClaimRuleTest : public ReaderGroupsTest {
protected:
    void SetUp() override
    {
        ReaderGroupsTest::SetUp();
        sql(kDrop);
        const server::DbResult made = TestDatabase::instance().connection().execScript(QStringLiteral(R"sql(
create table public.rt_tiers (id text primary key, tier text);
alter table public.rt_tiers enable row level security;
grant select on public.rt_tiers to authenticated;
create policy rt_tiers_select on public.rt_tiers for select to authenticated
  using (tier = (select auth.jwt() -> 'app_metadata' ->> 'tier'));
create trigger rt_tiers_90_realtime after insert or update or delete on public.rt_tiers
  for each row execute function private.realtime_capture('id', 'tier');
alter publication supabase_realtime add table public.rt_tiers;
)sql"));
        ASSERT_TRUE(made.ok()) << made.error().message.toStdString();
    }
    void TearDown() override { sql(kDrop); }

    static constexpr const char *kDrop = "drop table if exists public.rt_tiers";
};

// Joins the new table once the gateway's catalogue knows it (it reloads at most once a second).
bool joinTiers(SocketProbe &socket, const QString &token)
{
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const std::optional<QJsonObject> reply =
            socket.join(kTopic, {changes(QStringLiteral("rt_tiers"))}, token);
        if (reply && (*reply)[QLatin1String("payload")][QLatin1String("status")] ==
                         QLatin1String("ok"))
            return true;
        QThread::msleep(200);
    }
    return false;
}

TEST_F(ClaimRuleTest, ReadersDifferingOnlyInAClaimTheRuleReadsAreCheckedApart)
{
    std::unique_ptr<SocketProbe> gold = connectSocket();
    std::unique_ptr<SocketProbe> silver = connectSocket();
    ASSERT_TRUE(joinTiers(*gold, tierToken("gold")));
    ASSERT_TRUE(joinTiers(*silver, tierToken("silver")));
    joinFence(*gold);
    joinFence(*silver);
    sql("insert into rt_tiers values ('g1', 'gold'), ('s1', 'silver'), ('g2', 'gold'),"
        " ('s2', 'silver')");
    writeFence();
    EXPECT_EQ(changesBeforeFence(*gold),
              (QStringList{QStringLiteral("rt_tiers:g1"), QStringLiteral("rt_tiers:g2")}));
    EXPECT_EQ(changesBeforeFence(*silver),
              (QStringList{QStringLiteral("rt_tiers:s1"), QStringLiteral("rt_tiers:s2")}));
}

} // namespace
} // namespace brisq::test::realtime

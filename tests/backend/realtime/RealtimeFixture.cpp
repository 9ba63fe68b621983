/*
 * Prepares each realtime test and gives the tests their helpers. SetUp subscribes a probe socket
 * to appointment changes, runs the seed script with account tags swapped for fixed ids, and waits
 * until the gateway announces the seed's last insert. This keeps the seed's changes from reaching
 * a test's own subscribers. The other helpers sign access tokens for a tag, run tagged SQL, open
 * sockets with the anon key and join topics while checking the reply. The free functions dataOf
 * and reasonOf read parts of a Phoenix message.
 */
#include "tests/backend/realtime/RealtimeFixture.h"

#include "backend/gateway/keys/Jwt.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>

namespace brisq::test::realtime {

namespace {

// Tests change these rows: each starts from them afresh, so the program also passes as one
// process.
const char *const kSeed = R"sql(
delete from public.messages;
delete from public.pro_notifications;
delete from public.appointments;
delete from public.professionals where id in (':OA', ':OB', ':EA', ':CL');
delete from auth.users where id in (':OA', ':OB', ':EA', ':CL');
insert into auth.users (id, email, raw_user_meta_data) values
  (':OA', 'rt-owner-a@test.local', '{"account_type": "pro", "business_name": "Salon A"}'),
  (':OB', 'rt-owner-b@test.local', '{"account_type": "pro", "business_name": "Salon B"}'),
  (':EA', 'rt-employee-a@test.local', '{"account_type": "staff"}'),
  (':CL', 'rt-client@test.local', '{"account_type": "client", "full_name": "Client One"}');
insert into public.professionals (id, salon_id, role, full_name, active, archived) values
  (':EA', ':OA', 'employee', 'Employee A', true, false);
insert into public.appointments
  (id, pro_id, employee_id, client_id, client_name, appointment_date, duration, buffer_time, status)
values
  ('a1', ':OA', ':EA', ':CL', 'Client One', '2030-01-07T09:00:00Z', 30, 0, 'confirmed'),
  ('a2', ':OA', ':OA', '', 'Walk-in', '2030-01-07T10:00:00Z', 30, 0, 'confirmed'),
  ('b1', ':OB', ':OB', '', 'Walk-in B', '2030-01-07T09:00:00Z', 30, 0, 'confirmed');
)sql";

} // namespace

void RealtimeFixture::SetUp()
{
    // An ASSERT in SetUp ends it at once and fails the test, so nothing below runs without a
    // gateway.
    ASSERT_TRUE(GatewayProcess::shared().isRunning());
    // The seed's changes (the last test's rows deleted, new ones) are announced after their
    // commit; one matched only after a test's subscriber joined would reach it. A probe waits
    // for the seed's last change (b1): the gateway matches announcements in their order, so
    // every earlier one is settled by then.
    std::unique_ptr<SocketProbe> probe = connectSocket();
    const QString topic = QStringLiteral("realtime:seed-probe");
    // The probe joins with the service role key instead of an account token, with one unfiltered
    // entry for every change on appointments.
    joinOk(*probe, topic, {changes(QStringLiteral("appointments"))},
           GatewayProcess::shared().serviceRoleKey());
    // The probe has joined before the script runs, so the b1 insert cannot be announced before
    // anyone listens; otherwise the wait below could only time out.
    const server::DbResult result =
        TestDatabase::instance().connection().execScript(withIds(QString::fromUtf8(kSeed)));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    // waitFor drops everything before the b1 insert (the deletes and the a1/a2 inserts) and gives
    // up after its 10 s limit.
    ASSERT_TRUE(probe->waitFor([&topic](const QJsonObject &message) {
        return isEvent(message, topic, QStringLiteral("postgres_changes")) &&
               dataOf(message)[QLatin1String("type")] == QLatin1String("INSERT") &&
               dataOf(message)[QLatin1String("record")][QLatin1String("id")] ==
                   QLatin1String("b1");
    })) << "the seed's changes were not announced";
}

// Plain text replacement of each tag, e.g. "':OA'" becomes the quoted salon A owner id; text
// without tags comes back unchanged, and the seed's empty client_id stays empty.
QString RealtimeFixture::withIds(QString text)
{
    text.replace(QLatin1String(":OA"), QLatin1String("aaaaaaaa-0000-4000-8000-000000000001"));
    text.replace(QLatin1String(":EA"), QLatin1String("aaaaaaaa-0000-4000-8000-000000000002"));
    text.replace(QLatin1String(":OB"), QLatin1String("bbbbbbbb-0000-4000-8000-000000000001"));
    text.replace(QLatin1String(":CL"), QLatin1String("cccccccc-0000-4000-8000-000000000001"));
    return text;
}

QString RealtimeFixture::tokenOf(const char *tag, qint64 lifetimeSeconds)
{
    // Only the default claims: sub, role, aud, iat and exp.
    return tokenWith(tag, {}, lifetimeSeconds);
}

QString RealtimeFixture::tokenWith(const char *tag, const QJsonObject &claims,
                                   qint64 lifetimeSeconds)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // iat is set a minute before now and exp is now plus the lifetime, so a lifetime of -60 gives
    // a token whose exp equals its iat and is already past.
    QJsonObject all{{QStringLiteral("sub"), withIds(QString::fromLatin1(tag))},
                    {QStringLiteral("role"), QStringLiteral("authenticated")},
                    {QStringLiteral("aud"), QStringLiteral("authenticated")},
                    {QStringLiteral("iat"), now - 60},
                    {QStringLiteral("exp"), now + lifetimeSeconds}};
    // QJsonObject::insert replaces an existing key, so extra claims can override the defaults;
    // passing "role" replaces "authenticated".
    for (auto it = claims.begin(); it != claims.end(); ++it)
        all.insert(it.key(), it.value());
    // Signed with the gateway process's own JWT secret, so the gateway can verify it.
    return QString::fromLatin1(server::jwt::sign(all, GatewayProcess::shared().jwtSecret()));
}

QString RealtimeFixture::anonKey()
{
    return GatewayProcess::shared().anonKey();
}

void RealtimeFixture::sql(const char *statement)
{
    TestDatabase::instance().exec(withIds(QString::fromUtf8(statement)));
}

std::unique_ptr<SocketProbe> RealtimeFixture::connectSocket(const char *version)
{
    // The query carries the anon key and the protocol version; SocketProbe's constructor switches
    // to array framing when it sees vsn=2.0.0.
    auto socket = std::make_unique<SocketProbe>(
        GatewayProcess::shared().url(),
        QStringLiteral("apikey=%1&vsn=%2").arg(anonKey(), QLatin1String(version)));
    // EXPECT rather than ASSERT, so the socket is returned even when opening failed, and the
    // test's later waits fail in turn.
    EXPECT_TRUE(socket->open());
    return socket;
}

QList<qint64> RealtimeFixture::joinOk(SocketProbe &socket, const QString &topic,
                                      const QJsonArray &entries, const QString &token)
{
    const std::optional<QJsonObject> reply = socket.join(topic, entries, token);
    EXPECT_TRUE(reply.has_value()) << topic.toStdString();
    // With no reply within the wait there are no ids to read, so an empty list is returned after
    // the failure is recorded.
    if (!reply)
        return {};
    EXPECT_EQ((*reply)[QLatin1String("payload")][QLatin1String("status")], QLatin1String("ok"))
        << topic.toStdString() << ": " << reasonOf(*reply).toStdString();
    // The ids are parsed even when the status was not ok; such a reply usually yields an empty
    // list.
    return subscriptionIds(*reply);
}

QJsonObject dataOf(const QJsonObject &message)
{
    // Gives an empty object when the message has no payload or data.
    return message[QLatin1String("payload")][QLatin1String("data")].toObject();
}

QString reasonOf(const QJsonObject &reply)
{
    // Gives an empty string when the reply carries no reason.
    return reply[QLatin1String("payload")][QLatin1String("response")][QLatin1String("reason")]
        .toString();
}

} // namespace brisq::test::realtime

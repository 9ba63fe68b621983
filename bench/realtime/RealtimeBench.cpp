// Time from sending an update of an appointment (so its commit is on the clock) to its
// postgres_changes message on every subscribed socket, for 1, 50 and 200 subscribers of one
// salon: all with the owner's one token; each with a token of its own sign-in session of the
// owner (every device has one); each signed in as a different member of the salon, on a sign-in
// session of their own (whose existence every delivery checks); the same among up to 10,000
// subscriptions that the change does not reach (their cost should not show). The floor: the
// same update through libpq until as many warmed LISTENing libpq connections as receivers have
// each read its announcement; each delivery is printed as a ratio to the floor of its count.
#include "backend/db/DbConnection.h"
#include "backend/gateway/keys/Jwt.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ListenNotifyFloor.h"
#include "bench/support/SpinUntil.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <benchmark/benchmark.h>


#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace brisq::server;
using namespace brisq::bench;

namespace {

constexpr int kMostSubscribers = 200;

struct Bench {
    BenchBackend backend;
    QByteArray jwtSecret;
    QString ownerId;
    QString appointmentId;
    QStringList ownerSessions; // kMostSubscribers sign-in sessions of the owner
    QStringList memberIds;     // kMostSubscribers employees of the owner's salon
    QStringList memberSessions; // a sign-in session of each member
    DbConnection db;
};
Bench *bench = nullptr;

QString idOf(const char *prefix, int n)
{
    return QStringLiteral("%1-0000-4000-8000-%2").arg(QLatin1String(prefix)).arg(n, 12, 10,
                                                                                    QLatin1Char('0'));
}

void seed(const QString &sql, const QVariantList &params = {})
{
    const DbResult done = bench->db.exec(sql, params);
    if (!done.ok())
        throw std::runtime_error(done.error().message.toStdString());
}

// The floor's listeners, the gateway's sessions (its REST and realtime workers, its listener)
// and this program's own.
constexpr int kDatabaseSessions = kMostSubscribers + 200;

void setUp()
{
    bench->backend.start();
    bench->backend.allowConnections(kDatabaseSessions);
    bench->jwtSecret = bench->backend.jwtSecret();
    bench->backend.openDatabase(bench->db);
    bench->ownerId = idOf("aaaaaaaa", 1);
    seed(QStringLiteral("insert into auth.users (id, email, raw_user_meta_data) values ($1::uuid,"
                        " 'bench-owner@salon.ci', '{\"account_type\": \"pro\"}')"),
         {bench->ownerId});
    for (int i = 1; i <= kMostSubscribers; ++i) {
        bench->memberIds.append(idOf("bbbbbbbb", i));
        bench->ownerSessions.append(idOf("cccccccc", i));
        bench->memberSessions.append(idOf("dddddddd", i));
    }
    const QString members = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(bench->memberIds)).toJson(QJsonDocument::Compact));
    seed(QStringLiteral("insert into auth.users (id, email, raw_user_meta_data)"
                        " select m::uuid, 'member-' || m || '@salon.ci', '{\"account_type\": \"staff\"}'"
                        " from jsonb_array_elements_text($1::jsonb) m"),
         {members});
    seed(QStringLiteral("insert into public.professionals (id, salon_id, role, full_name, active,"
                        " archived) select m, $2, 'employee', 'Member', true, false"
                        " from jsonb_array_elements_text($1::jsonb) m"),
         {members, bench->ownerId});
    seed(QStringLiteral("insert into auth.sessions (id, user_id) select s::uuid, $2::uuid"
                        " from jsonb_array_elements_text($1::jsonb) s"),
         {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(bench->ownerSessions))
                                .toJson(QJsonDocument::Compact)),
          bench->ownerId});
    seed(QStringLiteral("insert into auth.sessions (id, user_id) select s.id::uuid, m.id::uuid"
                        " from jsonb_array_elements_text($1::jsonb) with ordinality s(id, n)"
                        " join jsonb_array_elements_text($2::jsonb) with ordinality m(id, n)"
                        " using (n)"),
         {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(bench->memberSessions))
                                .toJson(QJsonDocument::Compact)),
          members});
    const DbResult appointment = bench->db.exec(
        QStringLiteral("insert into public.appointments (pro_id, employee_id, client_id,"
                       " appointment_date, duration, status) values ($1, $1, '',"
                       " '2030-01-07T09:00:00Z', 30, 'confirmed') returning id"),
        {bench->ownerId});
    if (!appointment.ok())
        throw std::runtime_error(appointment.error().message.toStdString());
    bench->appointmentId = appointment.scalar().value_or(QString());
}

// Whose token each subscriber joins with.
enum class Tokens {
    Shared,      // the owner's one token
    OwnSessions, // the owner's, each of its own sign-in session
    OwnMembers,  // each of a different member of the salon, on their own sign-in session
};

QString tokenFor(const QString &userId, const QString &session)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QJsonObject claims{{QStringLiteral("sub"), userId},
                       {QStringLiteral("role"), QStringLiteral("authenticated")},
                       {QStringLiteral("iat"), now},
                       {QStringLiteral("exp"), now + 3600}};
    if (!session.isEmpty())
        claims.insert(QStringLiteral("session_id"), session);
    return QString::fromLatin1(jwt::sign(claims, bench->jwtSecret));
}

QString ownerToken()
{
    return tokenFor(bench->ownerId, {});
}

QString subscriberToken(Tokens tokens, int i)
{
    switch (tokens) {
    case Tokens::Shared:
        return ownerToken();
    case Tokens::OwnSessions:
        return tokenFor(bench->ownerId, bench->ownerSessions.value(i));
    case Tokens::OwnMembers:
        return tokenFor(bench->memberIds.value(i), bench->memberSessions.value(i));
    }
    return {};
}

QUrl socketUrl()
{
    QUrl url = bench->backend.url();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/realtime/v1/websocket"));
    url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(bench->backend.anonKey()));
    return url;
}

// The benchmarks' change: the appointment's notes, new each time.
DbStatement updateOfTheAppointment()
{
    static int round = 0;
    return {QStringLiteral("update public.appointments set notes = $1 where id = $2"),
            {QString::number(++round), bench->appointmentId}};
}

// `count` joined sockets, each joining with the token `tokens` gives it.
class Subscribers {
public:
    Subscribers(int count, Tokens tokens)
    {
        const QUrl url = socketUrl();
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QWebSocket>();
            // The socket is the slot's context: it is held, and goes, with this.
            QObject::connect(
                socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                [this](const QString &text) {
                    if (text.contains(QLatin1String("\"postgres_changes\",\"payload\"")))
                        ++m_changes;
                    else if (text.contains(QLatin1String("phx_reply")))
                        ++m_replies;
                });
            socket->open(url);
            m_sockets.push_back(std::move(socket));
        }
        ok = waitUntil([this] {
            return std::all_of(m_sockets.begin(), m_sockets.end(), [](const auto &s) {
                return s->state() == QAbstractSocket::ConnectedState;
            });
        });
        for (int i = 0; ok && i < count; ++i) {
            const QJsonObject join{
                {QStringLiteral("topic"), QStringLiteral("realtime:bench")},
                {QStringLiteral("event"), QStringLiteral("phx_join")},
                {QStringLiteral("ref"), QStringLiteral("1")},
                {QStringLiteral("payload"),
                 QJsonObject{
                     {QStringLiteral("access_token"), subscriberToken(tokens, i)},
                     {QStringLiteral("config"),
                      QJsonObject{{QStringLiteral("postgres_changes"),
                                   QJsonArray{QJsonObject{
                                       {QStringLiteral("event"), QStringLiteral("*")},
                                       {QStringLiteral("schema"), QStringLiteral("public")},
                                       {QStringLiteral("table"), QStringLiteral("appointments")},
                                       {QStringLiteral("filter"),
                                        QStringLiteral("pro_id=eq.") + bench->ownerId}}}}}}}}};
            m_sockets[size_t(i)]->sendTextMessage(
                QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
        }
        ok = ok && waitUntil([this, count] { return m_replies >= count; });
    }

    bool ok = false;
    int changes() const { return m_changes; }

private:
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
    int m_changes = 0;
    int m_replies = 0;
};

// `count` subscriptions of the appointments table whose filters no row matches, a thousand
// (the gateway's limit) per connection in joins of a hundred.
class Crowd {
public:
    explicit Crowd(int count)
    {
        constexpr int kPerJoin = 100;
        constexpr int kPerSocket = 1000;
        const QString token = ownerToken();
        int joins = 0;
        for (int first = 0; first < count; first += kPerSocket) {
            auto socket = std::make_unique<QWebSocket>();
            QObject::connect(socket.get(), &QWebSocket::textMessageReceived, socket.get(),
                             [this](const QString &text) {
                                 if (text.contains(QLatin1String("phx_reply")))
                                     ++m_replies;
                             });
            socket->open(socketUrl());
            if (!waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }))
                return;
            for (int start = first; start < qMin(count, first + kPerSocket); start += kPerJoin) {
                QJsonArray entries;
                for (int i = start; i < qMin(count, start + kPerJoin); ++i)
                    entries.append(QJsonObject{
                        {QStringLiteral("event"), QStringLiteral("*")},
                        {QStringLiteral("schema"), QStringLiteral("public")},
                        {QStringLiteral("table"), QStringLiteral("appointments")},
                        {QStringLiteral("filter"), QStringLiteral("id=eq.none-%1").arg(i)}});
                const QJsonObject join{
                    {QStringLiteral("topic"), QStringLiteral("realtime:crowd-%1").arg(start)},
                    {QStringLiteral("event"), QStringLiteral("phx_join")},
                    {QStringLiteral("ref"), QString::number(start)},
                    {QStringLiteral("payload"),
                     QJsonObject{{QStringLiteral("access_token"), token},
                                 {QStringLiteral("config"),
                                  QJsonObject{{QStringLiteral("postgres_changes"), entries}}}}}};
                socket->sendTextMessage(
                    QString::fromUtf8(QJsonDocument(join).toJson(QJsonDocument::Compact)));
                ++joins;
            }
            m_sockets.push_back(std::move(socket));
        }
        ok = waitUntil([this, joins] { return m_replies >= joins; });
    }

    bool ok = false;

private:
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
    int m_replies = 0;
};

void deliver(benchmark::State &state, Tokens tokens, int others = 0)
{
    const int count = int(state.range(0));
    Crowd crowd(others);
    if (!crowd.ok) {
        state.SkipWithError("the other subscriptions could not join");
        return;
    }
    Subscribers subscribers(count, tokens);
    if (!subscribers.ok) {
        state.SkipWithError("the subscribers could not join");
        return;
    }
    // One change delivered to everyone, timed or not.
    const auto deliverOne = [&]() -> std::optional<qint64> {
        const int expected = subscribers.changes() + count;
        const DbStatement update = updateOfTheAppointment();
        QElapsedTimer clock;
        clock.start();
        const DbResult updated = bench->db.exec(update.sql, update.params);
        if (!updated.ok() ||
            !waitUntil([&subscribers, expected] { return subscribers.changes() >= expected; }))
            return std::nullopt;
        return clock.nsecsElapsed();
    };
    // Warm-up, untimed: the database sessions' first checks under each reader's claims fill
    // their caches.
    for (int i = 0; i < 5; ++i) {
        if (!deliverOne()) {
            state.SkipWithError("a change was not delivered");
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<qint64> nanos = deliverOne();
        if (!nanos) {
            state.SkipWithError("a change was not delivered");
            return;
        }
        state.SetIterationTime(double(*nanos) / 1e9);
    }
}

void DeliverySharedToken(benchmark::State &state)
{
    deliver(state, Tokens::Shared);
}

void DeliveryOwnSessionTokens(benchmark::State &state)
{
    deliver(state, Tokens::OwnSessions);
}

void DeliveryOwnMemberTokens(benchmark::State &state)
{
    deliver(state, Tokens::OwnMembers);
}

// Receivers (first argument) among this many subscriptions in all (second).
void DeliveryAmongSubscriptions(benchmark::State &state)
{
    deliver(state, Tokens::Shared, int(state.range(1) - state.range(0)));
}

// The floor: the same update through libpq until as many connections as receivers, LISTENing
// on the capture triggers' channel, have each read its announcement.
void ListenNotifyFloor(benchmark::State &state)
{
    changeToListenersFloor(state, bench->backend, int(state.range(0)),
                           QStringLiteral("brisq_realtime"), updateOfTheAppointment);
}

} // namespace

BENCHMARK(DeliverySharedToken)->Arg(1)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryOwnSessionTokens)
    ->Arg(1)
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryOwnMemberTokens)
    ->Arg(1)
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryAmongSubscriptions)
    ->Args({1, 10000})
    ->Args({200, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListenNotifyFloor)->Arg(1)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The receivers stand for separate devices, each with its own socket; sharing one event
    // loop they must not be the figure. GLib's loop (Qt's default) walks every socket on every
    // turn, so 200 receivers spent more time there than the gateway took to send; Qt's own
    // loop does not.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    return runBenchmarks(
        argc, argv, bench, setUp,
        {{"shared token, 1 / floor", "DeliverySharedToken/1/manual_time",
          "ListenNotifyFloor/1/manual_time"},
         {"shared token, 50 / floor", "DeliverySharedToken/50/manual_time",
          "ListenNotifyFloor/50/manual_time"},
         {"shared token, 200 / floor", "DeliverySharedToken/200/manual_time",
          "ListenNotifyFloor/200/manual_time"},
         {"own session tokens, 1 / floor", "DeliveryOwnSessionTokens/1/manual_time",
          "ListenNotifyFloor/1/manual_time"},
         {"own session tokens, 50 / floor", "DeliveryOwnSessionTokens/50/manual_time",
          "ListenNotifyFloor/50/manual_time"},
         {"own session tokens, 200 / floor", "DeliveryOwnSessionTokens/200/manual_time",
          "ListenNotifyFloor/200/manual_time"},
         {"own member tokens, 1 / floor", "DeliveryOwnMemberTokens/1/manual_time",
          "ListenNotifyFloor/1/manual_time"},
         {"own member tokens, 50 / floor", "DeliveryOwnMemberTokens/50/manual_time",
          "ListenNotifyFloor/50/manual_time"},
         {"own member tokens, 200 / floor", "DeliveryOwnMemberTokens/200/manual_time",
          "ListenNotifyFloor/200/manual_time"},
         {"200 among 10,000 / 200 alone (shared token)",
          "DeliveryAmongSubscriptions/200/10000/manual_time", "DeliverySharedToken/200/manual_time"},
         {"1 among 10,000 / 1 alone (shared token)", "DeliveryAmongSubscriptions/1/10000/manual_time",
          "DeliverySharedToken/1/manual_time"},
         {"200 among 10,000 / floor", "DeliveryAmongSubscriptions/200/10000/manual_time",
          "ListenNotifyFloor/200/manual_time"},
         {"1 among 10,000 / floor", "DeliveryAmongSubscriptions/1/10000/manual_time",
          "ListenNotifyFloor/1/manual_time"}});
}

// Time from a committed update of an appointment to its postgres_changes message on every
// subscribed socket, for 1 and 200 subscribers of one salon: all reading with the owner's one
// token (one shared re-read), and each with a token of its own (one re-read each); the same
// among up to 10,000 subscriptions that the change does not reach (their cost should not
// show); and, as the floor, a bare LISTEN/NOTIFY round trip through libpq.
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
#include <stdexcept>
#include <vector>

using namespace brisq::server;
using namespace brisq::bench;

namespace {

struct Bench {
    BenchBackend backend;
    QByteArray jwtSecret;
    QString ownerId;
    QString appointmentId;
    DbConnection db;
};
Bench *bench = nullptr;

void setUp()
{
    bench->backend.start();
    bench->jwtSecret = bench->backend.jwtSecret();
    bench->backend.openDatabase(bench->db);
    bench->ownerId = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    const DbResult seeded = bench->db.exec(
        QStringLiteral("with owner as (insert into auth.users (id, email, raw_user_meta_data)"
                       " values ($1::uuid, 'bench-owner@salon.ci', '{\"account_type\": \"pro\"}')"
                       " returning id)"
                       " insert into public.appointments (pro_id, employee_id, client_id,"
                       " appointment_date, duration, status) select id::text, id::text, '',"
                       " '2030-01-07T09:00:00Z', 30, 'confirmed' from owner returning id"),
        {bench->ownerId});
    if (!seeded.ok())
        throw std::runtime_error(seeded.error().message.toStdString());
    bench->appointmentId = seeded.scalar().value_or(QString());
}

QString ownerToken(int session)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return QString::fromLatin1(jwt::sign({{QStringLiteral("sub"), bench->ownerId},
                                          {QStringLiteral("role"), QStringLiteral("authenticated")},
                                          {QStringLiteral("session_id"), session},
                                          {QStringLiteral("iat"), now},
                                          {QStringLiteral("exp"), now + 3600}},
                                         bench->jwtSecret));
}

QUrl socketUrl()
{
    QUrl url = bench->backend.url();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/realtime/v1/websocket"));
    url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(bench->backend.anonKey()));
    return url;
}

// `count` joined sockets; `ownTokens`: each reads with its own session's token.
class Subscribers {
public:
    Subscribers(int count, bool ownTokens)
    {
        const QUrl url = socketUrl();
        const QString shared = ownerToken(0);
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QWebSocket>();
            QObject::connect(
                socket.get(), &QWebSocket::textMessageReceived, [this](const QString &text) {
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
                     {QStringLiteral("access_token"), ownTokens ? ownerToken(i + 1) : shared},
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
        const QString token = ownerToken(0);
        int joins = 0;
        for (int first = 0; first < count; first += kPerSocket) {
            auto socket = std::make_unique<QWebSocket>();
            QObject::connect(socket.get(), &QWebSocket::textMessageReceived,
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

void deliver(benchmark::State &state, bool ownTokens, int others = 0)
{
    const int count = int(state.range(0));
    Crowd crowd(others);
    if (!crowd.ok) {
        state.SkipWithError("the other subscriptions could not join");
        return;
    }
    Subscribers subscribers(count, ownTokens);
    if (!subscribers.ok) {
        state.SkipWithError("the subscribers could not join");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const int expected = subscribers.changes() + count;
        const DbResult updated = bench->db.exec(
            QStringLiteral("update public.appointments set notes = $1 where id = $2"),
            {QString::number(++round), bench->appointmentId});
        QElapsedTimer clock;
        clock.start();
        if (!updated.ok() ||
            !waitUntil([&subscribers, expected] { return subscribers.changes() >= expected; })) {
            state.SkipWithError("a change was not delivered");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void DeliverySharedClaims(benchmark::State &state)
{
    deliver(state, false);
}

void DeliveryOwnClaims(benchmark::State &state)
{
    deliver(state, true);
}

// Receivers (first argument) among this many subscriptions in all (second).
void DeliveryAmongSubscriptions(benchmark::State &state)
{
    deliver(state, false, int(state.range(1) - state.range(0)));
}

// The floor: a notification committed on one libpq connection until another that LISTENs
// has read it.
void ListenNotifyRoundTrip(benchmark::State &state)
{
    listenNotifyFloor(state, bench->backend, 1);
}

} // namespace

BENCHMARK(DeliverySharedClaims)->Arg(1)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryOwnClaims)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryAmongSubscriptions)
    ->Args({1, 1})
    ->Args({1, 200})
    ->Args({1, 10000})
    ->Args({200, 200})
    ->Args({200, 10000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ListenNotifyRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv, bench, setUp,
        {{"delivery to 1 / LISTEN-NOTIFY round trip", "DeliverySharedClaims/1/manual_time",
          "ListenNotifyRoundTrip/manual_time"},
         {"delivery to 200 among 10,000 / LISTEN-NOTIFY round trip",
          "DeliveryAmongSubscriptions/200/10000/manual_time", "ListenNotifyRoundTrip/manual_time"},
         {"delivery to 1 among 10,000 / to 1 alone", "DeliveryAmongSubscriptions/1/10000/manual_time",
          "DeliveryAmongSubscriptions/1/1/manual_time"}});
}

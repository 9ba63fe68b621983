// Time from a committed update of an appointment to its postgres_changes message on every
// subscribed socket, for 1 and 200 subscribers of one salon: all reading with the owner's one
// token (one shared re-read), and each with a token of its own (one re-read each).
#include "backend/db/DbConnection.h"
#include "backend/gateway/keys/Jwt.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"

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

using namespace brisq::backend;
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

// Spins the event loop until `done` holds or 10 s pass.
bool waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// `count` joined sockets; `ownTokens`: each reads with its own session's token.
class Subscribers {
public:
    Subscribers(int count, bool ownTokens)
    {
        QUrl url = bench->backend.url();
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(bench->backend.anonKey()));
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

void deliver(benchmark::State &state, bool ownTokens)
{
    const int count = int(state.range(0));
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

} // namespace

BENCHMARK(DeliverySharedClaims)->Arg(1)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DeliveryOwnClaims)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, bench, setUp);
}

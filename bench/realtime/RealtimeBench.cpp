// Time from a committed update of an appointment to its postgres_changes message on every
// subscribed socket, for 1 and 200 subscribers of one salon: all reading with the owner's one
// token (one shared re-read), and each with a token of its own (one re-read each).
#include "backend/db/DbConnection.h"
#include "backend/gateway/keys/Jwt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace brisq::backend;

namespace {

struct Backend {
    QTemporaryDir dir;
    QProcess process;
    QUrl url;
    QString anonKey;
    QByteArray jwtSecret;
    QString ownerId;
    QString appointmentId;
    DbConnection db;
};
Backend *backend = nullptr;

QString setUp()
{
    if (!backend->dir.isValid())
        return QStringLiteral("no temporary folder");
    backend->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    backend->process.start(QStringLiteral(BRISQ_GATEWAY_PROGRAM),
                           {QStringLiteral("--data"), backend->dir.path()});
    if (!backend->process.waitForStarted(10000))
        return QStringLiteral("cannot start the gateway");
    while (!backend->process.canReadLine()) {
        if (!backend->process.waitForReadyRead(120000))
            return QStringLiteral("the gateway did not get ready");
    }
    const QJsonObject ready = QJsonDocument::fromJson(backend->process.readLine()).object();
    backend->url = QUrl(ready.value(QLatin1String("url")).toString());
    backend->anonKey = ready.value(QLatin1String("anon_key")).toString();
    QFile keys(backend->dir.path() + QStringLiteral("/keys.json"));
    if (!keys.open(QIODevice::ReadOnly))
        return QStringLiteral("no key file");
    backend->jwtSecret = QJsonDocument::fromJson(keys.readAll())
                             .object()
                             .value(QLatin1String("jwt_secret"))
                             .toString()
                             .toUtf8();

    DbConnectParams params;
    params.host = backend->dir.path() + QStringLiteral("/socket");
    params.dbname = QStringLiteral("brisqueval");
    params.user = QStringLiteral("postgres");
    if (DbError error = backend->db.open(params); error)
        return error.message;
    backend->ownerId = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    const DbResult seeded = backend->db.exec(
        QStringLiteral("with owner as (insert into auth.users (id, email, raw_user_meta_data)"
                       " values ($1::uuid, 'bench-owner@salon.ci', '{\"account_type\": \"pro\"}')"
                       " returning id)"
                       " insert into public.appointments (pro_id, employee_id, client_id,"
                       " appointment_date, duration, status) select id::text, id::text, '',"
                       " '2030-01-07T09:00:00Z', 30, 'confirmed' from owner returning id"),
        {backend->ownerId});
    if (!seeded.ok())
        return seeded.error().message;
    backend->appointmentId = seeded.scalar().value_or(QString());
    return {};
}

void tearDown()
{
    backend->db.close();
    ::kill(pid_t(backend->process.processId()), SIGTERM);
    backend->process.waitForFinished(60000);
}

QString ownerToken(int session)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return QString::fromLatin1(jwt::sign({{QStringLiteral("sub"), backend->ownerId},
                                          {QStringLiteral("role"), QStringLiteral("authenticated")},
                                          {QStringLiteral("session_id"), session},
                                          {QStringLiteral("iat"), now},
                                          {QStringLiteral("exp"), now + 3600}},
                                         backend->jwtSecret));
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
        QUrl url = backend->url;
        url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/realtime/v1/websocket"));
        url.setQuery(QStringLiteral("apikey=%1&vsn=1.0.0").arg(backend->anonKey));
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
                                        QStringLiteral("pro_id=eq.") + backend->ownerId}}}}}}}}};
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
        const DbResult updated = backend->db.exec(
            QStringLiteral("update public.appointments set notes = $1 where id = $2"),
            {QString::number(++round), backend->appointmentId});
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Backend state;
    backend = &state;
    if (const QString error = setUp(); !error.isEmpty()) {
        std::fprintf(stderr, "bench_realtime: %s\n", qPrintable(error));
        tearDown();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    benchmark::Shutdown();
    return 0;
}

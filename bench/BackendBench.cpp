// The cost of the gateway: a filtered select of 50 appointments and a one-row update, sent
// through brisqueval-backend over HTTP and, with the same role, claims and SQL, straight
// through libpq. Starts a throw-away backend in a temporary folder; prints the ratios.
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

using namespace brisq::backend;
using namespace brisq::server;
using namespace brisq::bench;

namespace {

const QString kFrom = QStringLiteral("2030-01-01T00:00:00Z");
const QString kTo = QStringLiteral("2030-02-01T00:00:00Z");
const QString kSelectSql =
    QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from public.appointments"
                   " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                   " order by appointment_date asc limit 50) t");
const QString kUpdateSql =
    QStringLiteral("update public.appointments set private_note = $1 where id = $2");

struct Bench {
    BenchBackend backend;
    BenchUser user;
    QString appointmentId;
    QNetworkAccessManager network;
    DbConnection db;
};
Bench *bench = nullptr;

// One request as the signed-up user, answered before it returns.
QByteArray call(const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    QNetworkRequest request(QUrl(bench->backend.url().toString() + path));
    request.setRawHeader("apikey", bench->backend.anonKey().toUtf8());
    request.setRawHeader("Authorization", "Bearer " + bench->user.accessToken);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = body.isEmpty() ? bench->network.sendCustomRequest(request, method)
                                          : bench->network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status >= 300)
        std::fprintf(stderr, "%s %s -> %d %s\n", method.constData(), qPrintable(path), status,
                     answer.constData());
    return answer;
}

void setUp()
{
    bench->backend.start();
    {
        const auto client = benchClient(bench->backend);
        bench->user = signUp(*client, QStringLiteral("bench@salon.ci"),
                             {{QStringLiteral("account_type"), QStringLiteral("pro")},
                              {QStringLiteral("role"), QStringLiteral("owner")}});
    }
    bench->backend.openDatabase(bench->db);
    // 200 appointments over two months: the select's window holds about 100, keeps 50.
    const DbResult seeded = bench->db.exec(
        QStringLiteral("insert into public.appointments (pro_id, employee_id, client_id,"
                       " client_name, service_name, appointment_date, duration, status, price)"
                       " select $1, $1, '', 'Client ' || i, 'Coupe', timestamptz '2030-01-01'"
                       " + i * interval '7 hours', 60, 'confirmed', 5000"
                       " from generate_series(1, 200) i returning id"),
        {bench->user.id});
    if (!seeded.ok())
        throw std::runtime_error(seeded.error().message.toStdString());
    bench->appointmentId = seeded.scalar().value_or(QString());
}

void SelectThroughGateway(benchmark::State &state)
{
    const QString path = QStringLiteral("/rest/v1/appointments?select=*&pro_id=eq.%1"
                                        "&appointment_date=gte.%2&appointment_date=lt.%3"
                                        "&order=appointment_date.asc&limit=50")
                             .arg(bench->user.id, kFrom, kTo);
    for (auto _ : state)
        benchmark::DoNotOptimize(call("GET", path));
}

void SelectThroughLibpq(benchmark::State &state)
{
    for (auto _ : state) {
        const Expected<void, DbError> ran = runAsRequest(
            bench->db, QStringLiteral("authenticated"), bench->user.claims, [](DbConnection &db) {
                benchmark::DoNotOptimize(
                    db.exec(kSelectSql, {bench->user.id, kFrom, kTo}).scalar());
                return true;
            });
        benchmark::DoNotOptimize(ran);
    }
}

void UpdateThroughGateway(benchmark::State &state)
{
    const QString path = QStringLiteral("/rest/v1/appointments?id=eq.%1").arg(bench->appointmentId);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            call("PATCH", path,
                 QByteArray(R"({"private_note":"note )") + QByteArray::number(++i) + "\"}"));
}

void UpdateThroughLibpq(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const Expected<void, DbError> ran = runAsRequest(
            bench->db, QStringLiteral("authenticated"), bench->user.claims, [&](DbConnection &db) {
                db.exec(kUpdateSql, {QStringLiteral("note %1").arg(++i), bench->appointmentId});
                return true;
            });
        benchmark::DoNotOptimize(ran);
    }
}

} // namespace

BENCHMARK(SelectThroughGateway)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectThroughLibpq)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateThroughGateway)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateThroughLibpq)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv, bench, setUp,
        {{"Select, gateway / libpq", "SelectThroughGateway", "SelectThroughLibpq"},
         {"Update, gateway / libpq", "UpdateThroughGateway", "UpdateThroughLibpq"}});
}

// The cost of the gateway: a filtered select of 50 appointments and a one-row update, sent
// through brisqueval-backend over HTTP and, with the same role, claims and SQL, straight
// through libpq. Starts a throw-away backend in a temporary folder; prints the ratios.
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <map>

using namespace brisq::backend;

namespace {

const QString kFrom = QStringLiteral("2030-01-01T00:00:00Z");
const QString kTo = QStringLiteral("2030-02-01T00:00:00Z");
const QString kSelectSql =
    QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from public.appointments"
                   " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                   " order by appointment_date asc limit 50) t");
const QString kUpdateSql =
    QStringLiteral("update public.appointments set private_note = $1 where id = $2");

struct Backend {
    QTemporaryDir dir;
    QProcess process;
    QString url;
    QString anonKey;
    QByteArray accessToken;
    QByteArray claims;
    QString userId;
    QString appointmentId;
    QNetworkAccessManager network;
    DbConnection db;
};
Backend *backend = nullptr;

QByteArray call(const QByteArray &method, const QString &path, const QByteArray &body = {})
{
    QNetworkRequest request(QUrl(backend->url + path));
    request.setRawHeader("apikey", backend->anonKey.toUtf8());
    if (!backend->accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + backend->accessToken);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = body.isEmpty()
                               ? backend->network.sendCustomRequest(request, method)
                               : backend->network.sendCustomRequest(request, method, body);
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
    backend->url = ready.value(QLatin1String("url")).toString();
    backend->anonKey = ready.value(QLatin1String("anon_key")).toString();

    const QJsonObject session =
        QJsonDocument::fromJson(call("POST", QStringLiteral("/auth/v1/signup"),
                                     R"({"email":"bench@salon.ci","password":"secret1",)"
                                     R"("data":{"account_type":"pro","role":"owner"}})"))
            .object();
    backend->accessToken = session.value(QLatin1String("access_token")).toString().toUtf8();
    backend->userId =
        session.value(QLatin1String("user")).toObject().value(QLatin1String("id")).toString();
    if (backend->accessToken.isEmpty())
        return QStringLiteral("sign-up failed");
    const QByteArray payload = backend->accessToken.split('.').value(1);
    backend->claims = QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding);

    DbConnectParams params;
    params.host = backend->dir.path() + QStringLiteral("/socket");
    params.dbname = QStringLiteral("brisqueval");
    params.user = QStringLiteral("postgres");
    if (DbError error = backend->db.open(params); error)
        return error.message;
    // 200 appointments over two months: the select's window holds about 100, keeps 50.
    const DbResult seeded = backend->db.exec(
        QStringLiteral("insert into public.appointments (pro_id, employee_id, client_id,"
                       " client_name, service_name, appointment_date, duration, status, price)"
                       " select $1, $1, '', 'Client ' || i, 'Coupe', timestamptz '2030-01-01'"
                       " + i * interval '7 hours', 60, 'confirmed', 5000"
                       " from generate_series(1, 200) i returning id"),
        {backend->userId});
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

void SelectThroughGateway(benchmark::State &state)
{
    const QString path = QStringLiteral("/rest/v1/appointments?select=*&pro_id=eq.%1"
                                        "&appointment_date=gte.%2&appointment_date=lt.%3"
                                        "&order=appointment_date.asc&limit=50")
                             .arg(backend->userId, kFrom, kTo);
    for (auto _ : state)
        benchmark::DoNotOptimize(call("GET", path));
}

void SelectThroughLibpq(benchmark::State &state)
{
    for (auto _ : state) {
        runAsRequest(backend->db, QStringLiteral("authenticated"), backend->claims,
                     [](DbConnection &db) {
                         benchmark::DoNotOptimize(
                             db.exec(kSelectSql, {backend->userId, kFrom, kTo}).scalar());
                         return true;
                     });
    }
}

void UpdateThroughGateway(benchmark::State &state)
{
    const QString path =
        QStringLiteral("/rest/v1/appointments?id=eq.%1").arg(backend->appointmentId);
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
        runAsRequest(
            backend->db, QStringLiteral("authenticated"), backend->claims, [&](DbConnection &db) {
                db.exec(kUpdateSql, {QStringLiteral("note %1").arg(++i), backend->appointmentId});
                return true;
            });
    }
}

// Keeps each benchmark's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanos;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            nanos[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(SelectThroughGateway)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectThroughLibpq)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateThroughGateway)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateThroughLibpq)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Backend state;
    backend = &state;
    if (const QString error = setUp(); !error.isEmpty()) {
        std::fprintf(stderr, "bench_backend: %s\n", qPrintable(error));
        tearDown();
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *what : {"Select", "Update"}) {
        const double gateway = reporter.nanos[std::string(what) + "ThroughGateway"];
        const double direct = reporter.nanos[std::string(what) + "ThroughLibpq"];
        if (gateway > 0 && direct > 0)
            std::printf("%s: gateway / libpq = %.2fx\n", what, gateway / direct);
    }
    tearDown();
    benchmark::Shutdown();
    return 0;
}

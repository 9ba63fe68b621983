// What the backend client adds to a request: a select of 50 rows built with the query
// builder, sent, and parsed into row maps, against a raw QNetworkAccessManager GET of the
// same URL that only reads the body. Both go to the same local gateway, started here in a
// temporary folder. Prints the ratio at the end.
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <map>

using namespace brisq::backend;

namespace {

struct Bench {
    QTemporaryDir dir;
    QProcess process;
    std::unique_ptr<SupabaseClient> client;
    QString proId;
    QNetworkAccessManager raw;
};
Bench *bench = nullptr;

TransformQuery fiftyRows()
{
    return bench->client->from("services")
        .select()
        .eq("pro_id", bench->proId)
        .order("name", true)
        .limit(50);
}

QString setUp()
{
    if (!bench->dir.isValid())
        return QStringLiteral("no temporary folder");
    bench->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench->process.start(QStringLiteral(BRISQ_GATEWAY_PROGRAM),
                         {QStringLiteral("--data"), bench->dir.path()});
    if (!bench->process.waitForStarted(10000))
        return QStringLiteral("cannot start the gateway");
    while (!bench->process.canReadLine()) {
        if (!bench->process.waitForReadyRead(120000))
            return QStringLiteral("the gateway did not get ready");
    }
    const QJsonObject ready = QJsonDocument::fromJson(bench->process.readLine()).object();
    SupabaseOptions options;
    options.url = QUrl(ready.value(QLatin1String("url")).toString());
    options.anonKey = ready.value(QLatin1String("anon_key")).toString();
    options.auth.autoRefreshToken = false;
    bench->client = std::make_unique<SupabaseClient>(options);
    try {
        const AuthResponse r = brisq::test::await(bench->client->auth().signUp(
            QStringLiteral("bench@salon.cr"), QStringLiteral("secret1"),
            {{QStringLiteral("account_type"), QStringLiteral("pro")},
             {QStringLiteral("role"), QStringLiteral("owner")}}));
        if (!r.user)
            return QStringLiteral("sign-up failed");
        bench->proId = r.user->id;
        QVariantList rows;
        for (int i = 0; i < 60; ++i)
            rows << QVariantMap{{QStringLiteral("pro_id"), bench->proId},
                                {QStringLiteral("name"),
                                 QStringLiteral("Service %1").arg(i, 2, 10, QLatin1Char('0'))},
                                {QStringLiteral("price"), 5000 + i},
                                {QStringLiteral("duration"), 60}};
        brisq::test::await(bench->client->from("services").insert(rows).execute());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void tearDown()
{
    bench->client.reset();
    ::kill(pid_t(bench->process.processId()), SIGTERM);
    bench->process.waitForFinished(60000);
}

void ClientSelect50(benchmark::State &state)
{
    for (auto _ : state) {
        const QVariantList rows = brisq::test::await(fiftyRows().execute());
        if (rows.size() != 50)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

void RawSelect50(benchmark::State &state)
{
    // The very request the client sends, built once outside the loop.
    const TransformQuery select = fiftyRows();
    const QueryState &query = select.state();
    HttpRequest base;
    base.url = query.context.url(QStringLiteral("/services"));
    const HttpRequest built = query.toRequest(base);
    QNetworkRequest request(built.url);
    request.setRawHeader("apikey", bench->client->anonKey().toUtf8());
    request.setRawHeader("Authorization",
                         "Bearer " + bench->client->auth().currentSession()->accessToken.toUtf8());
    request.setRawHeader("Accept", "application/json");
    for (auto _ : state) {
        QNetworkReply *reply = bench->raw.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        benchmark::DoNotOptimize(reply->readAll());
        reply->deleteLater();
    }
}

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

BENCHMARK(RawSelect50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClientSelect50)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench state;
    bench = &state;
    if (const QString error = setUp(); !error.isEmpty()) {
        std::fprintf(stderr, "bench_backend_client: %s\n", qPrintable(error));
        tearDown();
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tearDown();
    const double raw = reporter.nanos["RawSelect50"];
    if (raw > 0)
        std::printf("client / raw QNetworkAccessManager: %.2fx\n",
                    reporter.nanos["ClientSelect50"] / raw);
    return 0;
}

// What the backend client adds to a request: a select of 50 rows built with the query
// builder, sent, and parsed into row maps, against a raw QNetworkAccessManager GET of the
// same URL that only reads the body. Both go to the same local gateway, started here in a
// temporary folder. Prints the ratio at the end.
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <benchmark/benchmark.h>

#include <memory>

using namespace brisq::backend;
using namespace brisq::bench;

namespace {

struct Bench {
    BenchBackend backend;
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

void setUp()
{
    bench->backend.start();
    bench->client = benchClient(bench->backend);
    bench->proId = signUp(*bench->client, QStringLiteral("bench@salon.cr"),
                          {{QStringLiteral("account_type"), QStringLiteral("pro")},
                           {QStringLiteral("role"), QStringLiteral("owner")}})
                       .id;
    QVariantList rows;
    for (int i = 0; i < 60; ++i)
        rows << QVariantMap{
            {QStringLiteral("pro_id"), bench->proId},
            {QStringLiteral("name"), QStringLiteral("Service %1").arg(i, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("price"), 5000 + i},
            {QStringLiteral("duration"), 60}};
    brisq::test::await(bench->client->from("services").insert(rows).execute());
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

} // namespace

BENCHMARK(RawSelect50)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClientSelect50)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, bench, setUp,
                         {{"client / raw QNetworkAccessManager", "ClientSelect50", "RawSelect50"}});
}

// What the backend client adds to a request: a select of 1 row, 50 rows, a reply of 32–64 KB
// and 5,000 rows built with the query builder, sent, and parsed into row maps, against a raw
// QNetworkAccessManager GET of the same URL that only reads the body. Both go to the same
// local gateway, started here in a temporary folder. Prints the ratios at the end.
#include "backend/db/DbConnection.h"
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

#include <QJsonDocument>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace brisq::backend;
using namespace brisq::bench;

namespace {

// Rows per reply; 40 services make a reply of about 48 KB, 5,000 one of about 6 MB (10,000,
// about 12 MB, pass the gateway's 8 MiB reply limit and are refused).
constexpr int kMidRows = 40;
constexpr int kLargeRows = 5000;
constexpr int kServices = 10000;
const int kRowCounts[] = {1, 50, kMidRows, kLargeRows};

struct Bench {
    BenchBackend backend;
    std::unique_ptr<SupabaseClient> client;
    QString proId;
    QNetworkAccessManager raw;
};
Bench *bench = nullptr;

TransformQuery rows(int count)
{
    return bench->client->from("services")
        .select()
        .eq("pro_id", bench->proId)
        .order("name", true)
        .limit(count);
}

void setUp()
{
    bench->backend.start();
    bench->client = benchClient(bench->backend);
    bench->proId = signUp(*bench->client, QStringLiteral("bench@salon.cr"),
                          {{QStringLiteral("account_type"), QStringLiteral("pro")},
                           {QStringLiteral("role"), QStringLiteral("owner")}})
                       .id;
    brisq::server::DbConnection db;
    bench->backend.openDatabase(db);
    const brisq::server::DbResult seeded = db.exec(
        QStringLiteral("insert into public.services (pro_id, name, description, price, duration)"
                       " select $1, 'Service ' || lpad(i::text, 5, '0'), 'Soin du visage éclat',"
                       " 5000 + i, 60 from generate_series(1, $2) i"),
        {bench->proId, kServices});
    if (!seeded.ok())
        throw std::runtime_error(seeded.error().message.toStdString());
    const QVariantList mid = brisq::test::await(rows(kMidRows).execute());
    std::printf("%d rows: %lld bytes per reply\n", kMidRows,
                static_cast<long long>(QJsonDocument::fromVariant(mid).toJson(
                    QJsonDocument::Compact).size()));
}

void ClientSelect(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        const QVariantList got = brisq::test::await(rows(count).execute());
        if (got.size() != count)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(got);
    }
}

void RawSelect(benchmark::State &state)
{
    // The very request the client sends, built once outside the loop.
    const TransformQuery select = rows(int(state.range(0)));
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
        const bool answered = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        // A refused request is no floor: it would time an error reply.
        if (!answered) {
            state.SkipWithError("the raw request was not answered with the rows");
            break;
        }
    }
}

void rowCounts(benchmark::internal::Benchmark *b)
{
    for (const int count : kRowCounts)
        b->Arg(count);
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(RawSelect)->Apply(rowCounts);
BENCHMARK(ClientSelect)->Apply(rowCounts);

int main(int argc, char **argv)
{
    std::vector<Ratio> ratios;
    for (const int count : kRowCounts)
        ratios.push_back({std::to_string(count) + " rows, client / raw QNetworkAccessManager",
                          "ClientSelect/" + std::to_string(count),
                          "RawSelect/" + std::to_string(count)});
    return runBenchmarks(argc, argv, bench, setUp, ratios);
}

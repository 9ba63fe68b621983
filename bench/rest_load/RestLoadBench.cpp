// REST under many concurrent clients: latency percentiles of one anonymous read (20 rows of
// geo_regions) with 1 to 500 clients, each on a keep-alive connection sending its next request
// as soon as the last is answered. Beside it the floors: the same statement through libpq on
// a warmed connection, and a request the gateway answers without the database, at the same
// loads. Starts its own throw-away backend; loopback only; every run has a fixed number of
// requests.
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LoadClients.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace brisq::server;
using namespace brisq::bench;

namespace {

const QByteArray kReadPath = "/rest/v1/geo_regions?select=*&market=eq.ci&order=id.asc&limit=20";
const QString kReadSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select * from public.geo_regions"
    " where market = $1 order by id asc limit 20) t");
// Requests of one run: enough for a stable 99th percentile at every load.
constexpr int kRequestsPerRun = 10000;

struct Bench {
    BenchBackend backend;
    DbConnection db;
};
Bench *bench = nullptr;

void setUp()
{
    bench->backend.start();
    bench->backend.openDatabase(bench->db);
    const DbResult seeded = bench->db.exec(
        QStringLiteral("insert into public.geo_regions (market, level1, level2)"
                       " select 'ci', 'Région ' || (i / 10), 'Ville ' || i"
                       " from generate_series(1, 200) i"));
    if (!seeded.ok())
        throw std::runtime_error(seeded.error().message.toStdString());
}

QByteArray getRequest(const QByteArray &path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
           bench->backend.anonKey().toUtf8() + "\r\nConnection: keep-alive\r\n\r\n";
}

void underLoad(benchmark::State &state, const QByteArray &request, int expectedStatus)
{
    const int clients = int(state.range(0));
    for (auto _ : state) {
        reportRun(state, runLoad(bench->backend.url(), request, expectedStatus, clients,
                                 qMax(10, kRequestsPerRun / clients)));
    }
}

void RestReadUnderLoad(benchmark::State &state)
{
    underLoad(state, getRequest(kReadPath), 200);
}

// The HTTP floor: a path no route serves, answered on the event loop.
void BareRequestUnderLoad(benchmark::State &state)
{
    underLoad(state, getRequest("/no/such/route"), 404);
}

// The database floor: the statement the read runs, under the same role and claims, one
// after another on one warmed connection.
void ReadThroughLibpq(benchmark::State &state)
{
    const QByteArray claims = R"({"role":"anon"})";
    for (auto _ : state) {
        LoadRun run;
        QElapsedTimer all;
        all.start();
        for (int i = 0; i < kRequestsPerRun; ++i) {
            QElapsedTimer one;
            one.start();
            const Expected<void, DbError> ran =
                runAsRequest(bench->db, QStringLiteral("anon"), claims, [](DbConnection &db) {
                    benchmark::DoNotOptimize(db.exec(kReadSql, {QStringLiteral("ci")}).scalar());
                    return true;
                });
            benchmark::DoNotOptimize(ran);
            run.latenciesNs.push_back(one.nsecsElapsed());
        }
        run.seconds = double(all.nsecsElapsed()) / 1e9;
        reportRun(state, run);
    }
}

// The loads, in concurrent clients; one run each, timed by hand.
void loads(benchmark::internal::Benchmark *b)
{
    for (const int clients : {1, 32, 50, 200, 500})
        b->Arg(clients);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(ReadThroughLibpq)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareRequestUnderLoad)->Apply(loads);
BENCHMARK(RestReadUnderLoad)->Apply(loads);

int main(int argc, char **argv)
{
    // Each run sends about the same number of requests, so run times compare as throughput.
    return runBenchmarks(
        argc, argv, bench, setUp,
        {{"REST read, 1 client / libpq one after another",
          "RestReadUnderLoad/1/iterations:1/manual_time", "ReadThroughLibpq/iterations:1/manual_time"},
         {"REST read, 32 clients / libpq one after another",
          "RestReadUnderLoad/32/iterations:1/manual_time",
          "ReadThroughLibpq/iterations:1/manual_time"},
         {"REST read, 500 clients / libpq one after another",
          "RestReadUnderLoad/500/iterations:1/manual_time",
          "ReadThroughLibpq/iterations:1/manual_time"},
         {"REST read / bare request, 500 clients", "RestReadUnderLoad/500/iterations:1/manual_time",
          "BareRequestUnderLoad/500/iterations:1/manual_time"}});
}

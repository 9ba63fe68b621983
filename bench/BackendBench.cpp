// The cost of the gateway against its floor. Reads of a salon's appointments (1 row, 50 rows, a
// reply of 32–64 KB, 4,000 rows: a few MB, under the reply limit) and a one-row update, sent over
// HTTP by 1, 8 and 32 clients on keep-alive connections; beside them the very statements the
// gateway runs for them (the request's begin, role and claims, statement and commit, sent
// together) through libpq on warmed connections, one per client; each HTTP client has its thread,
// as each libpq one does. Every case runs kRuns times: the median and least p50 latency, the
// median throughput, printed as ratios gateway / libpq; for the gateway also the most memory it
// held during the runs (its peak, VmHWM, started again before each run), and what it holds after
// the 4,000-row replies.
// Starts a throw-away backend in a temporary folder.
#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "backend/gateway/rest/CatalogCache.h"
#include "backend/gateway/rest/RestRequestParser.h"
#include "backend/gateway/rest/SqlBuilder.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqLoad.h"
#include "bench/support/LoadClients.h"
#include "bench/support/SpinUntil.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace brisq::server;
using namespace brisq::bench;

namespace {

constexpr int kAppointments = 10000;
const int kClients[] = {1, 8, 32};

struct Size {
    const char *name;
    int limit; // rows; 0 for the 32–64 KB reply, whose row count is found at set-up
    int requestsPerRun;
};
const Size kSizes[] = {
    {"1row", 1, 2000},
    {"50rows", 50, 1000},
    {"32-64KB", 0, 1000},
    {"4000rows", 4000, 32},
};
constexpr int kUpdatesPerRun = 2000;
// Runs of each case: one run is at the mercy of whatever else the machine does.
constexpr int kRuns = 5;

struct Bench {
    BenchBackend backend;
    BenchUser user;
    DbConnection db;
    rest::CatalogPtr catalog;
    std::vector<QString> appointmentIds; // one to update per client
    int midLimit = 0;
    std::vector<qint64> replyBytes; // per size
};
Bench *bench = nullptr;

QByteArray selectQuery(int limit)
{
    return "select=*&pro_id=eq." + bench->user.id.toUtf8() +
           "&order=appointment_date.asc,id.asc&limit=" + QByteArray::number(limit);
}

const QByteArray kUpdateBody = R"({"client_name":"Cliente Zoé"})";

QByteArray updateQuery(const QString &id)
{
    return "id=eq." + id.toUtf8();
}

QByteArray httpRequest(const QByteArray &method, const QByteArray &query,
                       const QByteArray &body = {})
{
    QByteArray request = method + " /rest/v1/appointments?" + query +
                         " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                         bench->backend.anonKey().toUtf8() + "\r\nAuthorization: Bearer " +
                         bench->user.accessToken + "\r\nConnection: keep-alive\r\n";
    if (!body.isEmpty())
        request += "Content-Type: application/json\r\nPrefer: return=minimal\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

// The statement the gateway builds for the same request.
DbStatement gatewayStatement(const QByteArray &method, const QByteArray &query,
                             const QByteArray &body = {})
{
    rest::HttpInput input;
    input.method = method;
    input.path = QStringLiteral("appointments");
    input.query = rest::decodeQueryString(query);
    input.queryBytes = query.size();
    input.body = body;
    if (!body.isEmpty())
        input.headers = {{"Content-Type", "application/json"}, {"Prefer", "return=minimal"}};
    const auto request = rest::parseRestRequest(input);
    if (!request.ok())
        throw std::runtime_error(request.error().message.toStdString());
    const auto statement = rest::buildStatement(request.value(), *bench->catalog);
    if (!statement.ok())
        throw std::runtime_error(statement.error().message.toStdString());
    return {statement->sql, statement->params};
}

bool runAsUser(DbConnection &db, const DbStatement &statement)
{
    const Expected<DbResult, DbError> ran = runStatementAsRequest(
        db, QStringLiteral("authenticated"), bench->user.claims, statement);
    benchmark::DoNotOptimize(ran);
    return ran.ok();
}

void openDatabase(DbConnection &db)
{
    bench->backend.openDatabase(db);
}

int perClient(int requests, int clients)
{
    return std::max(1, requests / clients);
}

// kRuns runs of the libpq side of a case.
void libpqRuns(benchmark::State &state, const std::function<LoadRun()> &run)
{
    for (auto _ : state) {
        std::vector<LoadRun> runs;
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(run());
        reportRuns(state, runs);
    }
}

// kRuns runs of the gateway side of a case, with the most memory the gateway held during any
// of them (peak_mb).
void gatewayRuns(benchmark::State &state, const std::function<LoadRun()> &run)
{
    for (auto _ : state) {
        std::vector<LoadRun> runs;
        qint64 peak = 0;
        for (int i = 0; i < kRuns; ++i) {
            if (!bench->backend.resetPeakResident()) {
                state.SkipWithError("cannot reset the gateway's peak memory");
                return;
            }
            runs.push_back(run());
            peak = std::max(peak, bench->backend.peakResidentBytes());
        }
        reportRuns(state, runs);
        state.counters["peak_mb"] = double(peak) / (1024.0 * 1024.0);
    }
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
    // Appointments an hour apart, with accented names: every reply carries non-ASCII text.
    const DbResult seeded = bench->db.exec(
        QStringLiteral("insert into public.appointments (pro_id, employee_id, client_id,"
                       " client_name, service_name, appointment_date, duration, status, price)"
                       " select $1, $1, '', 'Cliente Zoé ' || i, 'Coupe dégradée', timestamptz"
                       " '2030-01-01' + i * interval '1 hour', 60, 'confirmed', 5000"
                       " from generate_series(1, $2) i returning id"),
        {bench->user.id, kAppointments});
    if (!seeded.ok())
        throw std::runtime_error(seeded.error().message.toStdString());
    for (int i = 0; i < 32; ++i)
        bench->appointmentIds.push_back(seeded.value(i, 0).value_or(QString()));
    bench->db.exec(QStringLiteral("analyze"));
    auto catalog = rest::loadCatalog(bench->db);
    if (!catalog.ok())
        throw std::runtime_error(catalog.error().message.toStdString());
    bench->catalog = catalog.value();

    // The row count whose reply is 48 KB, in the middle of the 32–64 KB range.
    DbConnection db;
    openDatabase(db);
    const auto bytesOf = [&db](int limit) {
        const auto ran = runStatementAsRequest(db, QStringLiteral("authenticated"),
                                               bench->user.claims,
                                               gatewayStatement("GET", selectQuery(limit)));
        if (!ran.ok())
            throw std::runtime_error(ran.error().message.toStdString());
        return qint64(ran->bytes(0, 1).value_or(QByteArray()).size());
    };
    bench->midLimit = int(qMax<qint64>(1, 48 * 1024 * 50 / bytesOf(50)));
    for (const Size &size : kSizes) {
        const qint64 bytes = bytesOf(size.limit > 0 ? size.limit : bench->midLimit);
        bench->replyBytes.push_back(bytes);
        std::printf("%s: %lld bytes per reply\n", size.name, static_cast<long long>(bytes));
    }
}

int limitOf(const Size &size)
{
    return size.limit > 0 ? size.limit : bench->midLimit;
}

std::string runName(const std::string &name)
{
    return name + "/iterations:1/manual_time";
}

std::string selectName(const Size &size, const char *path, int clients)
{
    return std::string("Select/") + size.name + "/" + path + "/" + std::to_string(clients);
}

std::string updateName(const char *path, int clients)
{
    return std::string("Update/") + path + "/" + std::to_string(clients);
}

void registerBenchmarks()
{
    const auto manual = [](benchmark::internal::Benchmark *b) {
        b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    };
    for (const Size &size : kSizes) {
        for (const int clients : kClients) {
            manual(benchmark::RegisterBenchmark(
                selectName(size, "libpq", clients).c_str(), [&size, clients](benchmark::State &state) {
                    const DbStatement statement = gatewayStatement("GET", selectQuery(limitOf(size)));
                    libpqRuns(state, [&] {
                        return runLibpqLoad(
                            openDatabase,
                            [&statement](DbConnection &db, int) { return runAsUser(db, statement); },
                            clients, perClient(size.requestsPerRun, clients));
                    });
                }));
            manual(benchmark::RegisterBenchmark(
                selectName(size, "gateway", clients).c_str(), [&size, clients](benchmark::State &state) {
                    const QByteArray request = httpRequest("GET", selectQuery(limitOf(size)));
                    gatewayRuns(state, [&] {
                        return runLoad(bench->backend.url(), request, 200, clients,
                                       perClient(size.requestsPerRun, clients));
                    });
                }));
        }
    }
    // What the gateway holds once the 4,000-row replies are over.
    benchmark::RegisterBenchmark("GatewayMemoryAfterLargeReplies", [](benchmark::State &state) {
        for (auto _ : state) {
            QElapsedTimer settle;
            settle.start();
            waitUntil([&settle] { return settle.elapsed() > 500; });
        }
        state.counters["rss_mb"] = double(bench->backend.residentBytes()) / (1024.0 * 1024.0);
    })->Iterations(1);
    for (const int clients : kClients) {
        manual(benchmark::RegisterBenchmark(
            updateName("libpq", clients).c_str(), [clients](benchmark::State &state) {
                std::vector<DbStatement> statements;
                for (const QString &id : bench->appointmentIds)
                    statements.push_back(gatewayStatement("PATCH", updateQuery(id), kUpdateBody));
                libpqRuns(state, [&] {
                    return runLibpqLoad(
                        openDatabase,
                        [&statements](DbConnection &db, int client) {
                            return runAsUser(db, statements[size_t(client)]);
                        },
                        clients, perClient(kUpdatesPerRun, clients));
                });
            }));
        manual(benchmark::RegisterBenchmark(
            updateName("gateway", clients).c_str(), [clients](benchmark::State &state) {
                std::vector<QByteArray> requests;
                for (const QString &id : bench->appointmentIds)
                    requests.push_back(httpRequest("PATCH", updateQuery(id), kUpdateBody));
                gatewayRuns(state, [&] {
                    return runLoad(bench->backend.url(), requests, 204, clients,
                                   perClient(kUpdatesPerRun, clients));
                });
            }));
    }
}

// Per case: the median and least p50 latency and the throughput, gateway over libpq.
std::vector<Ratio> ratios()
{
    std::vector<Ratio> out;
    const auto add = [&out](const std::string &label, const std::string &gateway,
                            const std::string &libpq) {
        out.push_back({label + ", p50 latency gateway / libpq", runName(gateway), runName(libpq),
                       "p50_ms"});
        out.push_back({label + ", least p50 gateway / libpq", runName(gateway), runName(libpq),
                       "p50_min_ms"});
        out.push_back({label + ", throughput gateway / libpq", runName(gateway), runName(libpq),
                       "req_per_s"});
    };
    for (const Size &size : kSizes)
        for (const int clients : kClients)
            add(std::string("select ") + size.name + ", " + std::to_string(clients) + " clients",
                selectName(size, "gateway", clients), selectName(size, "libpq", clients));
    for (const int clients : kClients)
        add("update, " + std::to_string(clients) + " clients", updateName("gateway", clients),
            updateName("libpq", clients));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    registerBenchmarks();
    return runBenchmarks(argc, argv, bench, setUp, ratios());
}

// The add sheet end to end: the client search with 10,000 clients known to the salon and
// 10,000 known only to another, by a name prefix and by a full phone number, through the
// gateway (goal: under 20 ms) beside the procedure called through libpq on a warmed connection
// under the owner's role and claims; and a weekly series of 12 occurrences saved at once,
// beside the same insert through libpq. Starts a throw-away backend; prints the ratios.
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientSearchService.h"

#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/SetUpSql.h"
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace brisq::bench;
using namespace brisq::shared;
using brisq::backend::SupabaseClient;
using brisq::server::DbConnection;
using brisq::server::DbError;
using brisq::server::DbResult;
using brisq::server::Expected;
using brisq::test::await;

namespace {

constexpr int kClientsPerSalon = 10000;
const QString kNamePrefix = QStringLiteral("Mari");
// Client 4242 of the salon: "+506 8" followed by seven digits (see seed).
const QString kFullPhone = QStringLiteral("8000 4242");
const QString kSearchSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select * from public.search_clients($1)) t");

struct Bench {
    BenchBackend backend;
    std::unique_ptr<SupabaseClient> client;
    BenchUser owner;
    DbConnection db;
    int seriesRun = 0; // each series starts elsewhere, so none meets an earlier one
};
Bench *bench = nullptr;

// Clients with names made of common first and last names (so a prefix matches hundreds), the
// salon's 10,000 linked to it, another salon's 10,000 to that one only.
void seed(const QString &ownerId)
{
    execOrThrow(
        bench->db,
        QStringLiteral(
            "insert into public.clients (id, full_name, phone)"
            " select 'bench-client-' || i,"
            " (array['Marie','Mariana','Ana','Koffi','Awa','Fatou','José','Lucía','Marc',"
            "        'Noëlle'])[i % 10 + 1] || ' ' ||"
            " (array['Dupré','Solís','Koné','Bamba','Mora','Diallo','Yao','Rojas'])[i % 8 + 1]"
            "   || ' ' || i,"
            " '+506 8' || lpad(i::text, 7, '0')"
            " from generate_series(0, $1 * 2 - 1) i"),
        {kClientsPerSalon});
    execOrThrow(bench->db,
                QStringLiteral("insert into private.salon_client_links (salon_id, client_id)"
                               " select case when i < $2 then $1 else 'bench-other-salon' end,"
                               " 'bench-client-' || i from generate_series(0, $2 * 2 - 1) i"),
                {ownerId, kClientsPerSalon});
    execOrThrow(bench->db, QStringLiteral("analyze public.clients"));
    execOrThrow(bench->db, QStringLiteral("analyze private.salon_client_links"));
}

void setUp()
{
    bench->backend.start();
    bench->client = benchClient(bench->backend);
    bench->owner =
        signUpPro(*bench->client, QStringLiteral("bench-sheets@salon.cr"), QStringLiteral("cr"));
    bench->backend.openDatabase(bench->db);
    seed(bench->owner.id);
    const QList<FoundClient> found =
        await(ClientSearchService(bench->client.get()).search(kFullPhone));
    if (found.size() != 1)
        throw std::runtime_error("the full number does not find its one client");
}

void searchThroughGateway(benchmark::State &state, const QString &text)
{
    const ClientSearchService search(bench->client.get());
    for (auto _ : state) {
        const QList<FoundClient> found = await(search.search(text));
        if (found.isEmpty())
            state.SkipWithError("nobody found");
        benchmark::DoNotOptimize(found);
    }
}

void searchThroughLibpq(benchmark::State &state, const QString &text)
{
    for (auto _ : state) {
        const Expected<void, DbError> ran = runAsRequest(
            bench->db, QStringLiteral("authenticated"), bench->owner.claims, [&](DbConnection &db) {
                benchmark::DoNotOptimize(db.exec(kSearchSql, {text}).scalar());
                return true;
            });
        if (!ran.ok())
            state.SkipWithError(ran.error().message.toStdString().c_str());
    }
}

void NamePrefixEndToEnd(benchmark::State &state)
{
    searchThroughGateway(state, kNamePrefix);
}

void NamePrefixThroughLibpq(benchmark::State &state)
{
    searchThroughLibpq(state, kNamePrefix);
}

void FullPhoneEndToEnd(benchmark::State &state)
{
    searchThroughGateway(state, kFullPhone);
}

void FullPhoneThroughLibpq(benchmark::State &state)
{
    searchThroughLibpq(state, kFullPhone);
}

// The first start of the next series: half an hour after the previous series' first start.
QDateTime nextSeriesStart()
{
    const QDateTime base(QDate(2031, 1, 6), QTime(0, 0), QTimeZone("America/Costa_Rica"));
    return base.addSecs(qint64(bench->seriesRun++) * 30 * 60);
}

void WeeklySeriesOf12EndToEnd(benchmark::State &state)
{
    BookingService booking(bench->client.get());
    for (auto _ : state) {
        NewAppointment a;
        a.proId = bench->owner.id;
        a.employeeId = bench->owner.id;
        a.clientName = QStringLiteral("Marta");
        a.serviceName = QStringLiteral("Coupe");
        a.duration = 30;
        a.price = 12000;
        NewSeries series{a, occurrenceStarts(nextSeriesStart(), SeriesFrequency::Weekly, 12)};
        await(booking.createSeries(series));
    }
}

// The floor: the same twelve rows inserted in one statement as the owner.
void WeeklySeriesOf12ThroughLibpq(benchmark::State &state)
{
    const QString owner = bench->owner.id;
    for (auto _ : state) {
        const QString first = nextSeriesStart().toUTC().toString(Qt::ISODateWithMs);
        const Expected<void, DbError> ran = runAsRequest(
            bench->db, QStringLiteral("authenticated"), bench->owner.claims, [&](DbConnection &db) {
                const DbResult inserted = db.exec(
                    QStringLiteral(
                        "insert into public.appointments (id, pro_id, employee_id, client_id,"
                        " client_name, service_name, duration, buffer_time, price, price_pending,"
                        " appointment_date, status, salon_name, recurring_group_id,"
                        " recurring_index, recurring_total)"
                        " select gen_random_uuid()::text, $1, $1, '', 'Marta', 'Coupe', 30, 0,"
                        " 12000, false, $2::timestamptz + k * interval '7 days', 'confirmed',"
                        " 'Mon Salon', 'floor', k, 12 from generate_series(0, 11) k"),
                    {owner, first});
                return inserted.ok();
            });
        if (!ran.ok())
            state.SkipWithError(ran.error().message.toStdString().c_str());
    }
}

} // namespace

BENCHMARK(NamePrefixEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(NamePrefixThroughLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(FullPhoneEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(FullPhoneThroughLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(WeeklySeriesOf12EndToEnd)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(WeeklySeriesOf12ThroughLibpq)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, bench, setUp,
                         {{"Search by name prefix, end to end / libpq floor", "NamePrefixEndToEnd",
                           "NamePrefixThroughLibpq"},
                          {"Search by full phone, end to end / libpq floor", "FullPhoneEndToEnd",
                           "FullPhoneThroughLibpq"},
                          {"Weekly series of 12, end to end / libpq floor",
                           "WeeklySeriesOf12EndToEnd/iterations:40",
                           "WeeklySeriesOf12ThroughLibpq/iterations:40"}});
}

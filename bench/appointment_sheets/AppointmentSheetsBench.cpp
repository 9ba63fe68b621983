// The add sheet end to end: the client search in salons knowing 1,000, 3,000, 10,000 and
// 50,000 clients, all in one backend (as many again known only to another salon: 128,000
// clients in all), by a part of a name (goal: under 20 ms at 10,000) and by a full phone
// number, through the gateway to the found clients, beside the best plain query for the same
// answer through libpq on a warmed connection under the owner's claims (for a name, both
// plain ways: through the index of folded names, and through the salon's own clients); and a weekly series of 12 occurrences saved at once, beside the same insert through
// libpq. Starts a throw-away backend; prints the ratios.
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientSearchService.h"

#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/ManualTime.h"
#include "bench/support/SetUpSql.h"
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace brisq::bench;
using namespace brisq::shared;
using brisq::backend::SupabaseClient;
using brisq::server::DbConnection;
using brisq::server::DbError;
using brisq::server::DbResult;
using brisq::server::Expected;
using brisq::test::await;

namespace {

constexpr int kSizes[] = {1000, 3000, 10000, 50000};
constexpr int kSearchIterations = 50;
constexpr int kSeriesIterations = 40;
// Matches about one name in five (Marie, Mariana).
const QString kNamePart = QStringLiteral("Mari");
const QString kNamePartPattern = QStringLiteral("%mari%");

// A salon knowing `size` clients, the client its owner searches through, and the full number
// of one of its clients as a person dictates it.
struct Salon {
    std::unique_ptr<SupabaseClient> client;
    BenchUser owner;
    QString fullPhone;
};

struct Bench {
    BenchBackend backend;
    DbConnection db;
    std::map<int, Salon> salons;
    int seriesRun = 0; // each series starts elsewhere, so none meets an earlier one
};
Bench *bench = nullptr;

Salon &salonOf(const benchmark::State &state)
{
    return bench->salons.at(int(state.range(0)));
}

// Twice `size` clients ("s<size>-<i>") with names made of common first and last names (so a
// part of a name matches hundreds), the first half linked to the salon, the other half to
// another salon only. Phones "+506 8" followed by seven digits from `firstPhone` on.
void seed(const Salon &salon, int size, int firstPhone)
{
    execOrThrow(
        bench->db,
        QStringLiteral(
            "insert into public.clients (id, full_name, phone)"
            " select 's' || $1::int || '-' || i,"
            " (array['Marie','Mariana','Ana','Koffi','Awa','Fatou','José','Lucía','Marc',"
            "        'Noëlle'])[i % 10 + 1] || ' ' ||"
            " (array['Dupré','Solís','Koné','Bamba','Mora','Diallo','Yao','Rojas'])[i % 8 + 1]"
            "   || ' ' || i,"
            " '+506 8' || lpad(($2::int + i)::text, 7, '0')"
            " from generate_series(0, $1::int * 2 - 1) i"),
        {size, firstPhone});
    execOrThrow(
        bench->db,
        QStringLiteral("insert into private.salon_client_links (salon_id, client_id)"
                       " select case when i < $1::int then $2 else 'other-salon-' || $1::int"
                       " end, 's' || $1::int || '-' || i"
                       " from generate_series(0, $1::int * 2 - 1) i"),
        {size, salon.owner.id});
}

void setUp()
{
    bench->backend.start();
    bench->backend.openDatabase(bench->db);
    int firstPhone = 0;
    for (int size : kSizes) {
        Salon salon;
        salon.client = benchClient(bench->backend);
        salon.owner = signUpPro(*salon.client, QStringLiteral("bench-sheets-%1@salon.cr").arg(size),
                                QStringLiteral("cr"));
        const QString digits =
            QStringLiteral("8%1").arg(firstPhone + size / 2, 7, 10, QLatin1Char('0'));
        salon.fullPhone = digits.left(4) + u' ' + digits.mid(4);
        seed(salon, size, firstPhone);
        firstPhone += 2 * size;
        bench->salons.emplace(size, std::move(salon));
    }
    execOrThrow(bench->db, QStringLiteral("analyze public.clients"));
    execOrThrow(bench->db, QStringLiteral("analyze private.salon_client_links"));
    for (const auto &[size, salon] : bench->salons) {
        if (await(ClientSearchService(salon.client.get()).search(salon.fullPhone)).size() != 1)
            throw std::runtime_error("the full number does not find its one client");
    }
}

// The search as the sheet makes it: request, reply, the found clients.
void searchThroughGateway(benchmark::State &state, const QString &text)
{
    const ClientSearchService search(salonOf(state).client.get());
    timeEachIteration(
        state, [&] { return !await(search.search(text)).isEmpty(); }, "nobody found");
}

// The floor: `sql` (parameters: the salon, `parameter`) as one request under the owner's
// claims, as the service role (the procedure reads as its owner, which row security does not
// slow); the salon is checked against the caller's, as the procedure finds it.
void searchThroughLibpq(benchmark::State &state, const QString &sql, const QString &parameter)
{
    const Salon &salon = salonOf(state);
    timeLibpqFloor(
        state, bench->db, QStringLiteral("service_role"), salon.owner.claims,
        [&](DbConnection &db) {
            const DbResult found = db.exec(sql, {salon.owner.id, parameter});
            benchmark::DoNotOptimize(found);
            return found.ok() && found.rowCount() > 0;
        },
        "the search failed");
}

void NamePartEndToEnd(benchmark::State &state)
{
    searchThroughGateway(state, kNamePart);
}

// The names holding the part, matched on the stored folded names through their trigram index,
// among the clients the salon knows (booked with it, or linked): costs with the names matching
// across the backend.
void NamePartByIndexThroughLibpq(benchmark::State &state)
{
    searchThroughLibpq(
        state,
        QStringLiteral(
            "select c.id, c.full_name from public.clients c"
            " where (select private.owner_id()) = $1 and c.full_name_folded like $2"
            "   and (c.id in (select a.client_id from public.appointments a where a.pro_id = $1)"
            "        or c.id in (select l.client_id from private.salon_client_links l"
            "                     where l.salon_id = $1))"
            " order by c.full_name, c.id limit 20"),
        kNamePartPattern);
}

// The same answer through the clients the salon knows, each read by its key and its folded
// name tested: costs with the salon's size.
void NamePartAmongKnownThroughLibpq(benchmark::State &state)
{
    searchThroughLibpq(
        state,
        QStringLiteral(
            "select c.id, c.full_name"
            " from (select a.client_id from public.appointments a where a.pro_id = $1"
            "       union select l.client_id from private.salon_client_links l"
            "              where l.salon_id = $1) k"
            " cross join lateral (select r.id, r.full_name, r.full_name_folded"
            "                       from public.clients r where r.id = k.client_id offset 0) c"
            " where (select private.owner_id()) = $1 and c.full_name_folded like $2"
            " order by c.full_name, c.id limit 20"),
        kNamePartPattern);
}

void FullPhoneEndToEnd(benchmark::State &state)
{
    searchThroughGateway(state, salonOf(state).fullPhone);
}

// The accounts with the number through the index of reduced numbers, linked to the salon.
void FullPhoneThroughLibpq(benchmark::State &state)
{
    searchThroughLibpq(
        state,
        QStringLiteral(
            "with found as (select c.id, c.full_name from public.clients c"
            "                where private.phone_key(c.phone) = private.phone_key($2)"
            "                  and (select private.owner_id()) = $1),"
            " linked as (insert into private.salon_client_links (salon_id, client_id)"
            "            select $1, f.id from found f on conflict do nothing)"
            " select f.id, f.full_name from found f order by f.full_name, f.id limit 20"),
        salonOf(state).fullPhone);
}

// The first start of the next series: half an hour after the previous series' first start.
QDateTime nextSeriesStart()
{
    const QDateTime base(QDate(2031, 1, 6), QTime(0, 0), QTimeZone("America/Costa_Rica"));
    return base.addSecs(qint64(bench->seriesRun++) * 30 * 60);
}

// The series are written in the largest salon.
Salon &seriesSalon()
{
    return bench->salons.rbegin()->second;
}

void WeeklySeriesOf12EndToEnd(benchmark::State &state)
{
    Salon &salon = seriesSalon();
    BookingService booking(salon.client.get());
    timeEachIteration(
        state,
        [&] {
            NewAppointment a;
            a.proId = salon.owner.id;
            a.employeeId = salon.owner.id;
            a.clientName = QStringLiteral("Marta");
            a.serviceName = QStringLiteral("Coupe");
            a.duration = 30;
            a.price = 12000;
            NewSeries series{a, occurrenceStarts(nextSeriesStart(), SeriesFrequency::Weekly, 12)};
            await(booking.createSeries(series));
            return true;
        },
        "the series was not written");
}

// The floor: the same twelve rows inserted in one statement as the owner.
void WeeklySeriesOf12ThroughLibpq(benchmark::State &state)
{
    Salon &salon = seriesSalon();
    timeEachIteration(
        state,
        [&] {
            const QString first = nextSeriesStart().toUTC().toString(Qt::ISODateWithMs);
            const Expected<void, DbError> ran = runAsRequest(
                bench->db, QStringLiteral("authenticated"), salon.owner.claims,
                [&](DbConnection &db) {
                    return db
                        .exec(QStringLiteral(
                                  "insert into public.appointments (id, pro_id, employee_id,"
                                  " client_id, client_name, service_name, duration, buffer_time,"
                                  " price, price_pending, appointment_date, status, salon_name,"
                                  " recurring_group_id, recurring_index, recurring_total)"
                                  " select gen_random_uuid()::text, $1, $1, '', 'Marta', 'Coupe',"
                                  " 30, 0, 12000, false,"
                                  " $2::timestamptz + k * interval '7 days', 'confirmed',"
                                  " 'Mon Salon', 'floor', k, 12 from generate_series(0, 11) k"),
                              {salon.owner.id, first})
                        .ok();
                });
            return ran.ok();
        },
        "the series was not inserted");
}

void registerBenchmarks()
{
    for (const auto &[name, run] : {std::pair{"NamePartEndToEnd", &NamePartEndToEnd},
                                    std::pair{"NamePartByIndexThroughLibpq", &NamePartByIndexThroughLibpq},
                                    std::pair{"NamePartAmongKnownThroughLibpq",
                                              &NamePartAmongKnownThroughLibpq},
                                    std::pair{"FullPhoneEndToEnd", &FullPhoneEndToEnd},
                                    std::pair{"FullPhoneThroughLibpq", &FullPhoneThroughLibpq}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        b->Iterations(kSearchIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    for (const auto &[name, run] :
         {std::pair{"WeeklySeriesOf12EndToEnd", &WeeklySeriesOf12EndToEnd},
          std::pair{"WeeklySeriesOf12ThroughLibpq", &WeeklySeriesOf12ThroughLibpq}}) {
        benchmark::RegisterBenchmark(name, run)
            ->Iterations(kSeriesIterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// The name Google Benchmark gives a run of `benchmark` (with `size`, when not 0).
std::string runName(const char *benchmark, int size, int iterations)
{
    const QString arg = size ? QStringLiteral("/%1").arg(size) : QString();
    return QStringLiteral("%1%2/iterations:%3/manual_time")
        .arg(QLatin1String(benchmark), arg)
        .arg(iterations)
        .toStdString();
}

std::vector<Ratio> ratios()
{
    std::vector<Ratio> all;
    for (int size : kSizes) {
        const std::string clients = QStringLiteral("%1 clients").arg(size).toStdString();
        for (const char *floor : {"NamePartByIndexThroughLibpq", "NamePartAmongKnownThroughLibpq"})
            all.push_back({"search by a part of a name, salon knowing " + clients +
                               ", end to end / " + floor,
                           runName("NamePartEndToEnd", size, kSearchIterations),
                           runName(floor, size, kSearchIterations)});
        all.push_back({"search by full phone among " + clients + ", end to end / libpq floor",
                       runName("FullPhoneEndToEnd", size, kSearchIterations),
                       runName("FullPhoneThroughLibpq", size, kSearchIterations)});
    }
    all.push_back({"weekly series of 12, end to end / libpq floor",
                   runName("WeeklySeriesOf12EndToEnd", 0, kSeriesIterations),
                   runName("WeeklySeriesOf12ThroughLibpq", 0, kSeriesIterations)});
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    registerBenchmarks();
    return runBenchmarks(argc, argv, bench, setUp, ratios());
}

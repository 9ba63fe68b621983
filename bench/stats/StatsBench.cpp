// The statistics of a month of 300, 1,000 and 3,000 appointments (the last the read's cap),
// one salon each, past and forecast: the computation alone on rows read beforehand, the whole
// call through a local gateway (the owner's row, then appointments, group services, members
// and, for the past, reviews and loyalty claims at once), and the floor, the same statements
// through libpq on a warmed connection under the owner's role and claims, one after another.
// Starts a throw-away backend; prints the ratios.
#include "shared_lib/services/StatsService.h"

#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "bench/support/ManualTime.h"
#include "bench/support/SetUpSql.h"
#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/stats/PeriodStats.h"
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
using brisq::test::await;

namespace {

// Seeds one salon per size into a throw-away backend, then times the statistics three ways and
// reports each whole call or computation against its floor. setUp starts the backend and seeds
// each salon through the direct connection. It then analyzes the appointments table and reads each
// salon's rows once into Salon::rows. The computation benchmarks reuse those rows. The end-to-end
// and libpq benchmarks read afresh on every iteration. ratios pairs the run names that
// registerBenchmarks produces, so sizes, names and iteration counts must stay in step across them.
const QTimeZone kZone("America/Costa_Rica");
const DateTimeRange kMonth{QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
                           QDateTime(QDate(2030, 1, 31), QTime(0, 0), kZone)};
// The month's start in kZone written in UTC; it and kUpper bound every read, with the lower bound
// included and the upper excluded, as gte and lt do in readRowsOnce and >= and < do in the SQL.
const QString kLower = QStringLiteral("2030-01-01T06:00:00.000Z");
const QString kUpper = QStringLiteral("2030-02-01T06:00:00.000Z");

// Each size becomes one salon, one Arg per benchmark and four ratios; the largest equals the cap,
// so its read fills the limit exactly.
constexpr int kSizes[] = {300, 1000, stats::appointmentRowCap};
constexpr int kIterations = 20;

// The statements of the reads, each answering its rows as one JSON array, as the gateway
// answers them.
const QString kSalonSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select opening_hours, market, is_bookable"
    " from public.professionals where id = $1 limit 1) t");
// %1 is the same select list readRowsOnce asks for and %2 the same cap, so the floor and the
// gateway fetch the same columns and at most the same number of rows.
const QString kAppointmentsSql =
    QStringLiteral("select coalesce(json_agg(t), '[]') from (select %1 from public.appointments"
                   " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                   " order by appointment_date, id limit %2) t")
        .arg(stats::appointmentKeys().selectList())
        .arg(stats::appointmentRowCap);
// Only group-enabled services match; the seed makes one per salon, the Yoga class.
const QString kGroupsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select id, slot_capacity, slot_capacity_overrides"
    " from public.services where pro_id = $1 and group_booking_enabled = true) t");
// The seed adds no employees or collaborators, so this runs but answers an empty array.
const QString kMembersSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select id, reservable, archived"
    " from public.professionals where salon_id = $1 and role in ('employee', 'collaborator')"
    " and active = true) t");
const QString kReviewsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select appointment_id, rating from public.reviews"
    " where pro_id = $1 and created_at >= $2 and created_at < $3) t");
const QString kClaimsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select reward_type, service_price"
    " from public.loyalty_claims where pro_id = $1 and claimed_at >= $2 and claimed_at < $3) t");

// A salon of one size: its owner's client and the month's rows, read once for the computation
// alone.
struct Salon {
    // Owned here and moved with the Salon into the map; StatsService instances borrow the raw
    // pointer, so the map must outlive every benchmark.
    std::unique_ptr<SupabaseClient> client;
    BenchUser owner;
    stats::PeriodRows rows;
};

struct Bench {
    BenchBackend backend;
    // A direct database connection, used both to seed and as the connection the libpq floor runs
    // on.
    DbConnection db;
    std::map<int, Salon> salons;
};
// Starts null; setUp, salonOf and the floor dereference it, so it must point at a Bench before
// setUp runs.
Bench *bench = nullptr;

Salon &salonOf(const benchmark::State &state)
{
    // The benchmark's Arg is the size, which is also the map key; at throws for a size setUp did
    // not seed.
    return bench->salons.at(int(state.range(0)));
}

// A month of a busy salon: `size` appointments of every status over 12 services (one of them a
// group class), 400 clients, discounts, loyalty rewards, reviews and claims.
void seed(const QString &ownerId, int size)
{
    // Six days open with a lunch break on Monday and Sunday closed, so the available-minutes
    // figure has breaks and a closed day to handle.
    execOrThrow(bench->db,
                QStringLiteral("update public.professionals set market = 'cr', opening_hours ="
                               " '{\"monday\": {\"open\": \"08:00\", \"close\": \"19:00\","
                               "   \"breaks\": [{\"start\": \"12:00\", \"end\": \"13:00\"}]},"
                               "  \"tuesday\": {\"open\": \"08:00\", \"close\": \"19:00\"},"
                               "  \"wednesday\": {\"open\": \"08:00\", \"close\": \"19:00\"},"
                               "  \"thursday\": {\"open\": \"08:00\", \"close\": \"19:00\"},"
                               "  \"friday\": {\"open\": \"08:00\", \"close\": \"20:00\"},"
                               "  \"saturday\": {\"open\": \"09:00\", \"close\": \"15:00\"},"
                               "  \"sunday\": {\"closed\": true}}' where id = $1"),
                {ownerId});
    execOrThrow(
        bench->db,
        QStringLiteral("insert into public.services (id, pro_id, name, group_booking_enabled,"
                       " slot_capacity, slot_capacity_overrides) values"
                       " ('bench-yoga-' || $1, $1, 'Yoga', true, 6, '{\"18:00\": 10}')"),
        {ownerId});
    // Row i is spread over the month as day i%30 from Jan 1 and hour 14:00 to 22:00 UTC by i%9.
    // Status comes from i%10: 0–4 and 9 confirmed, 5 completed, 6 pending, 7 cancelled (with a
    // reason picked by i%3), 8 no_show (with a 2000 prepayment). Every 9th row books the group
    // class, every 13th has 15% off with original price 1000 higher, every 17th is a loyalty
    // reward and every 5th has a review. For size 300 that gives 30 cancelled and 60 reviewed.
    execOrThrow(
        bench->db,
        QStringLiteral(
            "insert into public.appointments (pro_id, employee_id, client_id, service_id,"
            " service_name, appointment_date, duration, status, price, original_price,"
            " discount_percent, is_loyalty_reward, has_review, cancel_reason,"
            " prepayment_status, prepayment_amount)"
            " select $1, $1, 'client-' || (i % 400),"
            " case when i % 9 = 0 then 'bench-yoga-' || $1 end, 'Service ' || (i % 12),"
            " timestamptz '2030-01-01T14:00:00Z' + (i % 30) * interval '1 day'"
            "   + (i % 9) * interval '1 hour',"
            " 30 + (i % 4) * 15,"
            " (array['confirmed','confirmed','confirmed','confirmed','confirmed','completed',"
            "        'pending','cancelled','no_show','confirmed'])[i % 10 + 1],"
            " 5000 + (i % 7) * 500, 5000 + (i % 7) * 500 + case when i % 13 = 0 then 1000"
            "   else 0 end,"
            " case when i % 13 = 0 then 15 end, i % 17 = 0, i % 5 = 0,"
            " case when i % 10 = 7 then (array['client','pro','prepayment_rejected'])[i % 3 + 1]"
            " end,"
            " case when i % 10 = 8 then 'confirmed' end, case when i % 10 = 8 then 2000 end"
            " from generate_series(0, $2::int - 1) i"),
        {ownerId, size});
    // One review per reviewed appointment, dated at the appointment so it lands inside the month
    // window; the rating is 3, 4 or 5 from the id's length.
    execOrThrow(
        bench->db,
        QStringLiteral("insert into public.reviews (pro_id, appointment_id, rating, created_at)"
                       " select pro_id, id, 3 + (length(id) % 3), appointment_date"
                       " from public.appointments where pro_id = $1 and has_review"),
        {ownerId});
    // 25 claims, one a day from Jan 2 to Jan 26, alternating free_service and discount, all inside
    // the month.
    execOrThrow(
        bench->db,
        QStringLiteral("insert into public.loyalty_claims (pro_id, reward_type, service_price,"
                       " claimed_at) select $1, case when i % 2 = 0 then 'free_service'"
                       " else 'discount' end, 5000, timestamptz '2030-01-02T15:00:00Z'"
                       " + i * interval '1 day' from generate_series(0, 24) i"),
        {ownerId});
}

// The month's rows as the service reads them, for the computation alone.
void readRowsOnce(Salon &salon, int size)
{
    SupabaseClient &db = *salon.client;
    const QString owner = salon.owner.id;
    stats::PeriodRows &rows = salon.rows;
    // Mirrors kAppointmentsSql: ordering by date, then id, makes the cut at the cap deterministic
    // when dates tie.
    rows.appointments = await(db.from("appointments")
                                  .select(stats::appointmentKeys().selectList())
                                  .eq("pro_id", owner)
                                  .gte("appointment_date", kLower)
                                  .lt("appointment_date", kUpper)
                                  .order("appointment_date", true)
                                  .order("id", true)
                                  .limit(stats::appointmentRowCap)
                                  .execute());
    rows.reviews = await(db.from("reviews")
                             .select("appointment_id, rating")
                             .eq("pro_id", owner)
                             .gte("created_at", kLower)
                             .lt("created_at", kUpper)
                             .execute());
    rows.loyaltyClaims = await(db.from("loyalty_claims")
                                   .select("reward_type, service_price")
                                   .eq("pro_id", owner)
                                   .gte("claimed_at", kLower)
                                   .lt("claimed_at", kUpper)
                                   .execute());
    // Group config and available minutes come from the service itself, so the computation
    // benchmarks see exactly what a full call would have.
    StatsService service(salon.client.get());
    rows.groups = await(service.fetchGroupServiceConfig(owner));
    rows.availableMinutes = await(service.computeAvailableMinutes(owner, kMonth));
    // The owner takes bookings and has no staff: the members the service finds.
    rows.members = QStringList{owner};
    rows.unassignedMember = owner;
    rows.zone = kZone;
    rows.locale = QLocale(QStringLiteral("fr"));
    // Guards the seed: a row outside the window or a read cut below the seeded count would make
    // the computation time a smaller month than the name says.
    if (rows.appointments.size() != size)
        throw std::runtime_error("the month does not hold its appointments");
}

void setUp()
{
    bench->backend.start();
    bench->backend.openDatabase(bench->db);
    for (int size : kSizes) {
        Salon salon;
        // Each size gets its own client and owner, with the size in the email so the sign-ups do
        // not collide.
        salon.client = benchClient(bench->backend);
        salon.owner = signUpPro(*salon.client,
                                QStringLiteral("bench-stats-%1@salon.cr").arg(size),
                                QStringLiteral("cr"));
        seed(salon.owner.id, size);
        bench->salons.emplace(size, std::move(salon));
    }
    // A salon's tables have their statistics (the server's autovacuum keeps them): without
    // them the planner picks plans no salon would run.
    execOrThrow(bench->db, QStringLiteral("analyze public.appointments"));
    // Runs after analyze so these reads use the planned statistics, though only their rows, not
    // their timing, are kept.
    for (int size : kSizes)
        readRowsOnce(bench->salons.at(size), size);
}

void PastComputation(benchmark::State &state)
{
    const stats::PeriodRows &rows = salonOf(state).rows;
    // No manual time here: the library picks the iteration count, and only the pure computation on
    // prebuilt rows is measured.
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::pastStatsOf(rows));
}

void FutureComputation(benchmark::State &state)
{
    const stats::PeriodRows &rows = salonOf(state).rows;
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::futureStatsOf(rows));
}

// The whole call, from the request to the figures; every figure is checked against the
// period's size (a cut read or a failed one stops the benchmark).
void endToEnd(benchmark::State &state, bool past)
{
    Salon &salon = salonOf(state);
    const int size = int(state.range(0));
    // Built once outside the timed loop, so its construction is not counted in the iterations.
    StatsService service(salon.client.get());
    timeEachIteration(
        state,
        [&] {
            const QVariantMap figures =
                past ? await(service.calculatePastStats(salon.owner.id, kMonth, {}, "fr"))
                     : await(service.calculateFutureStats(salon.owner.id, kMonth, {}, "fr"));
            // The truncated flag must equal what reachedRowCap reports for the seeded size; a
            // mismatch means the read came back cut or short, and the lambda's false ends the run
            // with the message.
            return figures.value(stats::key::truncated).toBool() ==
                   stats::reachedRowCap(size);
        },
        "the month was not read as it is");
}

void PastEndToEnd(benchmark::State &state)
{
    endToEnd(state, true);
}

void FutureEndToEnd(benchmark::State &state)
{
    endToEnd(state, false);
}

// The floor: the statements the call runs, one after another in one request transaction.
void readThroughLibpq(benchmark::State &state, bool past)
{
    const Salon &salon = salonOf(state);
    const QString owner = salon.owner.id;
    timeLibpqFloor(
        state, bench->db, salon.owner.claims,
        [&](DbConnection &db) {
            // && short-circuits, so the first failing statement skips the rest and the iteration
            // reports failure.
            bool ok = db.exec(kSalonSql, {owner}).ok() &&
                      db.exec(kAppointmentsSql, {owner, kLower, kUpper}).ok() &&
                      db.exec(kGroupsSql, {owner}).ok() && db.exec(kMembersSql, {owner}).ok();
            // Only past stats read reviews and claims, matching the extra reads the past call
            // makes.
            if (past) {
                ok = ok && db.exec(kReviewsSql, {owner, kLower, kUpper}).ok() &&
                     db.exec(kClaimsSql, {owner, kLower, kUpper}).ok();
            }
            return ok;
        },
        "the reads failed");
}

void PastRowsThroughLibpq(benchmark::State &state)
{
    readThroughLibpq(state, true);
}

void FutureRowsThroughLibpq(benchmark::State &state)
{
    readThroughLibpq(state, false);
}

void registerBenchmarks()
{
    // Computation runs keep automatic iteration counts and timing, since they do no I/O.
    for (const auto &[name, run] : {std::pair{"PastComputation", &PastComputation},
                                    std::pair{"FutureComputation", &FutureComputation}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        b->Unit(benchmark::kMillisecond);
    }
    for (const auto &[name, run] :
         {std::pair{"PastEndToEnd", &PastEndToEnd}, std::pair{"FutureEndToEnd", &FutureEndToEnd},
          std::pair{"PastRowsThroughLibpq", &PastRowsThroughLibpq},
          std::pair{"FutureRowsThroughLibpq", &FutureRowsThroughLibpq}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int size : kSizes)
            b->Arg(size);
        // Fixed iterations and manual time for every run that touches the database; kIterations is
        // also what timedRun passes, so the names it builds match these runs.
        b->Iterations(kIterations)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

std::string timedRun(const char *benchmark, int size)
{
    return manualTimeRun(benchmark, size, kIterations);
}

std::string computationRun(const char *benchmark, int size)
{
    // Builds the name Google Benchmark gives a run with one Arg and neither fixed iterations nor
    // manual time, e.g. "PastComputation/300".
    return QStringLiteral("%1/%2").arg(QLatin1String(benchmark)).arg(size).toStdString();
}

std::vector<Ratio> ratios()
{
    // Four ratios per size, twelve in all; each compares the first run against the second, and the
    // computation ratios are taken against the floor of the same direction.
    std::vector<Ratio> all;
    for (int size : kSizes) {
        const std::string rows = std::to_string(size) + " rows";
        all.push_back({"past, " + rows + ", end to end / libpq floor",
                       timedRun("PastEndToEnd", size), timedRun("PastRowsThroughLibpq", size)});
        all.push_back({"future, " + rows + ", end to end / libpq floor",
                       timedRun("FutureEndToEnd", size),
                       timedRun("FutureRowsThroughLibpq", size)});
        all.push_back({"past, " + rows + ", computation alone / libpq floor",
                       computationRun("PastComputation", size),
                       timedRun("PastRowsThroughLibpq", size)});
        all.push_back({"future, " + rows + ", computation alone / libpq floor",
                       computationRun("FutureComputation", size),
                       timedRun("FutureRowsThroughLibpq", size)});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Registration must come first; ratios() here only builds run names and reads no results.
    registerBenchmarks();
    return runBenchmarks(argc, argv, bench, setUp, ratios());
}

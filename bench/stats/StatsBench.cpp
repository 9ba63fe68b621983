// The statistics of a month of 3,000 appointments (the read's cap), past and forecast: the
// computation alone on rows read beforehand, the whole call through a local gateway (the
// owner's row, then appointments, group services and, for the past, reviews and loyalty
// claims at once), and the floor, the same statements through libpq on a warmed connection
// under the owner's role and claims. Starts a throw-away backend; prints the ratios.
#include "shared_lib/services/StatsService.h"

#include "backend/db/DbConnection.h"
#include "backend/db/RequestScope.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/SetUpSql.h"
#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/stats/PeriodStats.h"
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
using brisq::server::Expected;
using brisq::test::await;

namespace {

const QTimeZone kZone("America/Costa_Rica");
const DateTimeRange kMonth{QDateTime(QDate(2030, 1, 1), QTime(0, 0), kZone),
                           QDateTime(QDate(2030, 1, 31), QTime(0, 0), kZone)};
const QString kLower = QStringLiteral("2030-01-01T06:00:00.000Z");
const QString kUpper = QStringLiteral("2030-02-01T06:00:00.000Z");

// The statements of the reads, each answering its rows as one JSON array.
const QString kSalonSql =
    QStringLiteral("select coalesce(json_agg(t), '[]') from (select opening_hours, market"
                   " from public.professionals where id = $1 limit 1) t");
const QString kAppointmentsSql =
    QStringLiteral("select coalesce(json_agg(t), '[]') from (select %1 from public.appointments"
                   " where pro_id = $1 and appointment_date >= $2 and appointment_date < $3"
                   " limit 3000) t")
        .arg(stats::appointmentKeys().selectList());
const QString kGroupsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select id, slot_capacity, slot_capacity_overrides"
    " from public.services where pro_id = $1 and group_booking_enabled = true) t");
const QString kReviewsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select appointment_id, rating from public.reviews"
    " where pro_id = $1 and created_at >= $2 and created_at < $3) t");
const QString kClaimsSql = QStringLiteral(
    "select coalesce(json_agg(t), '[]') from (select reward_type, service_price"
    " from public.loyalty_claims where pro_id = $1 and claimed_at >= $2 and claimed_at < $3) t");

struct Bench {
    BenchBackend backend;
    std::unique_ptr<SupabaseClient> client;
    BenchUser owner;
    DbConnection db;
    stats::PeriodRows rows; // the month's rows, read once for the computation alone
};
Bench *bench = nullptr;

// A month of a busy salon: 3,000 appointments of every status over 12 services (one of them a
// group class), 400 clients, discounts, loyalty rewards, reviews and claims.
void seed(const QString &ownerId)
{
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
                       " ('bench-yoga', $1, 'Yoga', true, 6, '{\"18:00\": 10}')"),
        {ownerId});
    execOrThrow(
        bench->db,
        QStringLiteral(
            "insert into public.appointments (pro_id, employee_id, client_id, service_id,"
            " service_name, appointment_date, duration, status, price, original_price,"
            " discount_percent, is_loyalty_reward, has_review, cancel_reason,"
            " prepayment_status, prepayment_amount)"
            " select $1, $1, 'client-' || (i % 400),"
            " case when i % 9 = 0 then 'bench-yoga' end, 'Service ' || (i % 12),"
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
            " from generate_series(0, 2999) i"),
        {ownerId});
    execOrThrow(
        bench->db,
        QStringLiteral("insert into public.reviews (pro_id, appointment_id, rating, created_at)"
                       " select pro_id, id, 3 + (length(id) % 3), appointment_date"
                       " from public.appointments where pro_id = $1 and has_review"),
        {ownerId});
    execOrThrow(
        bench->db,
        QStringLiteral("insert into public.loyalty_claims (pro_id, reward_type, service_price,"
                       " claimed_at) select $1, case when i % 2 = 0 then 'free_service'"
                       " else 'discount' end, 5000, timestamptz '2030-01-02T15:00:00Z'"
                       " + i * interval '1 day' from generate_series(0, 24) i"),
        {ownerId});
}

// The month's rows as the service reads them, for the computation alone.
void readRowsOnce()
{
    SupabaseClient &db = *bench->client;
    const QString owner = bench->owner.id;
    stats::PeriodRows &rows = bench->rows;
    rows.appointments = await(db.from("appointments")
                                  .select(stats::appointmentKeys().selectList())
                                  .eq("pro_id", owner)
                                  .gte("appointment_date", kLower)
                                  .lt("appointment_date", kUpper)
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
    StatsService service(bench->client.get());
    rows.groups = await(service.fetchGroupServiceConfig(owner));
    rows.availableMinutes = await(service.computeAvailableMinutes(owner, kMonth));
    rows.zone = kZone;
    rows.locale = QLocale(QStringLiteral("fr"));
    if (rows.appointments.size() != stats::appointmentRowCap)
        throw std::runtime_error("the month does not hold 3,000 appointments");
}

void setUp()
{
    bench->backend.start();
    bench->client = benchClient(bench->backend);
    bench->owner =
        signUpPro(*bench->client, QStringLiteral("bench-stats@salon.cr"), QStringLiteral("cr"));
    bench->backend.openDatabase(bench->db);
    seed(bench->owner.id);
    readRowsOnce();
}

void PastComputation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::pastStatsOf(bench->rows));
}

void FutureComputation(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::futureStatsOf(bench->rows));
}

void PastEndToEnd(benchmark::State &state)
{
    StatsService service(bench->client.get());
    for (auto _ : state) {
        const QVariantMap figures =
            await(service.calculatePastStats(bench->owner.id, kMonth, {}, "fr"));
        if (figures.value(stats::key::truncated) != QVariant(true))
            state.SkipWithError("the month was not read whole");
        benchmark::DoNotOptimize(figures);
    }
}

void FutureEndToEnd(benchmark::State &state)
{
    StatsService service(bench->client.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            await(service.calculateFutureStats(bench->owner.id, kMonth, {}, "fr")));
}

// The floor: the statements the call runs, one after another in one request transaction.
void readThroughLibpq(benchmark::State &state, bool past)
{
    const QString owner = bench->owner.id;
    for (auto _ : state) {
        const Expected<void, DbError> ran = runAsRequest(
            bench->db, QStringLiteral("authenticated"), bench->owner.claims, [&](DbConnection &db) {
                benchmark::DoNotOptimize(db.exec(kSalonSql, {owner}).scalar());
                benchmark::DoNotOptimize(
                    db.exec(kAppointmentsSql, {owner, kLower, kUpper}).scalar());
                benchmark::DoNotOptimize(db.exec(kGroupsSql, {owner}).scalar());
                if (past) {
                    benchmark::DoNotOptimize(
                        db.exec(kReviewsSql, {owner, kLower, kUpper}).scalar());
                    benchmark::DoNotOptimize(db.exec(kClaimsSql, {owner, kLower, kUpper}).scalar());
                }
                return true;
            });
        benchmark::DoNotOptimize(ran);
    }
}

void PastRowsThroughLibpq(benchmark::State &state)
{
    readThroughLibpq(state, true);
}

void FutureRowsThroughLibpq(benchmark::State &state)
{
    readThroughLibpq(state, false);
}

} // namespace

BENCHMARK(PastComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(FutureComputation)->Unit(benchmark::kMillisecond);
BENCHMARK(PastEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(FutureEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(PastRowsThroughLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(FutureRowsThroughLibpq)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(
        argc, argv, bench, setUp,
        {{"Past, end to end / libpq floor", "PastEndToEnd", "PastRowsThroughLibpq"},
         {"Future, end to end / libpq floor", "FutureEndToEnd", "FutureRowsThroughLibpq"},
         {"Past, computation alone / libpq floor", "PastComputation", "PastRowsThroughLibpq"},
         {"Future, computation alone / libpq floor", "FutureComputation",
          "FutureRowsThroughLibpq"}});
}

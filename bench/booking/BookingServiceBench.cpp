// The free times of one salon day through the booking service: three reads through a local
// gateway (owner row, rules, booked slots; the rules and slots at once) and the search. A
// day of 12 open hours, a few rules and 20 bookings of the person; the gateway runs in a
// temporary folder started here.
#include "shared_lib/services/BookingService.h"

#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

using namespace brisq::bench;
using namespace brisq::shared;
using brisq::backend::SupabaseClient;
using brisq::test::await;

namespace {

struct Bench {
    BenchBackend backend;
    std::unique_ptr<SupabaseClient> client;
    QString ownerId;
};
Bench *bench = nullptr;

const QDateTime kDay(QDate(2030, 1, 7), QTime(8, 0), QTimeZone("America/Costa_Rica"));

void setUp()
{
    bench->backend.start();
    bench->client = benchClient(bench->backend);
    SupabaseClient &db = *bench->client;
    bench->ownerId = signUpPro(db, QStringLiteral("bench-slots@salon.cr"), QStringLiteral("cr")).id;
    const QVariantMap monday{{"open", "07:00"}, {"close", "19:00"}, {"closed", false}};
    await(db.from("professionals")
              .update({{"opening_hours", QVariantMap{{"monday", monday}}}, {"market", "cr"}})
              .eq("id", bench->ownerId)
              .execute());
    QVariantList rules;
    rules << QVariantMap{{"pro_id", bench->ownerId}, {"type", "recurring"},
                         {"scope", "shop"},          {"days", QVariantList{"monday"}},
                         {"start_time", "12:00"},    {"end_time", "12:30"}}
          << QVariantMap{{"pro_id", bench->ownerId}, {"type", "punctual"},
                         {"scope", "personal"},      {"start_date", "2030-01-07"},
                         {"start_time", "17:00"},    {"end_time", "17:20"}};
    await(db.from("unavailabilities").insert(rules).execute());
    // Bookings of 20 minutes every 35 minutes from 07:00: gaps of 15 minutes in between.
    QVariantList appointments;
    for (int i = 0; i < 20; ++i)
        appointments << QVariantMap{
            {"pro_id", bench->ownerId},
            {"employee_id", bench->ownerId},
            {"appointment_date", kDay.addSecs(-3600 + qint64(i) * 35 * 60).toUTC()},
            {"duration", 20},
            {"status", "confirmed"}};
    await(db.from("appointments").insert(appointments).execute());
}

void GetAvailableSlots(benchmark::State &state)
{
    BookingService booking(bench->client.get());
    qsizetype slots = 0;
    for (auto _ : state) {
        const AvailableSlotsResult result =
            await(booking.readAvailableSlots(kDay, bench->ownerId, bench->ownerId, 30));
        if (result.failed || result.slots.isEmpty())
            state.SkipWithError("no free slots read");
        slots = result.slots.size();
        benchmark::DoNotOptimize(result);
    }
    // What one read finds, to see that the day's rules and bookings were taken into account.
    state.counters["slots"] = double(slots);
}

} // namespace

BENCHMARK(GetAvailableSlots)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, bench, setUp);
}

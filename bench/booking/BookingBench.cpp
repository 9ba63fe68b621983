// The free-slot search of one day open 07:00–19:00 in the salon's zone with 200 booked
// intervals of 2 minutes at fixed pseudo-random starts: the walk on ready intervals, and the
// whole search from rows as the backend returns them (rows read, rules applied, walk).
#include "shared_lib/booking/FreeSlots.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace brisq::shared;

namespace {

const QTimeZone kZone("America/Costa_Rica");
const QDate kDay(2024, 3, 14);
constexpr int kBooked = 200;

// A fixed seed (14) gives the same 200 starts on every run. Minutes run from 420 to 1138, so even
// the last 2-minute interval ends by 19:00 (1140). Starts are unsorted and may overlap or repeat.
QList<BookedInterval> bookedIntervals()
{
    std::mt19937 random(14);
    std::uniform_int_distribution<int> minute(7 * 60, 19 * 60 - 2);
    QList<BookedInterval> intervals;
    for (int i = 0; i < kBooked; ++i) {
        const int at = minute(random);
        // Minute of day split into hour and minute, e.g. 755 gives 12:35.
        intervals.append({QDateTime(kDay, QTime(at / 60, at % 60), kZone), 2});
    }
    return intervals;
}

void computeAvailableSlotsDay(benchmark::State &state)
{
    QList<BlockedInterval> blocked;
    for (const BookedInterval &b : bookedIntervals())
        blocked.append({b.start, b.end()});
    const QDateTime opening(kDay, QTime(7, 0), kZone);
    const QDateTime closing(kDay, QTime(19, 0), kZone);
    // The earliest allowed start lies a day before opening, so it falls before the whole open
    // range.
    const QDateTime earliest = opening.addDays(-1);
    const int slotMinutes = int(state.range(0));
    qsizetype found = 0;
    for (auto _ : state) {
        const auto slots = computeAvailableSlots(opening, closing, earliest, blocked, slotMinutes);
        found = slots.size();
        benchmark::DoNotOptimize(slots);
    }
    // Holds the count from the last iteration only.
    state.counters["slots"] = double(found);
}
// The argument is the slot length in minutes.
BENCHMARK(computeAvailableSlotsDay)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

void computeFreeSlotsFromRows(benchmark::State &state)
{
    QVariantMap thursday{{QStringLiteral("open"), QStringLiteral("07:00")},
                         {QStringLiteral("close"), QStringLiteral("19:00")}};
    const QVariantMap owner{
        {QStringLiteral("opening_hours"), QVariantMap{{QStringLiteral("thursday"), thursday}}}};
    FreeSlotInputs inputs;
    // kDay is a Thursday, so the search reads the "thursday" opening hours.
    inputs.day = slotSearchDay(owner, QDateTime(kDay, QTime(0, 0), kZone), kZone);
    for (const BookedInterval &b : bookedIntervals()) {
        // Each booking becomes a row with its start as a UTC ISO string with milliseconds and its
        // duration, like a backend reply.
        inputs.bookedRows.append(QVariantMap{
            {QStringLiteral("appointment_date"), b.start.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("total_duration"), b.durationMinutes}});
    }
    // A shop rule blocking 12:00–13:00 on Thursdays.
    inputs.shopRules.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("recurring")},
                                        {QStringLiteral("days"), QStringList{"thursday"}},
                                        {QStringLiteral("start_time"), QStringLiteral("12:00")},
                                        {QStringLiteral("end_time"), QStringLiteral("13:00")}});
    inputs.durationMinutes = 5;
    inputs.now = QDateTime(kDay.addDays(-1), QTime(0, 0), kZone);
    // Inputs are built once; only computeFreeSlots is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(computeFreeSlots(inputs));
}
BENCHMARK(computeFreeSlotsFromRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The free times of one salon day through the booking service: three reads through a local
// gateway (owner row, rules, booked slots; the rules and slots at once) and the search. A
// day of 12 open hours, a few rules and 20 bookings of the person; the gateway runs in a
// temporary folder started here.
#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/Async.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>

using namespace brisq;
using namespace brisq::shared;

namespace {

struct Bench {
    QTemporaryDir dir;
    QProcess process;
    std::unique_ptr<backend::SupabaseClient> client;
    QString ownerId;
};
Bench *bench = nullptr;

const QDateTime kDay(QDate(2030, 1, 7), QTime(8, 0), QTimeZone("America/Costa_Rica"));

QString seed()
{
    backend::SupabaseClient &db = *bench->client;
    const backend::AuthResponse r = test::await(
        db.auth().signUp(QStringLiteral("bench-slots@salon.cr"), QStringLiteral("secret1"),
                         {{QStringLiteral("account_type"), QStringLiteral("pro")},
                          {QStringLiteral("market"), QStringLiteral("cr")}}));
    if (!r.user)
        return QStringLiteral("sign-up failed");
    bench->ownerId = r.user->id;
    const QVariantMap monday{{"open", "07:00"}, {"close", "19:00"}, {"closed", false}};
    test::await(db.from("professionals")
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
    test::await(db.from("unavailabilities").insert(rules).execute());
    // Bookings of 20 minutes every 35 minutes from 07:00: gaps of 15 minutes in between.
    QVariantList appointments;
    for (int i = 0; i < 20; ++i)
        appointments << QVariantMap{
            {"pro_id", bench->ownerId},
            {"employee_id", bench->ownerId},
            {"appointment_date", kDay.addSecs(-3600 + qint64(i) * 35 * 60).toUTC()},
            {"duration", 20},
            {"status", "confirmed"}};
    test::await(db.from("appointments").insert(appointments).execute());
    return {};
}

QString setUp()
{
    if (!bench->dir.isValid())
        return QStringLiteral("no temporary folder");
    bench->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench->process.start(QStringLiteral(BRISQ_GATEWAY_PROGRAM),
                         {QStringLiteral("--data"), bench->dir.path()});
    if (!bench->process.waitForStarted(10000))
        return QStringLiteral("cannot start the gateway");
    while (!bench->process.canReadLine()) {
        if (!bench->process.waitForReadyRead(120000))
            return QStringLiteral("the gateway did not get ready");
    }
    const QJsonObject ready = QJsonDocument::fromJson(bench->process.readLine()).object();
    backend::SupabaseOptions options;
    options.url = QUrl(ready.value(QLatin1String("url")).toString());
    options.anonKey = ready.value(QLatin1String("anon_key")).toString();
    options.auth.autoRefreshToken = false;
    options.auth.persistSession = false;
    bench->client = std::make_unique<backend::SupabaseClient>(options);
    try {
        return seed();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

void tearDown()
{
    bench->client.reset();
    ::kill(pid_t(bench->process.processId()), SIGTERM);
    bench->process.waitForFinished(60000);
}

void GetAvailableSlots(benchmark::State &state)
{
    BookingService booking(bench->client.get());
    qsizetype slots = 0;
    for (auto _ : state) {
        const AvailableSlotsResult result =
            test::await(booking.readAvailableSlots(kDay, bench->ownerId, bench->ownerId, 30));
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Bench state;
    bench = &state;
    if (const QString error = setUp(); !error.isEmpty()) {
        std::fprintf(stderr, "bench_booking_service: %s\n", qPrintable(error));
        tearDown();
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    tearDown();
    return 0;
}

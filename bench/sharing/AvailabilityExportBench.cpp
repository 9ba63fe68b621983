// The export of 1, 3 and 7 days (a full week: goal under 1 s) of free slots in the tall format:
// each day's free slots read through a local gateway (owner row, then rules and booked slots
// at once, then the search), the slots cut into pages and every page drawn at three times its
// size (1,260 × 2,520) and encoded as PNG, on as many threads as the export uses. Its floor,
// the physical limit: the same reads through libpq on a warmed connection under the owner's
// claims, then the same number of bare images of that size, allocated, filled with a gradient
// and encoded the same way on the same threads. Beside them, the reads through the gateway
// alone and the bare images alone.
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/CanvasAllocation.h"
#include "apps/pro/widgets/share_card/ParallelPages.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "backend/db/DbConnection.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/LibpqFloor.h"
#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace brisq;
using namespace brisq::bench;
using brisq::backend::SupabaseClient;
using brisq::test::await;

namespace {

struct Bench {
    BenchBackend backend;
    server::DbConnection db;
    std::unique_ptr<SupabaseClient> client;
    BenchUser owner;
    std::map<int, int> pages; // by number of days: the pages exported, counted once
};
Bench *fixture = nullptr;

constexpr int kDayCounts[] = {1, 3, 7};
constexpr int kIterations = 5;
const QDate kMonday(2030, 1, 7);

int daysOf(const benchmark::State &state)
{
    return int(state.range(0));
}

void setUp()
{
    if (!app::loadAppFonts().isEmpty())
        throw std::runtime_error("bundled fonts not loaded");
    fixture->backend.start();
    fixture->backend.openDatabase(fixture->db);
    fixture->client = benchClient(fixture->backend);
    SupabaseClient &db = *fixture->client;
    fixture->owner = signUpPro(db, QStringLiteral("bench-share@salon.ci"), QStringLiteral("ci"));
    // Open 08:00-20:00 every day, a lunch break: some 20 free half hours a day, two tall pages.
    QVariantMap week;
    for (const char *day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday",
                            "sunday"}) {
        week.insert(QString::fromLatin1(day),
                    QVariantMap{{"open", "08:00"}, {"close", "20:00"}, {"closed", false},
                                {"breaks", QVariantList{QVariantMap{{"start", "12:30"}, {"end", "13:30"}}}}});
    }
    await(db.from("professionals")
              .update({{"opening_hours", week}, {"market", "ci"}})
              .eq("id", fixture->owner.id)
              .execute());
}

// The days' slots from Monday, read one day after the other as the sheet would.
QList<QStringList> daySlots(int dayCount)
{
    shared::BookingService booking(fixture->client.get());
    QList<QStringList> days;
    for (int i = 0; i < dayCount; ++i) {
        const QDateTime day(kMonday.addDays(i), QTime(12, 0), Qt::UTC);
        const shared::AvailableSlotsResult read =
            await(booking.readAvailableSlots(day, fixture->owner.id, fixture->owner.id, 30));
        if (read.failed)
            throw std::runtime_error("free slots not read");
        QStringList labels;
        for (const shared::AvailableSlot &slot : read.slots)
            labels.append(slot.label);
        days.append(labels);
    }
    return days;
}

QList<app::ShareCardContent> pagesOfDays(const QList<QStringList> &days)
{
    QList<app::ShareCardContent> pages;
    for (int i = 0; i < days.size(); ++i) {
        app::ShareCardContent base;
        base.title = QStringLiteral("Duruvav du Centre");
        base.dateLabel = QStringLiteral("lundi %1 janvier 2030").arg(7 + i);
        base.serviceName = QStringLiteral("Tous les services");
        base.providerLabel = QStringLiteral("Awa");
        base.options.decorationStyle = QStringLiteral("leaf");
        pages.append(app::shareCardPages(days.at(i), base));
    }
    return pages;
}

void ExportDaysTall(benchmark::State &state)
{
    const int days = daysOf(state);
    for (auto _ : state) {
        const QList<app::RenderedPage> rendered = app::renderSharePages(pagesOfDays(daySlots(days)));
        if (rendered.isEmpty())
            state.SkipWithError("no page rendered");
        fixture->pages[days] = int(rendered.size());
        benchmark::DoNotOptimize(rendered.constData());
    }
    state.counters["pages"] = fixture->pages[days];
}

void ReadDaySlots(benchmark::State &state)
{
    const int dayCount = daysOf(state);
    for (auto _ : state) {
        const QList<QStringList> days = daySlots(dayCount);
        benchmark::DoNotOptimize(days.constData());
    }
}

// The reads of the days' slots through libpq, one request of the owner: per day the owner's
// row, their rules and the day's booked slots, each answered as one JSON array.
bool readDaysThroughLibpq(server::DbConnection &db, int dayCount)
{
    const QString id = fixture->owner.id;
    for (int i = 0; i < dayCount; ++i) {
        const QDateTime start = kMonday.addDays(i).startOfDay(QTimeZone::utc());
        const bool read =
            db.exec(QStringLiteral("select coalesce(json_agg(t), '[]') from (select opening_hours,"
                                   " max_advance_booking_date, market from public.professionals"
                                   " where id = $1) t"),
                    {id})
                .ok() &&
            db.exec(QStringLiteral("select coalesce(json_agg(t), '[]') from (select * from"
                                   " public.unavailabilities where pro_id = $1) t"),
                    {id})
                .ok() &&
            db.exec(QStringLiteral("select coalesce(json_agg(t), '[]') from (select"
                                   " appointment_date, total_duration, service_id from"
                                   " public.booked_slots where pro_id = $1 and employee_id = $1"
                                   " and status = 'confirmed' and appointment_date >= $2"
                                   " and appointment_date < $3) t"),
                    {id, start.toString(Qt::ISODateWithMs), start.addDays(1).toString(Qt::ISODateWithMs)})
                .ok();
        if (!read)
            return false;
    }
    return true;
}

QByteArray bareImage(int encodingBands)
{
    const shared::ShareFormat &tall = shared::shareFormatFor(QStringLiteral("tall"));
    // Its memory taken as the export takes a page's.
    QImage image = app::allocateTransparentCanvas(QSize(3 * tall.width, 3 * tall.height));
    QPainter painter(&image);
    QLinearGradient fill(0, 0, image.width(), image.height());
    fill.setColorAt(0, QColor(0x2C, 0x2C, 0x2C));
    fill.setColorAt(1, QColor(0x45, 0x3A, 0x30));
    painter.fillRect(image.rect(), fill);
    painter.end();
    return app::encodePng(image, encodingBands);
}

// `pages` bare images, on the threads the export uses.
void encodeBareImages(int pages)
{
    const std::vector<QByteArray> pngs = app::renderPagesInParallel<QByteArray>(
        pages, [](qsizetype, int encodingBands) { return bareImage(encodingBands); });
    benchmark::DoNotOptimize(pngs.data());
}

// The pages the export of `days` makes (two tall pages a day when it has not run).
int pagesOf(int days)
{
    const auto counted = fixture->pages.find(days);
    return counted != fixture->pages.end() ? counted->second : days * 2;
}

void BareImagesOfTheDays(benchmark::State &state)
{
    const int pages = pagesOf(daysOf(state));
    for (auto _ : state)
        encodeBareImages(pages);
    state.counters["pages"] = pages;
}

// The physical limit of the export: the reads through libpq, then the bare images.
void ExportFloor(benchmark::State &state)
{
    const int days = daysOf(state);
    const int pages = pagesOf(days);
    timeLibpqFloor(
        state, fixture->db, fixture->owner.claims,
        [&](server::DbConnection &db) {
            if (!readDaysThroughLibpq(db, days))
                return false;
            encodeBareImages(pages);
            return true;
        },
        "the reads failed");
    state.counters["pages"] = pages;
}

void registerBenchmarks()
{
    // The export first: the floor and the bare images make as many pages as it made.
    for (const auto &[name, run] :
         {std::pair{"ExportDaysTall", &ExportDaysTall}, std::pair{"ExportFloor", &ExportFloor},
          std::pair{"ReadDaySlots", &ReadDaySlots},
          std::pair{"BareImagesOfTheDays", &BareImagesOfTheDays}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (int days : kDayCounts)
            b->Arg(days);
        b->Iterations(kIterations);
        if (run == &ExportFloor)
            b->UseManualTime();
        else
            b->UseRealTime();
        b->Unit(benchmark::kMillisecond);
    }
}

std::vector<Ratio> ratios()
{
    std::vector<Ratio> all;
    for (int days : kDayCounts) {
        const std::string arg =
            QStringLiteral("/%1/iterations:%2").arg(days).arg(kIterations).toStdString();
        const std::string label =
            QString::fromLatin1(days == 1 ? "%1 day" : "%1 days").arg(days).toStdString();
        all.push_back({label + ": export / floor", "ExportDaysTall" + arg + "/real_time",
                       "ExportFloor" + arg + "/manual_time"});
        all.push_back({label + ": export / bare images", "ExportDaysTall" + arg + "/real_time",
                       "BareImagesOfTheDays" + arg + "/real_time"});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}

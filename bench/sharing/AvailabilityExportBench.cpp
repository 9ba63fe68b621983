// The export of a full week of free slots in the tall format (goal: under 1 s): the seven
// days' free slots read through a local gateway (owner row, rules, booked slots, then the
// search), the slots cut into pages and every page drawn at three times its size (1,260 ×
// 2,520) and encoded as PNG, on as many threads as the export uses. Beside it, the reads alone
// and the physical limit of the images: the same number of bare images of that size, a
// gradient filled and encoded the same way.
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"
#include "bench/support/BenchProgram.h"
#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "tests/support/Async.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <vector>

using namespace brisq;
using namespace brisq::bench;
using brisq::backend::SupabaseClient;
using brisq::test::await;

namespace {

struct Bench {
    BenchBackend backend;
    std::unique_ptr<SupabaseClient> client;
    QString ownerId;
    int pages = 0; // of the week, counted once
};
Bench *fixture = nullptr;

constexpr int kDays = 7;
const QDate kMonday(2030, 1, 7);

void setUp()
{
    if (!app::loadAppFonts().isEmpty())
        throw std::runtime_error("bundled fonts not loaded");
    fixture->backend.start();
    fixture->client = benchClient(fixture->backend);
    SupabaseClient &db = *fixture->client;
    fixture->ownerId =
        signUpPro(db, QStringLiteral("bench-share@salon.ci"), QStringLiteral("ci")).id;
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
              .eq("id", fixture->ownerId)
              .execute());
}

// The seven days' slots, read one day after the other as the sheet would.
QList<QStringList> weekSlots()
{
    shared::BookingService booking(fixture->client.get());
    QList<QStringList> days;
    for (int i = 0; i < kDays; ++i) {
        const QDateTime day(kMonday.addDays(i), QTime(12, 0), Qt::UTC);
        const shared::AvailableSlotsResult read =
            await(booking.readAvailableSlots(day, fixture->ownerId, fixture->ownerId, 30));
        if (read.failed)
            throw std::runtime_error("free slots not read");
        QStringList labels;
        for (const shared::AvailableSlot &slot : read.slots)
            labels.append(slot.label);
        days.append(labels);
    }
    return days;
}

QList<app::ShareCardContent> weekPages(const QList<QStringList> &days)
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

void ExportWeekTall(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<app::RenderedPage> rendered = app::renderSharePages(weekPages(weekSlots()));
        if (rendered.isEmpty())
            state.SkipWithError("no page rendered");
        fixture->pages = int(rendered.size());
        benchmark::DoNotOptimize(rendered.constData());
    }
    state.counters["pages"] = fixture->pages;
}

void ReadWeekSlots(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<QStringList> days = weekSlots();
        benchmark::DoNotOptimize(days.constData());
    }
}

QByteArray bareImage()
{
    const shared::ShareFormat &tall = shared::shareFormatFor(QStringLiteral("tall"));
    QImage image(3 * tall.width, 3 * tall.height, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, image.width(), image.height());
    fill.setColorAt(0, QColor(0x2C, 0x2C, 0x2C));
    fill.setColorAt(1, QColor(0x45, 0x3A, 0x30));
    painter.fillRect(image.rect(), fill);
    painter.end();
    return app::encodePng(image);
}

// As many bare images as the week has pages, on as many threads at once as the export uses.
void BareImagesOfTheWeek(benchmark::State &state)
{
    const int pages = fixture->pages > 0 ? fixture->pages : kDays * 2;
    const int batch = std::max(1, QThread::idealThreadCount());
    for (auto _ : state) {
        for (int from = 0; from < pages; from += batch) {
            std::vector<std::future<QByteArray>> running;
            for (int i = from; i < std::min(pages, from + batch); ++i)
                running.push_back(std::async(std::launch::async, &bareImage));
            for (std::future<QByteArray> &png : running)
                benchmark::DoNotOptimize(png.get().constData());
        }
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(ExportWeekTall)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWeekSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BareImagesOfTheWeek)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"Week export / slot reads", "ExportWeekTall", "ReadWeekSlots"},
         {"Week export / bare images", "ExportWeekTall", "BareImagesOfTheWeek"}});
}

// The share card's cost, for each format (square, story, tall), one full page drawn at three
// times its size (the tall one 1,260 × 2,520) with a glyph decoration and encoded as PNG
// (goal: under 60 ms), the drawing alone and the encoding alone. The encoding of the same
// image is the floor: a shared image cannot cost less than writing it. Beside them, the same
// image through Qt's own PNG writer at its default level, and the sizes of both files.
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "bench/support/BenchProgram.h"
#include "shared_lib/sharing/ShareCatalogues.h"

#include <QApplication>
#include <QBuffer>
#include <QTime>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace brisq;
using namespace brisq::app;

namespace {

constexpr int kIterations = 10;

// A full page of one format, and its image drawn once for the encodings alone.
struct Card {
    ShareCardContent content;
    QImage drawn;
};

struct Bench {
    std::vector<Card> cards; // in the order of shared::shareFormats()
};
Bench *fixture = nullptr;

const Card &cardOf(const benchmark::State &state)
{
    return fixture->cards.at(std::size_t(state.range(0)));
}

void setUp()
{
    if (!loadAppFonts().isEmpty())
        throw std::runtime_error("bundled fonts not loaded");
    for (const shared::ShareFormat &format : shared::shareFormats()) {
        Card card;
        ShareCardContent &content = card.content;
        for (int i = 0; i < format.slotsPerPage; ++i)
            content.slotLabels << QTime(9, 0).addSecs(i * 1800).toString(QStringLiteral("HH:mm"));
        content.title = QStringLiteral("Duruvav du Centre");
        content.dateLabel = QStringLiteral("Mardi 15 décembre");
        content.serviceName = QStringLiteral("Coupe & brushing");
        content.providerLabel = QStringLiteral("Awa");
        content.options.format = format.id;
        content.options.templateId = QStringLiteral("sage");
        content.options.primaryColor = 0xFF4A7A52;
        content.options.decorationStyle = QStringLiteral("leaf");
        content.pageCount = 2;
        card.drawn = renderShareCardImage(content);
        fixture->cards.push_back(std::move(card));
    }
}

void DrawAndEncodeCardAt3x(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray png = encodePng(renderShareCardImage(cardOf(state).content));
        benchmark::DoNotOptimize(png.constData());
    }
}

void DrawCardAt3x(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = renderShareCardImage(cardOf(state).content);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void EncodeCardPng(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray png = encodePng(cardOf(state).drawn);
        benchmark::DoNotOptimize(png.constData());
        bytes = png.size();
    }
    state.counters["file_kb"] = double(bytes) / 1024.0;
}

void EncodeCardQtPng(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!cardOf(state).drawn.save(&buffer, "PNG")) {
            state.SkipWithError("Qt's writer failed");
            return;
        }
        benchmark::DoNotOptimize(png.constData());
        bytes = png.size();
    }
    state.counters["file_kb"] = double(bytes) / 1024.0;
}

// Each benchmark once per format, named by the format's index in shared::shareFormats().
void registerBenchmarks()
{
    for (const auto &[name, run] :
         {std::pair{"DrawAndEncodeCardAt3x", &DrawAndEncodeCardAt3x},
          std::pair{"DrawCardAt3x", &DrawCardAt3x}, std::pair{"EncodeCardPng", &EncodeCardPng},
          std::pair{"EncodeCardQtPng", &EncodeCardQtPng}}) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, run);
        for (qsizetype i = 0; i < shared::shareFormats().size(); ++i)
            b->Arg(i);
        b->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
}

std::vector<bench::Ratio> ratios()
{
    std::vector<bench::Ratio> all;
    for (qsizetype i = 0; i < shared::shareFormats().size(); ++i) {
        const std::string format = shared::shareFormats().at(i).id.toStdString();
        const auto run = [i](const char *name) {
            return QStringLiteral("%1/%2/iterations:%3/real_time")
                .arg(QLatin1String(name))
                .arg(i)
                .arg(kIterations)
                .toStdString();
        };
        all.push_back({format + ": card to PNG / PNG encoding", run("DrawAndEncodeCardAt3x"),
                       run("EncodeCardPng")});
        all.push_back({format + ": drawing / PNG encoding", run("DrawCardAt3x"),
                       run("EncodeCardPng")});
        all.push_back({format + ": Qt's PNG writer / PNG encoding", run("EncodeCardQtPng"),
                       run("EncodeCardPng")});
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    registerBenchmarks();
    return bench::runBenchmarks<Bench, QApplication>(argc, argv, fixture, setUp, ratios());
}

// The share card's cost: one page of the tall format (15 slots, a glyph decoration) drawn at
// three times its size (1,260 × 2,520) and encoded as PNG (goal: under 60 ms), the drawing
// alone and the encoding alone. The encoding of the same image is the floor: a shared image
// cannot cost less than writing it. Beside them, the same image through Qt's own PNG writer at
// its default level, and the sizes of both files.
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "bench/support/BenchProgram.h"

#include <QApplication>
#include <QBuffer>
#include <QTime>

#include <benchmark/benchmark.h>

using namespace brisq;
using namespace brisq::app;

namespace {

struct Bench {
    ShareCardContent content;
    QImage drawn;
};
Bench *fixture = nullptr;

void setUp()
{
    if (!loadAppFonts().isEmpty())
        throw std::runtime_error("bundled fonts not loaded");
    ShareCardContent &content = fixture->content;
    for (int i = 0; i < 15; ++i)
        content.slotLabels << QTime(9, 0).addSecs(i * 1800).toString(QStringLiteral("HH:mm"));
    content.title = QStringLiteral("Duruvav du Centre");
    content.dateLabel = QStringLiteral("Mardi 15 décembre");
    content.serviceName = QStringLiteral("Coupe & brushing");
    content.providerLabel = QStringLiteral("Awa");
    content.options.templateId = QStringLiteral("sage");
    content.options.primaryColor = 0xFF4A7A52;
    content.options.decorationStyle = QStringLiteral("leaf");
    content.pageCount = 2;
    fixture->drawn = renderShareCardImage(content);
}

void DrawAndEncodeTallCardAt3x(benchmark::State &state)
{
    for (auto _ : state) {
        const QByteArray png = encodePng(renderShareCardImage(fixture->content));
        benchmark::DoNotOptimize(png.constData());
    }
}

void DrawTallCardAt3x(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = renderShareCardImage(fixture->content);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void EncodeTallCardPng(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray png = encodePng(fixture->drawn);
        benchmark::DoNotOptimize(png.constData());
        bytes = png.size();
    }
    state.counters["file_kb"] = double(bytes) / 1024.0;
}

void EncodeTallCardQtPng(benchmark::State &state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!fixture->drawn.save(&buffer, "PNG")) {
            state.SkipWithError("Qt's writer failed");
            return;
        }
        benchmark::DoNotOptimize(png.constData());
        bytes = png.size();
    }
    state.counters["file_kb"] = double(bytes) / 1024.0;
}

} // namespace

BENCHMARK(DrawAndEncodeTallCardAt3x)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawTallCardAt3x)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTallCardPng)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTallCardQtPng)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return bench::runBenchmarks<Bench, QApplication>(
        argc, argv, fixture, setUp,
        {{"Card to PNG / PNG encoding", "DrawAndEncodeTallCardAt3x", "EncodeTallCardPng"},
         {"Drawing / PNG encoding", "DrawTallCardAt3x", "EncodeTallCardPng"},
         {"Qt's PNG writer / PNG encoding", "EncodeTallCardQtPng", "EncodeTallCardPng"}});
}

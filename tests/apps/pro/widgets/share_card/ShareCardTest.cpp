#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/sharing/AvailabilityExport.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "apps/pro/widgets/share_card/ShareCardPainter.h"
#include "apps/pro/widgets/share_card/SlotGridGeometry.h"
#include "shared_lib/theme/AppFonts.h"
#include "tests/apps/pro/widgets/share_card/ShareCardSamples.h"
#include "tests/apps/pro/widgets/share_card/TextRecorder.h"
#include "tests/support/CaseNames.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using shared::AvailabilityShareOptions;

namespace {

struct GridCase {
    const char *name;
    double width, height;
    int slots;
    int rows;
    double cellHeight;
};

class SlotGrid : public ::testing::TestWithParam<GridCase> {};

} // namespace

TEST_P(SlotGrid, SplitsTheSpaceIntoThreeColumnsOfBoundedRows)
{
    const GridCase &c = GetParam();
    const SlotGridGeometry grid = SlotGridGeometry::of(QSizeF(c.width, c.height), c.slots);
    EXPECT_EQ(grid.rows, c.rows);
    EXPECT_DOUBLE_EQ(grid.cellWidth, (c.width - 20) / 3);
    EXPECT_DOUBLE_EQ(grid.cellHeight, c.cellHeight);
    ASSERT_EQ(grid.cells.size(), c.slots);
    for (int i = 0; i < c.slots; ++i) {
        // Left to right, top to bottom, 10 apart; a short last row starts on the left.
        EXPECT_DOUBLE_EQ(grid.cells[i].left(), (i % 3) * (grid.cellWidth + 10)) << i;
        EXPECT_DOUBLE_EQ(grid.cells[i].top(), (i / 3) * (c.cellHeight + 10)) << i;
        EXPECT_DOUBLE_EQ(grid.cells[i].height(), c.cellHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotGrid,
    ::testing::Values(GridCase{"FifteenMakeFiveRows", 364, 330, 15, 5, 58},
                      GridCase{"TallSpaceStopsAt64", 364, 600, 15, 5, 64},
                      GridCase{"ShortSpaceStopsAt44", 364, 120, 9, 3, 44},
                      GridCase{"EmptyPageKeepsOneRow", 364, 300, 0, 1, 64},
                      GridCase{"ShortLastRowOnTheLeft", 364, 190, 7, 3, 170.0 / 3}),
    brisq::test::byName);

class ShareCardPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(loadAppFonts().isEmpty());
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    }
    static void TearDownTestSuite() { AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }

    // What a page shows, as drawn texts.
    static std::unique_ptr<test::TextRecorder> paint(const ShareCardContent &content)
    {
        auto recorder = std::make_unique<test::TextRecorder>(shareCardSize(content.options));
        QPainter painter(recorder.get());
        paintShareCard(painter, content);
        return recorder;
    }
};

TEST_F(ShareCardPaint, ShowsTheHeaderPillSectionSlotsAndFooter)
{
    const ShareCardContent content = test::sampleCard({}, 4);
    const auto drawn = paint(content);
    const QStringList texts = drawn->strings();
    EXPECT_EQ(texts, (QStringList{"DD", "DURUVAV DU CENTRE", "Mardi 15 décembre",
                                  QString(QChar(0xE14E)), "Coupe & brushing", "avec Awa",
                                  "DISPONIBILITÉS", "09:00", "09:30", "10:00", "10:30",
                                  "Réservez sur Brisqueval"}));
    // Top to bottom.
    EXPECT_LT(drawn->find("Mardi 15 décembre")->position.y(), drawn->find("avec Awa")->position.y());
    EXPECT_LT(drawn->find("avec Awa")->position.y(), drawn->find("DISPONIBILITÉS")->position.y());
    EXPECT_LT(drawn->find("10:30")->position.y(), drawn->find("Réservez sur Brisqueval")->position.y());
    EXPECT_EQ(drawn->find("09:00")->family, shared::AppFonts::kSans);
}

TEST_F(ShareCardPaint, SwitchesAndCustomTextsChangeWhatIsShown)
{
    AvailabilityShareOptions options;
    options.showBusinessName = false;
    options.showServiceInfo = false;
    options.showDownloadText = false;           // hides the footer...
    options.customFooter = QStringLiteral("x"); // ...even when a custom one is set
    options.customHeader = QStringLiteral("Demain matin");
    options.fontFamily = QStringLiteral("serif");
    ShareCardContent content = test::sampleCard(options, 1);
    content.pageIndex = 1;
    content.pageCount = 3;
    const auto drawn = paint(content);
    EXPECT_EQ(drawn->strings(), (QStringList{"DD", "Mardi 15 décembre", "DEMAIN MATIN", "09:00",
                                             "Page 2 / 3"}));
    EXPECT_EQ(drawn->find("09:00")->family, shared::AppFonts::kSerif);
}

TEST_F(ShareCardPaint, TheMarkShowsTheLogoOnlyWhenAskedAndReadable)
{
    AvailabilityShareOptions options;
    options.showLogo = true;
    options.fontFamily = QStringLiteral("cursive"); // unknown: the sans face
    ShareCardContent content = test::sampleCard(options, 0);
    content.logo = test::sampleLogo();
    auto drawn = paint(content);
    EXPECT_EQ(drawn->images(), 1);
    EXPECT_EQ(drawn->find("DD"), nullptr);
    EXPECT_EQ(drawn->find("DISPONIBILITÉS")->family, shared::AppFonts::kSans);

    content.logo = QByteArrayLiteral("not an image");
    drawn = paint(content);
    EXPECT_EQ(drawn->images(), 0);
    EXPECT_NE(drawn->find("DD"), nullptr);

    content.logo = test::sampleLogo();
    content.options.showLogo = false;
    drawn = paint(content);
    EXPECT_EQ(drawn->images(), 0);
    EXPECT_NE(drawn->find("DD"), nullptr);
}

TEST_F(ShareCardPaint, ALongTitleTakesTwoLinesAndEndsWithAnEllipsis)
{
    ShareCardContent content = test::sampleCard({}, 3);
    content.title = QStringLiteral("Institut de beauté et de bien-être des Deux Plateaux, "
                                   "Cocody, Abidjan, Côte d'Ivoire");
    const auto drawn = paint(content);
    const QStringList texts = drawn->strings();
    ASSERT_GE(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("INSTITUT DE"))) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].endsWith(QChar(0x2026))) << texts[2].toStdString();
    EXPECT_EQ(texts[3], QStringLiteral("Mardi 15 décembre"));
}

TEST_F(ShareCardPaint, TheSpanishCardSpeaksSpanish)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    ShareCardContent content = test::sampleCard({}, 1);
    content.pageCount = 2;
    const QStringList texts = paint(content)->strings();
    AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    for (const char *text : {"con Awa", "DISPONIBILIDADES", "Página 1 / 2", "Reserva en Brisqueval"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(ShareCardPaint, TheExportIsThreeTimesTheFormatWithTransparentCorners)
{
    AvailabilityShareOptions options;
    options.format = QStringLiteral("story");
    const QImage image = renderShareCardImage(test::sampleCard(options, 12));
    EXPECT_EQ(image.size(), QSize(1260, 2241));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 3);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1259, 2240)), 0);
    EXPECT_EQ(qAlpha(image.pixel(630, 1120)), 255);

    const QImage decoded = QImage::fromData(encodePng(image), "PNG");
    EXPECT_EQ(decoded.size(), QSize(1260, 2241));
}

// The file holds every pixel as drawn: the card's soft corners and shadows (partly
// transparent), bands written on several threads joined into one stream, an odd size, and an
// image of another format.
TEST_F(ShareCardPaint, ThePngFileHoldsEveryPixelAsDrawn)
{
    QImage odd(257, 131, QImage::Format_RGB32);
    for (int y = 0; y < odd.height(); ++y) {
        for (int x = 0; x < odd.width(); ++x)
            odd.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y % 256));
    }
    const QList<QImage> images{renderShareCardImage(test::sampleCard({}, 12)), odd};
    for (const QImage &image : images) {
        for (const int bands : {1, kPngMaxBands}) {
            SCOPED_TRACE(testing::Message() << image.width() << " wide, " << bands << " bands");
            const QImage decoded = QImage::fromData(encodePng(image, bands), "PNG");
            ASSERT_FALSE(decoded.isNull());
            EXPECT_TRUE(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                        image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
}

// Pages drawn side by side, more of them than the machine has cores, come out complete and in
// page order: each page's image and file hold that page as drawn on its own.
TEST_F(ShareCardPaint, PagesDrawnSideBySideComeOutCompleteAndInOrder)
{
    AvailabilityShareOptions options;
    options.format = QStringLiteral("square");
    const QList<ShareCardContent> pages =
        shareCardPages(test::sampleSlots(6 * 11 + 1), test::sampleCard(options, 0));
    ASSERT_EQ(pages.size(), 12);
    const QList<RenderedPage> rendered = renderSharePages(pages);
    ASSERT_EQ(rendered.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage alone = renderShareCardImage(pages.at(i));
        EXPECT_TRUE(rendered.at(i).image == alone);
        const QImage decoded = QImage::fromData(rendered.at(i).png, "PNG");
        EXPECT_TRUE(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied) == alone);
    }
}

TEST_F(ShareCardPaint, TheBundledIconFontHoldsEveryGlyphTheCardDraws)
{
    QFont icons(shared::AppFonts::kIcons);
    ASSERT_EQ(QFontInfo(icons).family(), shared::AppFonts::kIcons);
    const QFontMetricsF metrics(icons);
    for (const char32_t glyph : {share_glyph::service, share_glyph::leaf, share_glyph::flower,
                                 share_glyph::blossom})
        EXPECT_TRUE(metrics.inFontUcs4(glyph)) << std::hex << quint32(glyph);
}

// Every template in every format drawn and compared with its golden image, with a small
// tolerance for the rasteriser's rounding. The twenty cases also go through every decoration,
// the three fonts, the switches, a logo and a page counter, so a change of drawing shows here.
//
// To regenerate the goldens after an intended change of drawing, run the program with
// BRISQ_UPDATE_GOLDENS=1:
//   BRISQ_UPDATE_GOLDENS=1 build/test/tests/apps/pro/widgets/share_card/test_app_share_card
//       --gtest_filter='Goldens/*'
// then look at the PNG files it rewrote (tests/apps/pro/widgets/share_card/goldens/) and commit
// them. A failing case leaves what it drew beside the test's temporary folder's path it prints.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/widgets/share_card/ShareCardImage.h"
#include "shared_lib/sharing/ShareCatalogues.h"
#include "tests/apps/pro/widgets/share_card/ShareCardSamples.h"
#include "tests/support/CaseNames.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <string>

using namespace brisq;
using namespace brisq::app;

namespace {

// A pixel differs when one of its channels is off by more than this; a case fails when more
// than this share of its pixels differ.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.002;

struct GoldenCase {
    std::string name; // "<template>_<format>"
    shared::AvailabilityShareOptions options;
    int slots = 0;
    int pageCount = 1;
    bool logo = false;
};

std::string capitalised(const QString &id)
{
    return (id.left(1).toUpper() + id.mid(1)).toStdString();
}

// Template × format; the decorations, fonts and switches vary from case to case so that each
// of them appears at least once.
std::vector<GoldenCase> goldenCases()
{
    std::vector<GoldenCase> cases;
    const QStringList &decorations = shared::shareDecorationIds();
    const QStringList &fonts = shared::shareFontIds();
    int index = 0;
    for (const shared::ShareTemplate &look : shared::shareTemplates()) {
        for (const shared::ShareFormat &format : shared::shareFormats()) {
            GoldenCase c;
            c.name = capitalised(look.id) + "_" + capitalised(format.id);
            c.options.templateId = look.id;
            c.options.primaryColor = look.primary;
            c.options.textColor = look.text;
            c.options.format = format.id;
            c.options.decorationStyle = decorations[index % decorations.size()];
            c.options.fontFamily = fonts[index % fonts.size()];
            c.options.showBusinessName = index % 5 != 3;
            c.options.showServiceInfo = index % 7 != 4;
            c.options.showDownloadText = index % 6 != 5;
            c.slots = index % 4 == 1 ? format.slotsPerPage - 2 : format.slotsPerPage;
            c.pageCount = index % 3 == 2 ? 2 : 1;
            c.logo = index % 8 == 6;
            c.options.showLogo = c.logo;
            cases.push_back(c);
            ++index;
        }
    }
    // A primary of the pro's own on two cards: the derived skin.
    cases[5].options.primaryColor = 0xFF8E3B5F;
    cases[14].options.primaryColor = 0xFFE9E1CF;
    return cases;
}

QString goldenPath(const std::string &name)
{
    return QStringLiteral(BRISQ_SHARE_CARD_GOLDENS "/%1.png").arg(QString::fromStdString(name));
}

// The share of pixels that differ beyond the channel tolerance.
double differingShare(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    qint64 differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int diff = std::max({std::abs(qRed(l[x]) - qRed(r[x])),
                                       std::abs(qGreen(l[x]) - qGreen(r[x])),
                                       std::abs(qBlue(l[x]) - qBlue(r[x])),
                                       std::abs(qAlpha(l[x]) - qAlpha(r[x]))});
            if (diff > kChannelTolerance)
                ++differing;
        }
    }
    return double(differing) / (double(left.width()) * left.height());
}

class Goldens : public ::testing::TestWithParam<GoldenCase> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(loadAppFonts().isEmpty());
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    }
    static void TearDownTestSuite() { AppLanguage::instance()->setMarketId(QStringLiteral("cr")); }
};

} // namespace

TEST_P(Goldens, TheCardDrawsAsItsGolden)
{
    const GoldenCase &c = GetParam();
    ShareCardContent content = test::sampleCard(c.options, c.slots);
    content.pageCount = c.pageCount;
    if (c.logo)
        content.logo = test::sampleLogo();
    // At the card's own size: enough to see any change, small enough to keep in the tree.
    const QImage drawn = renderShareCardImage(content, 1);
    const QString golden = goldenPath(c.name);

    if (qEnvironmentVariableIsSet("BRISQ_UPDATE_GOLDENS")) {
        ASSERT_TRUE(drawn.save(golden, "PNG")) << golden.toStdString();
        return;
    }
    const QImage expected(golden, "PNG");
    ASSERT_FALSE(expected.isNull()) << "no golden at " << golden.toStdString();
    ASSERT_EQ(drawn.size(), expected.size());
    const double share = differingShare(drawn, expected);
    if (share > kDifferingShare) {
        const QString kept = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                 .filePath(QString::fromStdString(c.name) + QStringLiteral(".png"));
        drawn.save(kept, "PNG");
        ADD_FAILURE() << share * 100 << " % of the pixels differ from " << golden.toStdString()
                      << "; drawn: " << kept.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Goldens, Goldens, ::testing::ValuesIn(goldenCases()), brisq::test::byName);

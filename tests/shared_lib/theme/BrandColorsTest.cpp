/*
 * Checks the colour tables against fixed hex values and against the contrast helpers they are
 * built on. Those helpers are WCAG-style relative luminance and contrast ratio. The vivid shades
 * are darkened until white text reaches 4.5, and the light ones must carry dark text. The
 * dark-or-white text choice switches strictly above a luminance of 0.55. Ambiances are looked up
 * by exact key, with creme as the fallback.
 */
#include "shared_lib/theme/BrandColors.h"
#include "shared_lib/theme/AccessiblePalette.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {
// Upper-case #RRGGBB without alpha, so colours compare as the strings in the tables.
QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb).toUpper();
}
} // namespace

TEST(BrandColors, AccentsReproduceTheListedShades)
{
    const struct {
        const char *key, *day, *night;
    } expected[] = {
        {"ocean", "#1F7EAD", "#137BAE"},      {"sage", "#2B823A", "#218331"},
        {"terracotta", "#B65F20", "#B85814"}, {"blush", "#C22969", "#CD1D67"},
        {"lavender", "#752FBC", "#7523C7"},   {"lagoon", "#218372", "#127D6B"},
        {"elegant", "#966A2C", "#977020"},    {"bordeaux", "#BC2F3B", "#CD1D2C"},
    };
    const auto &accents = kBrandAccents();
    ASSERT_EQ(accents.size(), 8);
    // Order matters: entry i must carry the i-th key as well as its shades.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(accents[i].key, QLatin1String(expected[i].key));
        EXPECT_EQ(hex(accents[i].accent), QLatin1String(expected[i].day)) << expected[i].key;
        EXPECT_EQ(hex(accents[i].darkAccent), QLatin1String(expected[i].night)) << expected[i].key;
    }
}

TEST(BrandColors, VividShadeStopsWhereWhiteTextReads)
{
    EXPECT_EQ(hex(AccessiblePalette::vividShade(0)), QStringLiteral("#BC2F2F"));  // keeps 0.46
    EXPECT_EQ(hex(AccessiblePalette::vividShade(60)), QStringLiteral("#7A7A1F")); // stops at 0.30
    // The default saturation is 0.6. At hue 60 the search settles at lightness 0.30.
    EXPECT_EQ(AccessiblePalette::vividShade(60), AccessiblePalette::hsl(60, 0.6, 0.30));
    // Saturation 0 never reaches 4.5 before the floor: the loop ends at lightness 0.06 at the
    // latest, never darker.
    const QColor grey = AccessiblePalette::vividShade(0, 0.0);
    // qRound(0.06 * 255) is 15. Allowing 14 absorbs rounding in the HSL-to-RGB conversion.
    EXPECT_GE(grey.red(), qRound(0.06 * 255) - 1);
    EXPECT_GE(contrastRatio(grey, Qt::white), 4.5);
}

TEST(BrandColors, PalettesHold24ColoursHueShadesFirst)
{
    const auto &vivid = AccessiblePalette::vivid();
    const auto &light = AccessiblePalette::light();
    ASSERT_EQ(vivid.size(), 24);
    ASSERT_EQ(light.size(), 24);
    const auto &hues = AccessiblePalette::hues();
    // Only the first 20 entries derive from hues; entries 20 to 23 are fixed neutrals checked
    // below.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(vivid[i], AccessiblePalette::vividShade(hues[i]));
        // Every pale shade already reads with dark text at lightness 0.90.
        EXPECT_EQ(light[i], AccessiblePalette::hsl(hues[i], 0.55, 0.90)) << hues[i];
        // Dark slate text on each pale shade must still reach 4.5.
        EXPECT_GE(contrastRatio(light[i], QColor(0x1B, 0x23, 0x30)), 4.5);
    }
    EXPECT_EQ(hex(vivid[20]), QStringLiteral("#2C3E50"));
    EXPECT_EQ(hex(vivid[23]), QStringLiteral("#212121"));
    EXPECT_EQ(hex(light[20]), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(hex(light[23]), QStringLiteral("#ECEFF1"));
}

TEST(BrandColors, ContrastAndTextOnBrand)
{
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    // The ratio is symmetric, with lighter over darker. Pure black and white give the 21 maximum,
    // and identical colours give 1.
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
    // Mid grey #777777 on white lands just under the 4.5 threshold.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);

    EXPECT_EQ(onBrandColor(Qt::white), QColor(0x1B, 0x19, 0x17));
    EXPECT_EQ(onBrandColor(QColor(0x1A, 0x23, 0x7E)), QColor(Qt::white)); // dark navy
    // Exactly 0.55 is not above it: white. Grey levels straddling 0.55 switch on the strict side.
    for (int v = 0; v < 256; ++v) {
        const QColor grey(v, v, v);
        // The first grey strictly above 0.55 takes the dark ink, and the level just below takes
        // white. v is at least 1 here because black's luminance is 0, so v - 1 stays a valid
        // level.
        if (relativeLuminance(grey) > 0.55) {
            EXPECT_EQ(onBrandColor(grey), QColor(0x1B, 0x19, 0x17));
            EXPECT_EQ(onBrandColor(QColor(v - 1, v - 1, v - 1)), QColor(Qt::white));
            break;
        }
    }
}

TEST(BrandColors, AmbianceByExactKeyElseCreme)
{
    EXPECT_EQ(ambianceForKey(QStringLiteral("encre")).key, QStringLiteral("encre"));
    EXPECT_EQ(ambianceForKey(QStringLiteral("encre")).background, QColor(0x1B1917));
    // A key differing only in case, an empty string, no key at all and an unknown key all fall
    // back to creme.
    for (const std::optional<QString> &key :
         {std::optional<QString>(QStringLiteral("Encre")), std::optional<QString>(QString()),
          std::optional<QString>(), std::optional<QString>(QStringLiteral("velours"))})
        EXPECT_EQ(ambianceForKey(key).key, QStringLiteral("creme"));
    const BrandAmbiance &sable = ambianceForKey(QStringLiteral("sable"));
    // inkMuted keeps the ink's RGB at 60% opacity; rule is the same idea at 16%.
    EXPECT_EQ(sable.inkMuted().rgb(), sable.ink.rgb());
    EXPECT_NEAR(sable.inkMuted().alphaF(), 0.6, 0.005);
    EXPECT_NEAR(sable.rule().alphaF(), 0.16, 0.005);
}

// The night backdrop stands apart from the four a salon picks: its key selects nothing, and
// its ink stays readable on every surface of it.
TEST(BrandColors, NightAmbianceIsFixedAndReadable)
{
    const BrandAmbiance &night = nightAmbiance();
    EXPECT_EQ(night.key, QStringLiteral("_night"));
    EXPECT_EQ(ambianceForKey(QStringLiteral("_night")).key, QStringLiteral("creme"));
    for (const BrandAmbiance &ambiance : brandAmbiances())
        EXPECT_NE(ambiance.key, night.key);
    for (const QColor &ground : {night.background, night.surface, night.surfaceVariant})
        EXPECT_GE(contrastRatio(night.ink, ground), 7.0) << ground.name().toStdString();
}

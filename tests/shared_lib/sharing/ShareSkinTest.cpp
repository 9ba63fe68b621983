#include "shared_lib/sharing/ShareCardInitials.h"
#include "shared_lib/sharing/ShareSkin.h"
#include "shared_lib/theme/HslColor.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

using namespace brisq::shared;

namespace {

// A colour as "#AARRGGBB", so a failure shows both values readably.
std::string argb(const QColor &color)
{
    return color.name(QColor::HexArgb).toUpper().toStdString();
}

std::string argb(QRgb value)
{
    return argb(QColor::fromRgba(value));
}

// Alpha is kept in 16 bits by QColor; 8-bit values may differ by one in rounding.
void expectColor(const QColor &actual, QRgb expected, const char *what)
{
    EXPECT_EQ(actual.rgb() & 0xFFFFFF, expected & 0xFFFFFF) << what << ": " << argb(actual)
                                                            << " vs " << argb(expected);
    EXPECT_NEAR(actual.alpha(), qAlpha(expected), 1) << what << ": " << argb(actual) << " vs "
                                                     << argb(expected);
}

struct SkinCase {
    const char *name;
    const char *templateId;
    QRgb primary;
    QRgb text;
    std::optional<QRgb> decor = std::nullopt;
    std::optional<QRgb> decorSecondary = std::nullopt;
    std::optional<QRgb> slot = std::nullopt;
    std::optional<double> intensity = std::nullopt;
    // What the skin gives.
    bool dark = false;
    QRgb accent = 0;
    QRgb secondary = 0;
    QRgb gradientEnd = 0;
    QRgb slotFill = 0;
    QRgb slotText = 0;
    QRgb slotBorder = 0;
    double expectedIntensity = 0;
};

class ShareSkinTable : public ::testing::TestWithParam<SkinCase> {};

} // namespace

TEST_P(ShareSkinTable, ResolvesEveryColour)
{
    const SkinCase &c = GetParam();
    AvailabilityShareOptions options;
    options.templateId = QString::fromLatin1(c.templateId);
    options.primaryColor = c.primary;
    options.textColor = c.text;
    options.decorColor = c.decor;
    options.decorSecondaryColor = c.decorSecondary;
    options.slotColor = c.slot;
    options.decorIntensity = c.intensity;

    const ShareSkin skin = shareSkinFor(templateFor(options.templateId), options);
    EXPECT_EQ(skin.dark, c.dark);
    expectColor(skin.primary, c.primary, "primary");
    expectColor(skin.text, c.text, "text");
    expectColor(skin.accent, c.accent, "accent");
    expectColor(skin.secondary, c.secondary, "secondary");
    expectColor(skin.gradientEnd, c.gradientEnd, "gradient end");
    expectColor(skin.slotFill, c.slotFill, "slot fill");
    expectColor(skin.slotText, c.slotText, "slot text");
    expectColor(skin.slotBorder, c.slotBorder, "slot border");
    EXPECT_DOUBLE_EQ(skin.intensity, c.expectedIntensity);
}

// Opacities: 0.12 → 0x1F, 0.15 → 0x26, 0.16 → 0x29, 0.18 → 0x2E, 0.2 → 0x33, 0.85 → 0xD9.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShareSkinTable,
    ::testing::Values(
        // The template's own colours while its primary is kept.
        SkinCase{"CharcoalAsItIs", "charcoal", 0xFF2C2C2C, 0xFFFFFFFF, {}, {}, {}, {},
                 true, 0xFF6B8F71, 0xFFFFFFFF, 0xFF080808, 0x1FFFFFFF, 0xFFFFFFFF, 0x33FFFFFF, 0.07},
        SkinCase{"LightAsItIs", "light", 0xFFF5F4F0, 0xFF1A1A1A, {}, {}, {}, {},
                 false, 0xFF4A7A52, 0xFF000000, 0xFFDDDAD2, 0xD9FFFFFF, 0xFF1A1A1A, 0x261A1A1A, 0.2},
        // Another primary on the light template: derived fill, accent, companion and end, and
        // the light card's intensity.
        SkinCase{"LightWithOwnPrimary", "light", 0xFFE8D5C4, 0xFF1A1A1A, {}, {}, {}, {},
                 false, 0xFF8B5F36, 0xFF47321F, 0xFFD5BAA1, 0xFFFFFFFF, 0xFF1A1A1A, 0x291A1A1A, 0.2},
        // A grey primary: the text colour is the accent, and the grey keeps its saturation on
        // the way to the gradient end.
        SkinCase{"GreyPrimary", "charcoal", 0xFF555555, 0xFFFFFFFF, {}, {}, {}, {},
                 true, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF313131, 0xFF6F6F6F, 0xFFFFFFFF, 0x29FFFFFF, 0.07},
        SkinCase{"SaturatedPrimary", "ocean", 0xFF2563EB, 0xFFFFFFFF, {}, {}, {}, {},
                 true, 0xFF6A94F1, 0xFFC1D1F6, 0xFF053193, 0xFF134CCA, 0xFFFFFFFF, 0x29FFFFFF, 0.07},
        // No lightness step reaches 4.5: the better of -0.24 (here) and +0.24.
        SkinCase{"NoStepReadableDarkerWins", "charcoal", 0xFF777777, 0xFF8A8A8A, {}, {}, {}, {},
                 true, 0xFF8A8A8A, 0xFFB8B8B8, 0xFF535353, 0xFF3A3A3A, 0xFF8A8A8A, 0x298A8A8A, 0.07},
        SkinCase{"NoStepReadableLighterWins", "charcoal", 0xFF999999, 0xFF8A8A8A, {}, {}, {}, {},
                 true, 0xFF8A8A8A, 0xFFB8B8B8, 0xFF757575, 0xFFD6D6D6, 0xFF8A8A8A, 0x298A8A8A, 0.07},
        // A decoration colour on the template's primary: the secondary follows it.
        SkinCase{"DecorColourOnTemplatePrimary", "ocean", 0xFF1E3A8A, 0xFFFFFFFF, 0xFFF97316, {}, {}, {},
                 true, 0xFFF97316, 0xFFF4AA76, 0xFF060E2A, 0x29FFFFFF, 0xFFFFFFFF, 0x40FFFFFF, 0.07},
        // Set colours and intensity win; a light slot colour takes dark ink, a dark one white.
        SkinCase{"LightSlotColourAndSetDecor", "sage", 0xFF4A7A52, 0xFFFFFFFF, {}, 0xFF112233,
                 0xFFF5F4F0, 0.3, true, 0xFFD9982F, 0xFF112233, 0xFF1B3C22, 0xFFF5F4F0, 0xFF1B1917,
                 0x2E1B1917, 0.3},
        SkinCase{"DarkSlotColour", "ember", 0xFF7C2D12, 0xFFFFFFFF, {}, {}, 0xFF1E3A8A, {},
                 true, 0xFFF97316, 0xFFFFFFFF, 0xFF200800, 0xFF1E3A8A, 0xFFFFFFFF, 0x2EFFFFFF, 0.07}),
    brisq::test::byName);

struct HueCase {
    const char *name;
    QRgb color;
    double degrees;
    QRgb expected;
};

class ShiftHueTable : public ::testing::TestWithParam<HueCase> {};

TEST_P(ShiftHueTable, TurnsTheHueModulo360)
{
    const HueCase &c = GetParam();
    EXPECT_EQ(argb(shiftHue(QColor::fromRgba(c.color), c.degrees)), argb(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftHueTable,
                         ::testing::Values(HueCase{"Forward", 0xFF38BDF8, 55, 0xFF6338F8},
                                           HueCase{"Backward", 0xFF38BDF8, -60, 0xFF38F873},
                                           HueCase{"BelowZero", 0xFFFF0000, -60, 0xFFFF00FF},
                                           HueCase{"Past360", 0xFFFF0055, 20, 0xFFFF0000},
                                           HueCase{"KeepsAlpha", 0x80FF0000, 120, 0x8000FF00}),
                         brisq::test::byName);

struct InitialsCase {
    const char *name;
    const char *title;
    const char *initials;
};

class ShareCardInitialsTable : public ::testing::TestWithParam<InitialsCase> {};

TEST_P(ShareCardInitialsTable, FollowTheWordRule)
{
    EXPECT_EQ(shareCardInitials(QString::fromUtf8(GetParam().title)),
              QString::fromUtf8(GetParam().initials));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShareCardInitialsTable,
    ::testing::Values(InitialsCase{"OneWord", "Salon", "SA"},
                      // The first letters of the first two words: D and D.
                      InitialsCase{"SeveralWords", "duruvav du centre", "DD"},
                      InitialsCase{"OneLetter", "z", "Z"},
                      InitialsCase{"RunsOfSpaces", "  awa \t\n  coiffure  ", "AC"},
                      InitialsCase{"Empty", "   ", ""},
                      InitialsCase{"Accents", "élodie beauté", "ÉB"},
                      InitialsCase{"EmojiKeptWhole", "💇‍♀️ Studio", "💇‍♀️S"}),
    brisq::test::byName);

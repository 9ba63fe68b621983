/*
 * Checks the app's two palettes and the ThemeProvider that applies them. The provider reads the
 * saved choice from a TestPreferences, stores each change, and blends from the colours showing to
 * the target on the shared AnimationClock. Most switch tests freeze that clock at 0 through the
 * ThemeSwitch fixture and move it by hand, so each point of the blend can be checked; one test
 * lets the clock run. During a blend the kit colours move on every tick while the application
 * palette and style sheet follow in steps. At the end UiTheme's style, the palette and the sheet
 * all equal the target theme exactly.
 */
#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DuruvavSky.h"
#include "apps/pro/theme/ThemeBlend.h"
#include "platform/ui/AnimationClock.h"
#include "platform/ui/SnackBar.h"
#include "platform/ui/UiTheme.h"
#include "shared_lib/theme/BrandColors.h"
#include "tests/apps/pro/ui/TestPreferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <QFontDatabase>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace brisq::app;
using brisq::test::TestPreferences;

namespace {

// A kit-style widget: paints from the theme's palette in paintEvent.
class Swatch : public QWidget {
public:
    void paintEvent(QPaintEvent *) override
    {
        // Reads the colours at paint time, so the value shows what the theme held when the widget
        // last repainted.
        painted = AppThemeColors::of(this).surface;
        ++paints;
    }
    QColor painted;
    int paints = 0;
};

} // namespace

TEST(AppThemeColors, ThirtyThreeNamedColoursInLightAndDark)
{
    // Holds only if the struct is exactly kCount QColor members with nothing else, which lets each
    // colour be treated as one of kCount slots.
    static_assert(sizeof(AppThemeColors) == AppThemeColors::kCount * sizeof(QColor));
    const auto &light = AppThemeColors::light();
    const auto &dark = AppThemeColors::dark();
    EXPECT_EQ(light.background, QColor(0xF2, 0xEF, 0xE9));
    EXPECT_EQ(dark.background, QColor(0x14, 0x13, 0x0F));
    EXPECT_EQ(light.sky, QColor(0x9E, 0x53, 0x13));
    EXPECT_EQ(dark.accent, QColor(0xE0, 0xB4, 0x5F));
    EXPECT_EQ(light.infoContainer, QColor(0xE5, 0xEA, 0xEC));
    EXPECT_EQ(dark.infoContainer, QColor(0x1A, 0x22, 0x28));

    EXPECT_EQ(light.lerp(&dark, 0), light);
    EXPECT_EQ(light.lerp(&dark, 1), dark);
    // With no other palette to blend towards, lerp gives back the palette it was called on.
    EXPECT_EQ(light.lerp(nullptr, 0.5), light);
    EXPECT_EQ(light.lerp(&dark, 0.5).ink, QColor(0x84, 0x80, 0x79));
}

TEST(AppThemeColors, WithoutAThemeHolderTheLightPaletteServes)
{
    // Stops the test outright if a provider is still alive, since of() would then read that
    // provider's colours instead of the fallback.
    ASSERT_EQ(ThemeProvider::instance(), nullptr);
    EXPECT_EQ(AppThemeColors::of(), AppThemeColors::light());
}

// Every snack bar reads in both themes: the dark theme's tones are pale, so their text is the
// dark ink, never white on a pale green.
TEST(ThemeProvider, SnackBarsReadOnTheirToneInBothThemes)
{
    using brisq::ui::SnackTone;
    for (const bool dark : {false, true}) {
        TestPreferences prefs;
        // A fresh TestPreferences and provider for each theme, so the dark pass does not inherit
        // the light pass's state.
        prefs.setValue(ThemeProvider::kPreferenceKey,
                       dark ? QStringLiteral("dark") : QStringLiteral("light"));
        ThemeProvider provider(&prefs);
        for (const SnackTone tone : {SnackTone::Neutral, SnackTone::Success, SnackTone::Danger,
                                     SnackTone::Warning, SnackTone::Info}) {
            brisq::ui::SnackBar bar;
            bar.text = QStringLiteral("Image enregistrée");
            bar.tone = tone;
            const brisq::ui::SnackBarWidget shown(bar, nullptr);
            // The text colour against the background must reach a contrast ratio of at least 4.5
            // to 1, for every tone in both themes.
            EXPECT_GE(brisq::shared::contrastRatio(shown.textColor(), shown.backgroundColor()), 4.5)
                << (dark ? "dark" : "light") << " tone " << int(tone) << ": "
                << shown.textColor().name().toStdString() << " on "
                << shown.backgroundColor().name().toStdString();
        }
    }
}

TEST(ThemeProvider, ReadsTheSavedChoiceLightUnlessDark)
{
    // Only the exact lowercase string "dark" selects dark: "DARK", "system", a bool true and a
    // missing key all fall back to light.
    const struct {
        QVariant saved;
        bool dark;
    } cases[] = {{{}, false},
                 {QStringLiteral("light"), false},
                 {QStringLiteral("system"), false},
                 {QStringLiteral("DARK"), false},
                 {true, false},
                 {QStringLiteral("dark"), true}};
    for (const auto &c : cases) {
        TestPreferences prefs;
        // An invalid QVariant means the key is left out altogether, testing the path with nothing
        // saved rather than storing an invalid value.
        if (c.saved.isValid())
            prefs.setValue(ThemeProvider::kPreferenceKey, c.saved);
        ThemeProvider provider(&prefs);
        EXPECT_EQ(provider.isDark(), c.dark) << c.saved.toString().toStdString();
        // of() follows the provider alive in this pass, so it changes with each case.
        EXPECT_EQ(AppThemeColors::of(), c.dark ? AppThemeColors::dark() : AppThemeColors::light());
    }
}

// The animation clock frozen at 0 for the test, so the blend moves only when the test says.
class ThemeSwitch : public ::testing::Test {
protected:
    // Freezing at 0 means no blend moves until advance() is called, so each step below sees exact
    // fractions.
    void SetUp() override { clock->setFrozen(true, 0); }
    // Unfreezing matters to later tests: TheRunningClockCarriesTheBlendToItsEnd asserts the clock
    // is running.
    void TearDown() override { clock->setFrozen(false); }

    // The process-wide clock; the fixture borrows it and does not own it.
    brisq::ui::AnimationClock *clock = brisq::ui::AnimationClock::instance();
    TestPreferences prefs;
};

TEST_F(ThemeSwitch, ModeAtOnceColoursAtTheEndOfTheBlendAndRemembered)
{
    Swatch swatch;
    swatch.resize(40, 40);
    swatch.show();
    (void)QTest::qWaitForWindowExposed(&swatch);
    {
        ThemeProvider provider(&prefs);
        // Lets the paint queued by the provider's construction run, so the swatch has already
        // painted with the light surface.
        QCoreApplication::processEvents();
        EXPECT_EQ(swatch.painted, AppThemeColors::light().surface);
        EXPECT_FALSE(brisq::ui::UiTheme::style().dark);

        int notified = 0;
        QObject watching; // the slot's context: gone before `notified`
        QObject::connect(&provider, &ThemeProvider::changed, &watching, [&] { ++notified; });
        // The mode, the saved choice and the change signal all happen at once; only the colours
        // wait for the clock.
        provider.setDark(true);
        EXPECT_EQ(notified, 1);
        EXPECT_TRUE(provider.isDark());
        EXPECT_EQ(prefs.getString(ThemeProvider::kPreferenceKey), QStringLiteral("dark"));
        EXPECT_EQ(provider.colors(), AppThemeColors::light()); // no time has passed

        const int paintsBefore = swatch.paints;
        // Advancing by the full duration ends the blend in one tick.
        clock->advance(ThemeBlend::kDurationMs);
        EXPECT_FALSE(provider.isBlending());
        QCoreApplication::processEvents();
        // The end of the blend must have made the swatch repaint, or it would still show the light
        // surface.
        EXPECT_GT(swatch.paints, paintsBefore);
        EXPECT_EQ(swatch.painted, AppThemeColors::dark().surface);
        EXPECT_TRUE(brisq::ui::UiTheme::style().dark);
        EXPECT_EQ(brisq::ui::UiTheme::style().snackBackground, QColor(0xC0, 0x8A, 0x2C));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  AppThemeColors::dark().background);
        // The dark accent, 0xE0B45F from the palette test above, written into the applied sheet in
        // lowercase hex.
        EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#e0b45f")));
        EXPECT_FALSE(qApp->styleSheet().contains(QLatin1Char('@')));
    }
    // The next start reads the choice back, without a blend.
    ThemeProvider restarted(&prefs);
    // The saved "dark" is applied directly at construction, so nothing blends and the colours are
    // dark at once.
    EXPECT_TRUE(restarted.isDark());
    EXPECT_FALSE(restarted.isBlending());
    EXPECT_EQ(restarted.colors(), AppThemeColors::dark());
    restarted.setDark(false);
    EXPECT_EQ(prefs.getString(ThemeProvider::kPreferenceKey), QStringLiteral("light"));
    // Jumps to the light theme, whose sheet carries a linear gradient.
    restarted.finishBlend();
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("qlineargradient")));
}

// A checked box shows its tick over the fill: white on the light theme's terracotta,
// near-black on the dark theme's gold.
TEST_F(ThemeSwitch, ACheckedBoxShowsItsTickInBothThemes)
{
    ThemeProvider provider(&prefs);
    for (const bool dark : {true, false}) {
        provider.setDark(dark);
        provider.finishBlend();
        QCheckBox box;
        box.setChecked(true);
        box.show();
        QCoreApplication::processEvents();
        QStyleOptionButton option;
        // Without initFrom the option has no geometry, and the indicator rectangle would not match
        // the shown box.
        option.initFrom(&box);
        const QRect indicator = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option,
                                                            &box);
        const QImage picture = box.grab().toImage();
        const QColor fill = AppThemeColors::of().sky;
        // The tick is plain white on the light fill, but the theme's onSky colour on the dark one.
        const QColor tick = dark ? AppThemeColors::of().onSky : QColor(Qt::white);
        int fillPixels = 0;
        int tickPixels = 0;
        for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
            for (int x = indicator.left(); x <= indicator.right(); ++x) {
                const QColor seen = picture.pixelColor(x, y);
                // Only exact colour matches count, so anti-aliased edge pixels add to neither
                // total; the thresholds ask for a solid fill area and a visible tick.
                fillPixels += seen == fill ? 1 : 0;
                tickPixels += seen == tick ? 1 : 0;
            }
        }
        EXPECT_GT(fillPixels, 40) << dark;
        EXPECT_GT(tickPixels, 8) << dark;
    }
}

namespace {

// Checks each of red, green and blue through a member function pointer. The bound uses min and max
// because either end may be the larger: background red is 242 in light and 20 in dark, so the
// midpoint's red must lie in 20..242.
void expectBetween(const char *name, const QColor &a, const QColor &b, const QColor &mid)
{
    for (auto channel : {&QColor::red, &QColor::green, &QColor::blue}) {
        EXPECT_GE((mid.*channel)(), qMin((a.*channel)(), (b.*channel)())) << name;
        EXPECT_LE((mid.*channel)(), qMax((a.*channel)(), (b.*channel)())) << name;
    }
}

// Everything the holder applies is the target theme's, exactly.
void expectTheme(const ThemeProvider &provider, const AppTheme &target)
{
    // A holder still blending would fail here even if its colours happened to match.
    EXPECT_FALSE(provider.isBlending());
    EXPECT_EQ(provider.isDark(), target.dark);
    EXPECT_EQ(provider.colors(), target.colors);
    EXPECT_EQ(provider.theme().styleSheet, target.styleSheet);
    EXPECT_EQ(qApp->styleSheet(), target.styleSheet);
    EXPECT_EQ(QApplication::palette(), target.palette);
    EXPECT_EQ(brisq::ui::UiTheme::style().background, target.uiStyle.background);
    EXPECT_EQ(brisq::ui::UiTheme::style().snackBackground, target.uiStyle.snackBackground);
}

} // namespace

TEST_F(ThemeSwitch, ColoursBlendLinearlyAndTheStockStyleFollowsInSteps)
{
    ThemeProvider provider(&prefs);
    const AppThemeColors &light = AppThemeColors::light();
    const AppThemeColors &dark = AppThemeColors::dark();
    provider.setDark(true);
    EXPECT_TRUE(provider.isBlending());

    // A tick before the first step: kit colours move, the stock style does not yet.
    clock->advance(10);
    // 10 ms gives a fraction of 0.05 and 100 ms gives 0.5, so the blend runs over 200 ms at a
    // constant rate.
    EXPECT_EQ(provider.colors(), light.lerp(&dark, 0.05));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), light.background);

    clock->advance(90); // half way, the second step
    const AppThemeColors half = provider.colors();
    EXPECT_EQ(half, light.lerp(&dark, 0.5));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), half.background);
    // The sheet is rebuilt from the blended colours, with the dark flag already set to the target.
    EXPECT_EQ(qApp->styleSheet(), buildAppThemeFrom(half, true).styleSheet);
    // Every named colour lies between its two ends.
#define BRISQ_EXPECT_BETWEEN(name, l, d) expectBetween(#name, light.name, dark.name, half.name);
    // Expands to one expectBetween call per named colour, so a new colour added to the list is
    // checked without editing this test.
    BRISQ_THEME_COLORS(BRISQ_EXPECT_BETWEEN)
#undef BRISQ_EXPECT_BETWEEN

    clock->advance(99);
    EXPECT_TRUE(provider.isBlending());
    clock->advance(1);
    expectTheme(provider, buildAppDarkTheme());
}

TEST_F(ThemeSwitch, ASwitchDuringABlendStartsFromTheColoursShowingAndEndsOnTheLastChoice)
{
    ThemeProvider provider(&prefs);
    provider.setDark(true);
    clock->advance(100);
    const AppThemeColors half = provider.colors();
    ASSERT_NE(half, AppThemeColors::light());

    // Reversing mid-blend flips the mode at once but keeps the colours where they are, so nothing
    // jumps.
    provider.setDark(false);
    EXPECT_FALSE(provider.isDark());
    EXPECT_EQ(provider.colors(), half);
    clock->advance(100);
    // The new blend runs from the colours that were showing to light and again takes the full
    // duration: 100 ms gives 0.5, not the end.
    EXPECT_EQ(provider.colors(), half.lerp(&AppThemeColors::light(), 0.5));
    clock->advance(100);
    expectTheme(provider, buildAppTheme());

    // Back and forth without a tick in between: the last choice wins.
    provider.setDark(true);
    provider.setDark(false);
    // Three switches with no tick between leave a single blend towards the last choice.
    provider.setDark(true);
    clock->advance(ThemeBlend::kDurationMs);
    expectTheme(provider, buildAppDarkTheme());
    EXPECT_EQ(prefs.getString(ThemeProvider::kPreferenceKey), QStringLiteral("dark"));
}

TEST_F(ThemeSwitch, FinishingABlendJumpsToTheTarget)
{
    ThemeProvider provider(&prefs);
    provider.setDark(true);
    // 30 ms is partway through; finishBlend must apply everything at the end state.
    clock->advance(30);
    provider.finishBlend();
    expectTheme(provider, buildAppDarkTheme());
    // The clock ticking after the finish must not move anything or restart a blend.
    clock->advance(ThemeBlend::kDurationMs); // nothing left to move
    expectTheme(provider, buildAppDarkTheme());
}

TEST(ThemeProvider, TheRunningClockCarriesTheBlendToItsEnd)
{
    ASSERT_FALSE(brisq::ui::AnimationClock::instance()->isFrozen());
    TestPreferences prefs;
    ThemeProvider provider(&prefs);
    provider.setDark(true);
    // With the clock running on real time the blend must end within 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !provider.isBlending(); }, 5000));
    expectTheme(provider, buildAppDarkTheme());
}

TEST(AppFonts, BundledFamiliesLoadFromTheResources)
{
    // An empty result from loadAppFonts is what the test takes as every font loading.
    EXPECT_TRUE(loadAppFonts().isEmpty());
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"DM Sans", "DM Mono", "Instrument Serif", "Material Icons"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

TEST(DuruvavSky, GradientInLightFlatSkyInDark)
{
    TestPreferences prefs;
    // The provider must be alive because DuruvavSky's brushes follow the current theme.
    ThemeProvider provider(&prefs);
    const QRectF box(0, 0, 100, 40);
    const QBrush light = DuruvavSky::brush(box);
    ASSERT_EQ(light.style(), Qt::LinearGradientPattern);
    const auto stops = light.gradient()->stops();
    // The light sky is a four-stop gradient; only the first and last stop colours are pinned.
    ASSERT_EQ(stops.size(), 4);
    EXPECT_EQ(stops.first().second, QColor(0x33, 0x26, 0x23));
    EXPECT_EQ(stops.last().second, QColor(0xC4, 0x50, 0x1A));
    provider.setDark(true);
    provider.finishBlend();
    // In dark the sky is a flat brush of the dark accent from the palette test.
    EXPECT_EQ(DuruvavSky::brush(box), QBrush(QColor(0xE0, 0xB4, 0x5F)));
    EXPECT_EQ(DuruvavSky::dangerFill(false), AppThemeColors::dark().surfaceVariant);
}

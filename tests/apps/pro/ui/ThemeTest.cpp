#include "apps/pro/providers/ThemeProvider.h"
#include "apps/pro/theme/AppFontLoader.h"
#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/theme/DuruvavSky.h"
#include "platform/ui/UiTheme.h"
#include "tests/apps/pro/ui/TestPreferences.h"

#include <QApplication>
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
        painted = AppThemeColors::of(this).surface;
        ++paints;
    }
    QColor painted;
    int paints = 0;
};

} // namespace

TEST(AppThemeColors, ThirtyThreeNamedColoursInLightAndDark)
{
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
    EXPECT_EQ(light.lerp(nullptr, 0.5), light);
    EXPECT_EQ(light.lerp(&dark, 0.5).ink, QColor(0x84, 0x80, 0x79));
}

TEST(AppThemeColors, WithoutAThemeHolderTheLightPaletteServes)
{
    ASSERT_EQ(ThemeProvider::instance(), nullptr);
    EXPECT_EQ(AppThemeColors::of(), AppThemeColors::light());
}

TEST(ThemeProvider, ReadsTheSavedChoiceLightUnlessDark)
{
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
        if (c.saved.isValid())
            prefs.setValue(ThemeProvider::kPreferenceKey, c.saved);
        ThemeProvider provider(&prefs);
        EXPECT_EQ(provider.isDark(), c.dark) << c.saved.toString().toStdString();
        EXPECT_EQ(AppThemeColors::of(), c.dark ? AppThemeColors::dark() : AppThemeColors::light());
    }
}

TEST(ThemeProvider, SwitchRepaintsEverythingAndIsRemembered)
{
    TestPreferences prefs;
    Swatch swatch;
    swatch.resize(40, 40);
    swatch.show();
    (void)QTest::qWaitForWindowExposed(&swatch);
    {
        ThemeProvider provider(&prefs);
        QCoreApplication::processEvents();
        EXPECT_EQ(swatch.painted, AppThemeColors::light().surface);
        EXPECT_FALSE(brisq::ui::UiTheme::style().dark);

        int notified = 0;
        QObject::connect(&provider, &ThemeProvider::changed, [&] { ++notified; });
        const int paintsBefore = swatch.paints;
        provider.setDark(true);
        EXPECT_EQ(notified, 1);
        QCoreApplication::processEvents();
        EXPECT_GT(swatch.paints, paintsBefore);
        EXPECT_EQ(swatch.painted, AppThemeColors::dark().surface);
        EXPECT_TRUE(brisq::ui::UiTheme::style().dark);
        EXPECT_EQ(brisq::ui::UiTheme::style().snackBackground, QColor(0xC0, 0x8A, 0x2C));
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  AppThemeColors::dark().background);
        EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#e0b45f")));
        EXPECT_FALSE(qApp->styleSheet().contains(QLatin1Char('@')));
        EXPECT_EQ(prefs.getString(ThemeProvider::kPreferenceKey), QStringLiteral("dark"));
    }
    // The next start reads the choice back.
    ThemeProvider restarted(&prefs);
    EXPECT_TRUE(restarted.isDark());
    restarted.setDark(false);
    EXPECT_EQ(prefs.getString(ThemeProvider::kPreferenceKey), QStringLiteral("light"));
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("qlineargradient")));
}

TEST(AppFonts, BundledFamiliesLoadFromTheResources)
{
    EXPECT_TRUE(loadAppFonts().isEmpty());
    const QStringList families = QFontDatabase::families();
    for (const char *family : {"DM Sans", "DM Mono", "Instrument Serif"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

TEST(DuruvavSky, GradientInLightFlatSkyInDark)
{
    TestPreferences prefs;
    ThemeProvider provider(&prefs);
    const QRectF box(0, 0, 100, 40);
    const QBrush light = DuruvavSky::brush(box);
    ASSERT_EQ(light.style(), Qt::LinearGradientPattern);
    const auto stops = light.gradient()->stops();
    ASSERT_EQ(stops.size(), 4);
    EXPECT_EQ(stops.first().second, QColor(0x33, 0x26, 0x23));
    EXPECT_EQ(stops.last().second, QColor(0xC4, 0x50, 0x1A));
    provider.setDark(true);
    EXPECT_EQ(DuruvavSky::brush(box), QBrush(QColor(0xE0, 0xB4, 0x5F)));
    EXPECT_EQ(DuruvavSky::dangerFill(false), AppThemeColors::dark().surfaceVariant);
}

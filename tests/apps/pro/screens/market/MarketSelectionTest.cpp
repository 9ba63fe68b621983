/*
 * Tests the market choice: the flag built from a country code, the market proposed from the
 * machine's time zone, and the selection page pushed over a home root in a harness whose market is
 * not yet confirmed. MachineZone swaps the process TZ for the life of one test, and is created
 * before the AppHarness so that detection sees the new zone. PushedSelection starts the root,
 * pushes the page and keeps its push task, so a test can await the page's result after it closes.
 * The checks read preferences, the market provider and the language. They confirm that nothing is
 * stored until confirm, and that a failed save is told in the screen's own words.
 */
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/screens/market/MarketCard.h"
#include "apps/pro/screens/market/MarketSelectionScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "platform/plugins/Preferences.h"
#include "platform/ui/Navigator.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

using namespace brisq;
using test::AppHarness;

namespace {

// Builds a string from Unicode code points one at a time; each point above the 16-bit range
// becomes a surrogate pair in the QString.
QString symbols(std::initializer_list<char32_t> codePoints)
{
    QString text;
    for (const char32_t codePoint : codePoints)
        text += QString::fromUcs4(&codePoint, 1);
    return text;
}

// Runs the test body with the process in another time zone, restored afterwards.
class MachineZone {
public:
    // Records whether TZ was set and its value before overwriting it; tzset makes the C library
    // reread TZ at once.
    explicit MachineZone(const QByteArray &zone)
        : m_previous(qgetenv("TZ"))
        , m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Restores the old value, or unsets TZ when there was none, so a variable that was absent does
    // not come back as an empty one.
    ~MachineZone()
    {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    // Not copyable: a copy would restore the environment a second time.
    MachineZone(const MachineZone &) = delete;
    MachineZone &operator=(const MachineZone &) = delete;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

// A harness on "/home" with an unconfirmed market, the selection pushed over it.
struct PushedSelection {
    // Starts the app on the home route, pushes a new selection screen over it and waits until that
    // screen is visible.
    explicit PushedSelection(AppHarness &app)
        : app(app)
    {
        app.startRoot(app::routes::kHome);
        screen = new app::MarketSelectionScreen;
        pushed.emplace(app.navigator().pushPage(screen));
        EXPECT_TRUE(AppHarness::waitUntil([this] { return screen->isVisible(); }));
    }
    QString confirmLabel() const
    {
        return app.find<app::DuruvavActionButton>(QStringLiteral("marketConfirmButton"))->text();
    }

    AppHarness &app;
    // QPointer turns null when the screen is deleted, which is how the tests detect that the page
    // closed.
    QPointer<app::MarketSelectionScreen> screen;
    // Held in an optional so the task can be moved out later and awaited once.
    std::optional<QCoro::Task<QVariant>> pushed;
};

// Harness options with a market set but not confirmed, 'ci' unless another id is given.
AppHarness::Options unconfirmed(const QString &marketId = QStringLiteral("ci"))
{
    AppHarness::Options options;
    options.marketId = marketId;
    options.marketConfirmed = false;
    return options;
}

} // namespace

// Lower case and a separator give the same flag as the plain upper-case code, and an empty code
// gives an empty string.
TEST(MarketFlag, RegionalIndicatorsOfTheCountryCode)
{
    struct Case {
        QString code;
        QString flag;
    };
    const Case cases[] = {
        {QStringLiteral("CI"), symbols({0x1F1E8, 0x1F1EE})},
        {QStringLiteral("CR"), symbols({0x1F1E8, 0x1F1F7})},
        {QStringLiteral("ci"), symbols({0x1F1E8, 0x1F1EE})},
        {QStringLiteral("C-I"), symbols({0x1F1E8, 0x1F1EE})},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(app::flagEmoji(c.code), c.flag) << c.code.toStdString();
    EXPECT_EQ(app::countryCodeOf(shared::CoteDIvoireMarket), QStringLiteral("CI"));
    EXPECT_EQ(app::countryCodeOf(shared::CostaRicaMarket), QStringLiteral("CR"));
}

TEST(MarketSelectionScreen, ProposesTheMarketOfTheMachinesTimeZone)
{
    struct Case {
        QByteArray zone;
        QString proposed;
    };
    // Three hours or more behind UTC is the Americas.
    const Case cases[] = {
        {"America/Costa_Rica", QStringLiteral("Costa Rica")},
        {"America/Sao_Paulo", QStringLiteral("Costa Rica")},
        {"UTC", QStringLiteral("Côte d'Ivoire")},
        {"Atlantic/Cape_Verde", QStringLiteral("Côte d'Ivoire")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone.toStdString());
        // The zone is set before the harness is built, so market detection reads it.
        const MachineZone zone(c.zone);
        AppHarness app(unconfirmed());
        PushedSelection selection(app);
        const auto *text = app.find<QLabel>(QStringLiteral("marketDetectedText"));
        ASSERT_NE(text, nullptr);
        // The name is kept on one line: its spaces do not break.
        const QString unbroken = QString(c.proposed).replace(QLatin1Char(' '), QChar::Nbsp);
        EXPECT_TRUE(text->text().contains(
            QStringLiteral("Nous avons détecté que votre localisation correspond à ") + unbroken +
            QStringLiteral(".")))
            << text->text().toStdString();
        EXPECT_EQ(selection.confirmLabel(), QStringLiteral("Continuer avec ") + c.proposed);
        // The screen preselects the market the provider detected.
        EXPECT_EQ(selection.screen->selectedMarketId(), app.market().detectedMarketId());
    }
}

TEST(MarketSelectionScreen, SwitchingMarketStoresNothingUntilConfirmedThenSwitchesLanguageAndCloses)
{
    const MachineZone zone("UTC");
    AppHarness app(unconfirmed());
    PushedSelection selection(app);
    EXPECT_EQ(selection.confirmLabel(), QStringLiteral("Continuer avec Côte d'Ivoire"));
    EXPECT_EQ(app.find<app::MarketCard>(QStringLiteral("marketCard_cr")), nullptr);

    // Expanding shows every market; tapping the other one only changes the proposal.
    QTest::mouseClick(app.find<QPushButton>(QStringLiteral("marketChangeButton")), Qt::LeftButton);
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("marketListHeading"))->text(),
              QStringLiteral("SÉLECTIONNEZ VOTRE MARCHÉ"));
    auto *costaRica = app.find<app::MarketCard>(QStringLiteral("marketCard_cr"));
    ASSERT_NE(costaRica, nullptr);
    QTest::mouseClick(costaRica, Qt::LeftButton);
    EXPECT_TRUE(costaRica->isSelected());
    EXPECT_FALSE(app.find<app::MarketCard>(QStringLiteral("marketCard_ci"))->isSelected());
    EXPECT_EQ(selection.confirmLabel(), QStringLiteral("Continuer avec Costa Rica"));
    // The tap has stored nothing: preferences and the provider still hold an unconfirmed 'ci', and
    // the text still comes out French.
    EXPECT_EQ(app.preferences().getString(QStringLiteral("market_id")), QStringLiteral("ci"));
    EXPECT_FALSE(app.preferences().getBool(QStringLiteral("market_confirmed")));
    EXPECT_EQ(app.market().currentMarket().marketId.toString(), QStringLiteral("ci"));
    EXPECT_EQ(app::pickText(QStringLiteral("Oui"), QStringLiteral("Sí")), QStringLiteral("Oui"));

    // A double press confirms once and closes this page only.
    auto *confirm = app.find<app::DuruvavActionButton>(QStringLiteral("marketConfirmButton"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    // The second click is sent only while the screen still exists, since the first confirm may
    // already have closed and deleted it.
    if (selection.screen)
        QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        // Deferred deletes are flushed on each poll so that the QPointer turns null as soon as the
        // page is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !selection.screen;
    }));
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_EQ(app.navigator().currentRouteName(), app::routes::kHome);
    // Closing by confirm completes the push task with an invalid QVariant.
    EXPECT_FALSE(test::await(std::move(*selection.pushed)).isValid());

    // After confirm the choice is persisted and confirmed, the provider switches to 'cr', and the
    // language follows to Spanish.
    EXPECT_EQ(app.preferences().getString(QStringLiteral("market_id")), QStringLiteral("cr"));
    EXPECT_TRUE(app.preferences().getBool(QStringLiteral("market_confirmed")));
    EXPECT_TRUE(app.market().isConfirmed());
    EXPECT_EQ(app.market().currentMarket().marketId.toString(), QStringLiteral("cr"));
    EXPECT_EQ(app::AppLanguage::instance()->locale().language(), QLocale::Spanish);
    EXPECT_EQ(app::pickText(QStringLiteral("Oui"), QStringLiteral("Sí")), QStringLiteral("Sí"));
}

TEST(MarketSelectionScreen, TextsFollowTheLanguageInForce)
{
    // With 'cr' set from the start, the screen's texts come out in Spanish.
    const MachineZone zone("America/Costa_Rica");
    AppHarness app(unconfirmed(QStringLiteral("cr")));
    PushedSelection selection(app);
    EXPECT_EQ(app.find<QLabel>(QStringLiteral("marketTitle"))->text(),
              QStringLiteral("Mercado detectado"));
    EXPECT_EQ(selection.confirmLabel(), QStringLiteral("Continuar con Costa Rica"));
    EXPECT_EQ(app.find<QPushButton>(QStringLiteral("marketChangeButton"))->text(),
              QStringLiteral("Cambiar de mercado"));
}

// A choice that could not be kept says so in the screen's own words, never with the failure's
// text, and the button may be pressed again.
TEST(MarketSelectionScreen, AChoiceNotKeptIsToldInItsOwnWords)
{
    const MachineZone zone("UTC");
    AppHarness app(unconfirmed());
    PushedSelection selection(app);
    // A slot that throws on accountMarketChanged makes the confirm fail; the exception's own text
    // must not reach the snack bar.
    const QMetaObject::Connection failing =
        QObject::connect(&app.market(), &shared::MarketProvider::accountMarketChanged,
                         [](const QString &) { throw std::runtime_error("settings: disk full"); });
    QTest::mouseClick(app.find<QPushButton>(QStringLiteral("marketChangeButton")), Qt::LeftButton);
    QTest::mouseClick(app.find<app::MarketCard>(QStringLiteral("marketCard_cr")), Qt::LeftButton);
    auto *confirm = app.find<app::DuruvavActionButton>(QStringLiteral("marketConfirmButton"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !app.snackBarText().isEmpty(); }));
    // The market switched before the failure, so the words are the Spanish ones.
    EXPECT_EQ(app.snackBarText(), QStringLiteral("No se pudo guardar tu elección. Inténtalo de nuevo."));
    // The page stays open and the confirm button stays enabled, so the choice can be tried again.
    EXPECT_TRUE(selection.screen);
    EXPECT_TRUE(confirm->isEnabled());
    // Disconnecting here stops the throwing slot from firing on any later market change.
    QObject::disconnect(failing);
}

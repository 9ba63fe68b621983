// The application root against the gateway: routes, the session-expiry listener, the locale
// and texts following the market, and bounded sheets.
#include "apps/pro/main/AppRoot.h"
#include "apps/pro/main/SessionExpiryListener.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/auth/VoluntarySignOut.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <utility>

using namespace brisq;
using test::await;

namespace {

// Route names used across the tests; LoginSpy replaces the page built for kLogin.
const QString kHome = QStringLiteral("/home");
const QString kLogin = QStringLiteral("/login");

// "/login" replaced by a page that records its argument, so the notice request is seen as
// the sign-in screen receives it.
struct LoginSpy {
    explicit LoginSpy(ui::Navigator &navigator)
    {
        // The factory captures this, so the spy must stay alive as long as the navigator may build
        // /login; each test keeps it on its stack.
        navigator.addRoute(kLogin, [this](const QVariant &argument) {
            // Counts every build of the page, so a test can tell one redirect from several or
            // none.
            ++opened;
            this->argument = argument;
            return new QWidget;
        });
    }
    int opened = 0;
    QVariant argument;
};

// A fresh harness starts with no session. The root must open on the route it is given even while
// signed out, and signing in afterwards gives the client a session.
TEST(AppRootTest, StartsOnTheGivenRouteWithTheApplicationSignedOut)
{
    test::AppHarness app;
    const test::TestAccount pro = app.createPro();
    EXPECT_FALSE(pro.id.isEmpty());
    EXPECT_FALSE(app.client().auth().currentSession().has_value());
    app.startRoot(kLogin);
    EXPECT_EQ(app.navigator().currentRouteName(), kLogin);
    app.signIn(pro);
    EXPECT_TRUE(app.client().auth().currentSession().has_value());
}

TEST(SessionExpiryTest, RevokedSessionOpensLoginWithTheNoticeFromAnywhere)
{
    test::AppHarness app;
    const test::TestAccount pro = app.createPro();
    app.signIn(pro);
    // The stack becomes workspace plus /notifications before the spy goes in, so only the redirect
    // that follows builds a page through it.
    app.startRoot(kHome);
    app.navigator().push(QStringLiteral("/notifications"));
    LoginSpy login(app.navigator());
    // Only the loss of a session the listener has seen counts as expiry, so the test waits for the
    // listener to see it first.
    ASSERT_TRUE(app.waitUntil([&] { return app.root().sessionListener()->hadSession(); }));

    // The server forgets the session; the next refresh is refused and signs the client out.
    test::TestDatabase::instance().exec(
        QStringLiteral("delete from auth.sessions where user_id = $1::uuid"), {pro.id});
    // The refresh must throw. If it succeeded, the deletion would have left the session usable,
    // and no redirect would follow.
    try {
        await(app.client().auth().refreshSession());
        ADD_FAILURE() << "the refresh of a deleted session succeeded";
    } catch (const std::exception &) {
    }

    ASSERT_TRUE(app.waitUntil([&] { return login.opened == 1; }));
    // Depth 1 means the whole stack was replaced by the login page rather than pushed over
    // /notifications.
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_EQ(app.navigator().currentRouteName(), kLogin);
    // The argument true is the notice request as the sign-in screen receives it.
    EXPECT_EQ(login.argument, QVariant(true));
    // After the expiry the listener no longer holds a session, so a later sign-out would not
    // redirect again.
    EXPECT_FALSE(app.root().sessionListener()->hadSession());
}

TEST(SessionExpiryTest, VoluntaryOrSessionlessSignOutsStayPut)
{
    test::AppHarness app;
    app.startRoot(kHome);
    LoginSpy login(app.navigator());

    // No session seen yet (a first launch): a sign-out event does nothing.
    await(app.client().auth().signOut());
    // Lets the sign-out event reach the listener before the next step, so a redirect would already
    // have shown.
    QCoreApplication::processEvents();

    // The user's own sign-out: the flag is lowered by that one event, nobody is redirected.
    app.signIn(app.createPro());
    ASSERT_TRUE(app.waitUntil([&] { return app.root().sessionListener()->hadSession(); }));
    await(shared::AuthProvider::instance().signOut());
    // Waiting for the flag to drop shows that the listener has handled this sign-out event.
    ASSERT_TRUE(app.waitUntil([] { return !shared::voluntarySignOut(); }));
    // One more turn of the event loop: any queued redirect would have built the spy's page by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(login.opened, 0);
    EXPECT_EQ(app.navigator().currentRouteName(), kHome);
}

TEST(AppRootTest, MarketSwitchTurnsEveryTextAndTheLocaleSpanishAtOnce)
{
    // The harness's default market is the one the comment names, and the pro is created in it with
    // the given first name.
    test::AppHarness app; // "ci"
    app.signIn(app.createPro(QStringLiteral("ci"), QStringLiteral("Awa")));
    app.startRoot(kHome);
    auto *workspace = app.window().findChild<app::BottomNavScreen *>();
    ASSERT_NE(workspace, nullptr);
    // The section entries are read only once the workspace knows the role.
    ASSERT_TRUE(app.waitUntil([&] { return workspace->roleKnown(); }));
    app.navigator().push(QStringLiteral("/notifications"));
    // Finds labels by object name across the whole window; a missing label reads as an empty
    // string, so the comparison fails instead of crashing.
    const auto text = [&](const QString &name) {
        QLabel *label = app.window().findChild<QLabel *>(name);
        return label ? label->text() : QString();
    };
    const auto entry = [&](int section) {
        auto *button = qobject_cast<QAbstractButton *>(workspace->sectionEntry(section));
        return button ? button->text() : QString();
    };
    EXPECT_EQ(entry(0), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(workspace->sectionEntry(4)->accessibleName(), QStringLiteral("Awa Koné"));
    EXPECT_EQ(text(QStringLiteral("notificationsTitle")), QStringLiteral("Notifications"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("fr_CI"));

    // Nothing is awaited after the switch itself. Each text and both locales must already have
    // changed when setMarket completes.
    await(app.market().setMarket(QStringLiteral("cr")));
    EXPECT_EQ(entry(0), QStringLiteral("Hoy"));
    EXPECT_EQ(workspace->sectionEntry(4)->accessibleDescription(),
              QStringLiteral("Propietario/a"));
    EXPECT_EQ(text(QStringLiteral("notificationsTitle")), QStringLiteral("Notificaciones"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_CR"));
    EXPECT_EQ(app.root().locale().name(), QStringLiteral("es_CR"));
}

TEST(AppRootTest, SheetsAreBoundedByTheWindowHeight)
{
    test::AppHarness app;
    app.startRoot(kHome);
    // Each window height is paired with the panel height expected for a sheet whose content asks
    // for 2000 pixels: 900 gives 810 and 400 gives 352, both below the window.
    for (const auto &[windowHeight, sheetHeight] : {std::pair{900, 810}, std::pair{400, 352}}) {
        SCOPED_TRACE(windowHeight);
        app.window().resize(1280, windowHeight);
        // The root follows the window's resize through events, so the test waits for it before
        // showing the sheet.
        ASSERT_TRUE(app.waitUntil([&] { return app.root().height() == windowHeight; }));
        auto *tall = new QWidget;
        tall->setMinimumHeight(2000);
        // The returned task is not awaited; the sheet is closed below by finishing its layer.
        [[maybe_unused]] auto shown = ui::Presenter(&app.root()).showSheet(tall);
        ASSERT_TRUE(app.waitUntil([&] { return tall->isVisible(); }));
        // Layer::of finds the layer holding the content, and its panel is the part whose height is
        // bounded.
        ui::Layer *layer = ui::Layer::of(tall);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->panel()->height(), sheetHeight);
        // Finishing with no value closes this sheet, and processing events lets the close take
        // effect before the next height is tried.
        layer->finish({});
        QCoreApplication::processEvents();
    }
}

} // namespace

#include "apps/pro/onboarding/OnboardingScreen.h"
#include "apps/pro/main/AppRoutes.h"
#include "apps/pro/onboarding/OnboardingPager.h"
#include "apps/pro/widgets/duruvav/DuruvavActionButton.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/Navigator.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using test::AppHarness;
using test::TestAccount;

namespace {

// The professional's own row as the application reads it.
QVariantMap professionalRow(AppHarness &app, const TestAccount &pro)
{
    const auto row = test::await(app.client()
                                     .from(QStringLiteral("professionals"))
                                     .select(QStringLiteral("*"))
                                     .eq(QStringLiteral("id"), pro.id)
                                     .maybeSingle()
                                     .execute());
    EXPECT_TRUE(row.has_value());
    return row.value_or(QVariantMap());
}

app::OnboardingScreen *openOnboarding(AppHarness &app)
{
    app.startRoot(app::routes::kOnboarding);
    app::OnboardingScreen *screen =
        app.find<app::OnboardingScreen>(QStringLiteral("OnboardingScreen"));
    EXPECT_NE(screen, nullptr);
    if (screen) {
        EXPECT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
    }
    return screen;
}

QString visibleTitle(AppHarness &app)
{
    const auto *title = app.find<QLabel>(QStringLiteral("onboardingTitle"));
    return title ? title->text() : QString();
}

// A left-button drag across the pager, as a user's swipe.
void drag(QWidget *pager, int fromX, int toX)
{
    const int y = pager->height() / 2;
    const auto send = [pager, y](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF local(x, y);
        QMouseEvent event(type, local, pager->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pager, &event);
    };
    send(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, fromX + (toX - fromX) * step / 4, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, toX, Qt::NoButton);
}

} // namespace

TEST(OnboardingScreen, WelcomeTitleWithTheFirstNameWhenKnown)
{
    struct Case {
        QString market;
        QString firstName;
        QString title;
    };
    const Case cases[] = {
        {QStringLiteral("ci"), QStringLiteral("Awa"), QStringLiteral("Bienvenue, Awa !")},
        {QStringLiteral("ci"), QString(), QStringLiteral("Bienvenue !")},
        {QStringLiteral("cr"), QStringLiteral("Lucía"), QStringLiteral("¡Bienvenido/a, Lucía!")},
        {QStringLiteral("cr"), QString(), QStringLiteral("¡Bienvenido/a!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.market + QLatin1Char('/') + c.firstName).toStdString());
        AppHarness::Options options;
        options.marketId = c.market;
        AppHarness app(options);
        const TestAccount pro = app.createPro(c.market, c.firstName);
        app.signIn(pro);
        ASSERT_NE(openOnboarding(app), nullptr);
        EXPECT_EQ(visibleTitle(app), c.title);
        const auto *business = app.find<QLabel>(QStringLiteral("onboardingBusinessName"));
        ASSERT_NE(business, nullptr);
        EXPECT_EQ(business->text(), QStringLiteral("Salon Awa"));
    }
}

TEST(OnboardingScreen, SkipOnAMiddlePageReplacesItWithHome)
{
    AppHarness app;
    const TestAccount pro = app.createPro();
    app.signIn(pro);
    app.startRoot(app::routes::kHome);
    [[maybe_unused]] auto pushed = app.navigator().push(app::routes::kOnboarding);
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return app.find<app::OnboardingScreen>(QStringLiteral("OnboardingScreen")) != nullptr;
    }));
    auto *screen = app.find<app::OnboardingScreen>(QStringLiteral("OnboardingScreen"));
    auto *next = app.find<app::DuruvavActionButton>(QStringLiteral("onboardingNextButton"));
    for (int page = 1; page <= 3; ++page)
        QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(screen->currentIndex(), 3);

    QTest::mouseClick(app.find<QPushButton>(QStringLiteral("onboardingSkipButton")),
                      Qt::LeftButton);
    // Pages leave through deleteLater, which a test's event processing does not run by itself.
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return app.window().findChildren<app::OnboardingScreen *>().isEmpty();
    }));
    EXPECT_EQ(app.navigator().currentRouteName(), app::routes::kHome);
    EXPECT_EQ(app.navigator().depth(), 2); // the home below, and the home that replaced it
}

TEST(OnboardingScreen, WalksEveryPageToTheWorkspaceWithoutWritingAnything)
{
    AppHarness app;
    const TestAccount pro = app.createPro();
    app.signIn(pro);
    const QVariantMap before = professionalRow(app, pro);
    app::OnboardingScreen *screen = openOnboarding(app);
    ASSERT_NE(screen, nullptr);
    auto *pager = app.find<app::OnboardingPager>(QStringLiteral("onboardingPager"));
    auto *next = app.find<app::DuruvavActionButton>(QStringLiteral("onboardingNextButton"));

    // A short drag settles back; a drag past a fifth of the width turns the page.
    drag(pager, 700, 650);
    EXPECT_EQ(screen->currentIndex(), 0);
    drag(pager, 700, 300);
    EXPECT_EQ(screen->currentIndex(), 1);
    // The arrow keys move back and forth, even with a button holding the focus.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Left);
    EXPECT_EQ(screen->currentIndex(), 0);
    QTest::keyClick(next, Qt::Key_Right);
    EXPECT_EQ(screen->currentIndex(), 1);

    const QString titles[] = {
        QStringLiteral("Ajoutez vos services"),  QStringLiteral("Configurez vos horaires"),
        QStringLiteral("Gérez votre agenda"),    QStringLiteral("Votre tableau de bord"),
        QStringLiteral("Fidélisez vos clients"), QStringLiteral("Tout est prêt !"),
    };
    for (int page = 1; page <= 6; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(AppHarness::waitUntil([&] { return visibleTitle(app) == titles[page - 1]; }))
            << visibleTitle(app).toStdString();
        if (page == 1) {
            const auto *where = app.find<QLabel>(QStringLiteral("onboardingWhere"));
            ASSERT_NE(where, nullptr);
            EXPECT_EQ(where->text(), QStringLiteral("Profil  →  Services"));
        }
        if (page < 6)
            QTest::mouseClick(next, Qt::LeftButton);
    }
    EXPECT_EQ(screen->currentIndex(), 6);
    EXPECT_EQ(app.find<QPushButton>(QStringLiteral("onboardingSkipButton")), nullptr);
    EXPECT_EQ(app.find<app::DuruvavActionButton>(QStringLiteral("onboardingNextButton")), nullptr);

    auto *enter = app.find<app::DuruvavActionButton>(QStringLiteral("onboardingEnterButton"));
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->text(), QStringLiteral("Accéder à mon espace"));
    QTest::mouseClick(enter, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.navigator().currentRouteName() == app::routes::kHome; }));
    EXPECT_EQ(app.navigator().depth(), 1);
    EXPECT_EQ(professionalRow(app, pro), before);
}

#include "platform/ui/Navigator.h"
#include "platform/ui/AnimationClock.h"
#include "platform/ui/LeaveGuard.h"
#include "tests/support/Async.h"

#include <QCoreApplication>
#include <QGraphicsEffect>
#include <QLabel>

#include <gtest/gtest.h>

using namespace brisq::ui;

namespace {

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

// A navigator whose routes build labels named after the route and its argument.
struct RoutedNavigator {
    RoutedNavigator()
    {
        for (const char *name : {"/home", "/login", "/client", "/notifications"}) {
            nav.addRoute(QLatin1String(name), [name](const QVariant &arg) {
                auto *page = new QLabel(QLatin1String(name) + QLatin1Char(' ') + arg.toString());
                page->setObjectName(QLatin1String(name));
                return page;
            });
        }
        nav.addRoute(
            QStringLiteral("/faded"), [](const QVariant &) { return new QLabel; },
            RouteOptions{true});
        nav.resize(400, 300);
        nav.show();
    }
    Navigator nav;
};

} // namespace

TEST(Navigator, PushResolvesWithTheValueGivenToPop)
{
    RoutedNavigator r;
    auto root = r.nav.push(QStringLiteral("/home"));
    auto client = r.nav.push(QStringLiteral("/client"), 7);
    EXPECT_EQ(r.nav.depth(), 2);
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/client"));
    EXPECT_EQ(qobject_cast<QLabel *>(r.nav.currentPage())->text(), QStringLiteral("/client 7"));
    EXPECT_TRUE(r.nav.currentPage()->isVisible());

    EXPECT_TRUE(r.nav.pop(QStringLiteral("saved")));
    EXPECT_EQ(brisq::test::await(std::move(client)), QVariant(QStringLiteral("saved")));
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/home"));
    EXPECT_FALSE(r.nav.pop()); // the root stays
    EXPECT_EQ(r.nav.depth(), 1);
}

TEST(Navigator, ReplaceClearAndPopToRootResolveRemovedPagesWithNoValue)
{
    RoutedNavigator r;
    auto home = r.nav.push(QStringLiteral("/home"));
    auto a = r.nav.push(QStringLiteral("/client"), 1);
    auto b = r.nav.replace(QStringLiteral("/client"), 2);
    EXPECT_FALSE(brisq::test::await(std::move(a)).isValid());
    EXPECT_EQ(r.nav.depth(), 2);

    auto c = r.nav.push(QStringLiteral("/notifications"));
    r.nav.popToRoot();
    EXPECT_FALSE(brisq::test::await(std::move(b)).isValid());
    EXPECT_FALSE(brisq::test::await(std::move(c)).isValid());
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/home"));

    auto login = r.nav.clearAndPush(QStringLiteral("/login"), true);
    EXPECT_FALSE(brisq::test::await(std::move(home)).isValid());
    EXPECT_EQ(r.nav.depth(), 1);
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/login"));

    // An unknown route pushes nothing and resolves at once.
    auto unknown = r.nav.push(QStringLiteral("/nowhere"));
    EXPECT_FALSE(brisq::test::await(std::move(unknown)).isValid());
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/login"));
}

TEST(Navigator, LeaveGuardDecidesUserPopsButNotPopsFromCode)
{
    RoutedNavigator r;
    auto home = r.nav.push(QStringLiteral("/home"));
    for (const bool agrees : {false, true}) {
        auto edit = r.nav.push(QStringLiteral("/client"));
        int asked = 0;
        LeaveGuard::set(r.nav.currentPage(), [&asked, agrees]() {
            ++asked;
            return answer(agrees);
        });
        EXPECT_EQ(brisq::test::await(r.nav.maybePop()), agrees);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(r.nav.depth(), agrees ? 1 : 2);
        if (!agrees) {
            EXPECT_TRUE(r.nav.pop()); // from code: no question
            EXPECT_EQ(asked, 1);
        }
    }
}

TEST(Navigator, NestedNavigatorsKeepTheirPagesAndFindTheirRoot)
{
    RoutedNavigator r;
    auto *pane = new Navigator;
    auto shell = r.nav.pushPage(pane);
    pane->addRoute(QStringLiteral("/detail"), [](const QVariant &) { return new QLabel; });
    auto section = pane->pushPage(new QLabel(QStringLiteral("section root")));
    auto detail = pane->push(QStringLiteral("/detail"));
    QWidget *page = pane->currentPage();

    EXPECT_EQ(Navigator::of(page), pane);
    EXPECT_EQ(Navigator::rootOf(page), &r.nav);
    EXPECT_EQ(r.nav.depth(), 1);
    EXPECT_EQ(pane->depth(), 2);
    pane->popToRoot();
    EXPECT_EQ(pane->depth(), 1);
    EXPECT_EQ(r.nav.depth(), 1);
}

TEST(Navigator, FadeRoutesFadeInOnTheAnimationClock)
{
    auto *clock = AnimationClock::instance();
    clock->setFrozen(true, 0);
    RoutedNavigator r;
    auto home = r.nav.push(QStringLiteral("/home"));
    EXPECT_EQ(r.nav.currentPage()->graphicsEffect(), nullptr);
    auto faded = r.nav.push(QStringLiteral("/faded"));
    QWidget *page = r.nav.currentPage();
    ASSERT_NE(page->graphicsEffect(), nullptr);
    clock->advance(1000);
    EXPECT_EQ(page->graphicsEffect(), nullptr);
    clock->setFrozen(false);
}

TEST(Navigator, ReplacePageKeepsTheOutgoingPageUnderItsFadeUntilTheFadeEnds)
{
    auto *clock = AnimationClock::instance();
    clock->setFrozen(true, 0);
    RoutedNavigator r;
    auto home = r.nav.push(QStringLiteral("/home"));
    QPointer<QWidget> outgoing = r.nav.currentPage();
    auto *incoming = new QLabel(QStringLiteral("next"));
    auto next = r.nav.replacePage(QStringLiteral("/next"), incoming, RouteOptions{true, 280});

    EXPECT_FALSE(brisq::test::await(std::move(home)).isValid());
    EXPECT_EQ(r.nav.depth(), 1);
    EXPECT_EQ(r.nav.currentRouteName(), QStringLiteral("/next"));
    EXPECT_EQ(r.nav.currentPage(), incoming);
    ASSERT_NE(incoming->graphicsEffect(), nullptr);
    ASSERT_TRUE(outgoing);
    EXPECT_TRUE(outgoing->isVisible());
    EXPECT_TRUE(outgoing->testAttribute(Qt::WA_TransparentForMouseEvents));

    clock->advance(279);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(outgoing);
    EXPECT_NE(incoming->graphicsEffect(), nullptr);

    clock->advance(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(outgoing);
    EXPECT_EQ(incoming->graphicsEffect(), nullptr);

    // Without a fade the outgoing page goes at once.
    QPointer<QWidget> previous = incoming;
    auto last = r.nav.replacePage(QStringLiteral("/last"), new QLabel);
    EXPECT_FALSE(previous->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(previous);
    clock->setFrozen(false);
}

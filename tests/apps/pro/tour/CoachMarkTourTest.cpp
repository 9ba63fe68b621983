#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/tour/CoachCardPlacement.h"
#include "apps/pro/tour/CoachMarkCard.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/ui/OverlayHost.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

struct PlacementCase {
    const char *name;
    QRect target;
    QMargins safe;
    QRect box;
    bool below;
};

class CardPlacement : public ::testing::TestWithParam<PlacementCase> {};

} // namespace

// An 800 × 600 area, a card of 290 × 150, 12 from the target and the edges.
TEST_P(CardPlacement, FollowsTheTargetWithinTheArea)
{
    const PlacementCase &c = GetParam();
    const CoachCardPlacement placed =
        placeAnchoredCard(QSize(800, 600), c.target, QSize(290, 150), 12, c.safe);
    EXPECT_EQ(placed.box, c.box);
    EXPECT_EQ(placed.below, c.below);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardPlacement,
    ::testing::Values(
        // Centre in the upper half: below, centred under the target.
        PlacementCase{"UpperHalfGoesBelow", QRect(300, 100, 100, 40), {}, QRect(205, 152, 290, 150),
                      true},
        // Centre in the lower half: above, the bottom edge 12 over the target's top.
        PlacementCase{"LowerHalfGoesAbove", QRect(300, 400, 100, 40), {}, QRect(205, 238, 290, 150),
                      false},
        // Exactly the middle counts as the lower half.
        PlacementCase{"MiddleGoesAbove", QRect(300, 280, 100, 40), {}, QRect(205, 118, 290, 150),
                      false},
        PlacementCase{"LeftEdgeIsClamped", QRect(0, 100, 40, 40), {}, QRect(12, 152, 290, 150),
                      true},
        PlacementCase{"RightEdgeIsClamped", QRect(760, 100, 40, 40), {}, QRect(498, 152, 290, 150),
                      true},
        // A target above the safe top: the card still starts 12 under the inset.
        PlacementCase{"SafeTopHolds", QRect(300, -60, 100, 40), {0, 50, 0, 0},
                      QRect(205, 62, 290, 150), true},
        // A target past the bottom: the card's bottom stays 12 over the safe inset.
        PlacementCase{"SafeBottomHolds", QRect(300, 640, 100, 40), {0, 0, 0, 30},
                      QRect(205, 408, 290, 150), false},
        // Too little room under the safe top for a card above a target in the lower half: it
        // goes below, where there is room.
        PlacementCase{"NoRoomAboveGoesBelow", QRect(300, 290, 100, 40), {0, 200, 0, 0},
                      QRect(205, 342, 290, 150), true},
        // No room on either side (a preview as tall as the window): the card lies over the
        // target, whole in the area, never above its top.
        PlacementCase{"ATallTargetKeepsTheCardInTheArea", QRect(300, 170, 100, 420), {},
                      QRect(205, 12, 290, 150), false},
        PlacementCase{"ATallTargetBelowKeepsTheCardInTheArea", QRect(300, 20, 100, 430), {},
                      QRect(205, 438, 290, 150), true}),
    brisq::test::byName);

namespace {

class CoachMarkTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        registry.registerPlugin(QStringLiteral("MemoryPreferences"), prefs);
        platform::PluginRegistry::setActive(&registry);
        TourFlags::onboardingCheckPending = false;
        TourFlags::mainTourActive = false;
        window.resize(800, 600);
        ui::OverlayHost::install(&window);
        screen = new QWidget(&window);
        screen->setGeometry(window.rect());
        first = new QPushButton(QStringLiteral("Partager"), screen);
        first->setGeometry(40, 40, 120, 40);
        hidden = new QPushButton(QStringLiteral("Caché"), screen);
        hidden->setGeometry(40, 400, 120, 40);
        hidden->hide();
        last = new QPushButton(QStringLiteral("Enregistrer"), screen);
        last->setGeometry(600, 500, 120, 40);
        window.show();
        tour = new CoachMarkTour(screen, QStringLiteral("testScreen"), [this] { return steps(); });
    }
    void TearDown() override
    {
        TourFlags::onboardingCheckPending = false;
        TourFlags::mainTourActive = false;
        delete screen;
        platform::PluginRegistry::setActive(nullptr);
    }

    QList<CoachMarkStep> steps() const
    {
        QList<CoachMarkStep> out(3);
        out[0].title = QStringLiteral("Partager vos disponibilités");
        out[0].target = CoachMarkStep::widget(first);
        out[1].title = QStringLiteral("Un bouton caché");
        out[1].target = CoachMarkStep::widget(hidden);
        out[2].title = QStringLiteral("Enregistrer");
        out[2].target = CoachMarkStep::widget(last);
        return out;
    }

    // The step's card once the reveal has measured the target.
    CoachMarkCard *shownCard(int step)
    {
        const bool shown = test::waitUntil(
            [&] {
                CoachMarkOverlay *overlay = tour->overlay();
                return overlay && overlay->stepIndex() == step && overlay->card() &&
                       overlay->card()->isVisible();
            },
            5000);
        EXPECT_TRUE(shown) << "step " << step;
        QCoreApplication::processEvents();
        return shown ? tour->overlay()->card() : nullptr;
    }

    static QString titleOf(CoachMarkCard *card)
    {
        return card->findChild<QLabel *>(QStringLiteral("coachTitle"))->text();
    }
    static QAbstractButton *button(CoachMarkCard *card, const char *name)
    {
        return card->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }

    platform::PluginRegistry registry;
    platform::MemoryPreferences *prefs = new platform::MemoryPreferences;
    QWidget window;
    QWidget *screen = nullptr;
    QPushButton *first = nullptr;
    QPushButton *hidden = nullptr;
    QPushButton *last = nullptr;
    CoachMarkTour *tour = nullptr;
};

} // namespace

TEST_F(CoachMarkTourTest, WalksItsStepsThenCountsAsSeen)
{
    [[maybe_unused]] QCoro::Task<void> started = tour->maybeStart();
    CoachMarkCard *card = shownCard(0);
    ASSERT_TRUE(card);
    EXPECT_TRUE(tour->isActive());
    EXPECT_EQ(titleOf(card), QStringLiteral("Partager vos disponibilités"));
    // The spotlight is the target grown by 6; the card is anchored below it.
    ASSERT_TRUE(tour->overlay()->spotlight().has_value());
    EXPECT_EQ(*tour->overlay()->spotlight(), QRect(34, 34, 132, 52));
    EXPECT_FALSE(card->style().centred);
    EXPECT_GT(tour->overlay()->panel()->geometry().top(), 86);
    EXPECT_EQ(button(card, "coachNext")->text(), QStringLiteral("Suivant"));
    EXPECT_TRUE(button(card, "coachSkip"));

    // Nothing under the overlay can be clicked, not even the spotlighted target.
    QWidget *underPointer = window.childAt(first->geometry().center());
    EXPECT_TRUE(underPointer == tour->overlay() || tour->overlay()->isAncestorOf(underPointer));

    // A hidden target: a centred card, the whole area dimmed.
    QTest::mouseClick(button(card, "coachNext"), Qt::LeftButton);
    card = shownCard(1);
    ASSERT_TRUE(card);
    EXPECT_FALSE(tour->overlay()->spotlight().has_value());
    EXPECT_TRUE(card->style().centred);

    QTest::mouseClick(button(card, "coachNext"), Qt::LeftButton);
    card = shownCard(2);
    ASSERT_TRUE(card);
    EXPECT_EQ(button(card, "coachNext")->text(), QStringLiteral("Compris"));
    EXPECT_FALSE(button(card, "coachSkip")) << "no skip on the last step";
    // A target in the lower half: the card goes above it.
    EXPECT_LT(tour->overlay()->panel()->geometry().bottom(), last->geometry().top());
    EXPECT_FALSE(TourProgress::isTourSeen(QStringLiteral("testScreen")));

    QTest::mouseClick(button(card, "coachNext"), Qt::LeftButton);
    EXPECT_FALSE(tour->isActive());
    EXPECT_FALSE(tour->overlay());
    EXPECT_TRUE(TourProgress::isTourSeen(QStringLiteral("testScreen")));
    EXPECT_TRUE(prefs->getBool(QStringLiteral("coach_seen_testScreen")));

    // Seen: not offered again; the help action replays it all the same.
    test::await(tour->maybeStart());
    EXPECT_FALSE(tour->isActive());
    tour->replay();
    EXPECT_TRUE(tour->isActive());
    EXPECT_EQ(tour->currentStep(), 0);
}

TEST_F(CoachMarkTourTest, SkipCountsAsSeenClosingTheScreenDoesNot)
{
    AppLanguage::instance()->setMarketId(QStringLiteral("cr"));
    tour->replay();
    CoachMarkCard *card = shownCard(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(button(card, "coachNext")->text(), QStringLiteral("Siguiente"));
    EXPECT_EQ(button(card, "coachSkip")->text(), QStringLiteral("Omitir"));
    QTest::mouseClick(button(card, "coachSkip"), Qt::LeftButton);
    EXPECT_FALSE(tour->isActive());
    EXPECT_TRUE(TourProgress::isTourSeen(QStringLiteral("testScreen")));

    // Another screen's tour, left mid-way: the overlay goes, nothing is marked seen.
    auto *other = new CoachMarkTour(screen, QStringLiteral("otherScreen"), [this] { return steps(); });
    other->replay();
    QPointer<CoachMarkOverlay> overlay = other->overlay();
    ASSERT_TRUE(overlay);
    delete screen;
    screen = nullptr;
    EXPECT_TRUE(!overlay || overlay->isFinished());
    EXPECT_FALSE(TourProgress::isTourSeen(QStringLiteral("otherScreen")));
    EXPECT_FALSE(ui::OverlayHost::of(&window)->topLayer());
}

TEST_F(CoachMarkTourTest, WaitsForTheFirstRunTour)
{
    TourFlags::mainTourActive = true;
    [[maybe_unused]] QCoro::Task<void> started = tour->maybeStart();
    EXPECT_FALSE(tour->isActive());
    TourFlags::mainTourActive = false;
    EXPECT_TRUE(test::waitUntil([&] { return tour->isActive(); }, 5000));
}

TEST_F(CoachMarkTourTest, AScreenOutOfSightIsTouredOnceShown)
{
    // A workspace section kept alive behind another: its tour must not take the keyboard.
    screen->hide();
    test::await(tour->maybeStart());
    QTest::qWait(50);
    EXPECT_FALSE(tour->isActive());
    EXPECT_FALSE(ui::OverlayHost::of(&window)->topLayer());
    screen->show();
    ASSERT_TRUE(shownCard(0));
    EXPECT_TRUE(tour->isActive());
    // Skipped, then hidden and shown again: not offered a second time.
    tour->skip();
    screen->hide();
    screen->show();
    QTest::qWait(50);
    EXPECT_FALSE(tour->isActive());
}

TEST_F(CoachMarkTourTest, WaitsAtMostThreeSecondsForTheDecision)
{
    TourFlags::onboardingCheckPending = true;
    [[maybe_unused]] QCoro::Task<void> started = tour->maybeStart();
    EXPECT_FALSE(tour->isActive());
    // The decision never comes: the tour starts anyway, after its 3 s of waiting.
    EXPECT_TRUE(test::waitUntil([&] { return tour->isActive(); }, 6000));
}

TEST_F(CoachMarkTourTest, TwoScreensEachShowTheirOwnOnce)
{
    TourFlags::mainTourActive = true;
    auto *second = new CoachMarkTour(screen, QStringLiteral("secondScreen"),
                                     [this] { return steps(); });
    [[maybe_unused]] QCoro::Task<void> a = tour->maybeStart();
    [[maybe_unused]] QCoro::Task<void> b = second->maybeStart();
    TourFlags::mainTourActive = false;
    ASSERT_TRUE(test::waitUntil([&] { return tour->isActive() && second->isActive(); }, 5000));
    tour->skip();
    second->skip();
    EXPECT_TRUE(TourProgress::isTourSeen(QStringLiteral("testScreen")));
    EXPECT_TRUE(TourProgress::isTourSeen(QStringLiteral("secondScreen")));
    test::await(tour->maybeStart());
    test::await(second->maybeStart());
    EXPECT_FALSE(tour->isActive());
    EXPECT_FALSE(second->isActive());
}

// A tour due while a name is being typed waits: the keyboard stays in the field until it
// leaves the screen's text fields, and only then does the tour start.
TEST_F(CoachMarkTourTest, NeverTakesTheKeyboardFromAFieldBeingTyped)
{
    auto *name = new QLineEdit(screen);
    name->setGeometry(200, 40, 200, 40);
    name->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    name->setFocus();
    ASSERT_TRUE(test::waitUntil([name] { return name->hasFocus(); }, 5000));
    QTest::keyClicks(name, QStringLiteral("Cou"));

    [[maybe_unused]] QCoro::Task<void> started = tour->maybeStart();
    ASSERT_TRUE(test::waitUntil([this] { return tour->isWaitingForTyping(); }, 5000));
    EXPECT_FALSE(tour->isActive());
    QTest::keyClicks(name, QStringLiteral("pe"));
    EXPECT_EQ(name->text(), QStringLiteral("Coupe")) << "every key reached the field";

    first->setFocus();
    ASSERT_TRUE(test::waitUntil([this] { return tour->isActive(); }, 5000));
    EXPECT_FALSE(tour->isWaitingForTyping());
}

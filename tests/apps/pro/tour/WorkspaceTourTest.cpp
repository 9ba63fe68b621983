#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/FirstRunTour.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;
using test::AppHarness;

namespace {

// The workspace on "/home" for the account, and its first-run tour.
FirstRunTour *openWorkspace(AppHarness &app, const test::TestAccount &account)
{
    TourFlags::onboardingCheckPending = true;
    app.signIn(account);
    app.startRoot(QStringLiteral("/home"));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
    auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    EXPECT_NE(workspace, nullptr);
    return workspace ? workspace->findChild<FirstRunTour *>() : nullptr;
}

} // namespace

TEST(WorkspaceTour, ANewOwnerIsWelcomedOnTodayWithTheSidebarEntrySpotlighted)
{
    AppHarness app;
    FirstRunTour *tour = openWorkspace(app, app.createPro());
    ASSERT_NE(tour, nullptr);
    // The card shows first; the spotlight follows once the entry has its place.
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return tour->overlay() && tour->overlay()->card() && tour->overlay()->spotlight();
    }));
    EXPECT_TRUE(TourFlags::mainTourActive);
    EXPECT_EQ(tour->shownSection(), std::optional<int>(0));
    EXPECT_EQ(tour->overlay()->card()->findChild<QLabel *>(QStringLiteral("coachTitle"))->text(),
              QStringLiteral("Bienvenue, Awa !"));
    auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    QWidget *entry = workspace->sectionEntry(0);
    const auto entryRect = [&] {
        return QRect(tour->overlay()->mapFromGlobal(entry->mapToGlobal(QPoint(0, 0))),
                     entry->size())
            .marginsAdded({6, 6, 6, 6});
    };
    // The spotlight is measured again a turn after the entry's last move or resize (the
    // sidebar may still be settling its width).
    AppHarness::waitUntil([&] { return tour->overlay()->spotlight() == entryRect(); });
    EXPECT_EQ(tour->overlay()->spotlight(), std::optional<QRect>(entryRect()));

    tour->skip();
    EXPECT_FALSE(TourFlags::mainTourActive);
    EXPECT_TRUE(TourProgress::isMasterDone());
}

TEST(WorkspaceTour, StaffNeverSeeIt)
{
    AppHarness app;
    const test::TestAccount owner = app.createPro();
    const test::TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $2 where id = $1"),
        {staff.id, owner.id});
    FirstRunTour *tour = openWorkspace(app, staff);
    ASSERT_NE(tour, nullptr);
    // The decision is the fence: once taken, no tour was started.
    ASSERT_TRUE(AppHarness::waitUntil([] { return !TourFlags::onboardingCheckPending; }));
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(tour->overlay());
    EXPECT_FALSE(TourFlags::mainTourActive);
    EXPECT_TRUE(TourProgress::isMasterDone());
}

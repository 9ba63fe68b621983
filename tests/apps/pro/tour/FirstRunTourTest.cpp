/*
 * Tests the first-run tour against a small workspace that has five navigation entries and one
 * stacked page per section. The workspace hands these to FirstRunTour as TourWorkspace hooks and
 * forwards each section change back to the tour. The fixture signs in a salon owner through the
 * app harness, optionally rewriting their professionals row with SQL first. It then builds the
 * tour, awaits its check, and reads onboarding_completed straight from the database to see what
 * the tour wrote back. Tests move through the parts with nextStep and select, and cover skip,
 * accounts that get no tour, a refused read and the permission question.
 */
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/FirstRunTour.h"
#include "apps/pro/tour/OnboardingAnchors.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/PushMessaging.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/OverlayHost.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::app;

namespace {

// A workspace as the tour sees it: five navigation entries and a page per section.
class TestWorkspace : public QWidget {
public:
    explicit TestWorkspace(QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QVBoxLayout(this);
        // Entry i and page i are added in the same pass, so an index passed to selectSection or
        // navigationEntry names the same section on both sides.
        for (int i = 0; i < 5; ++i) {
            auto *entry = new QPushButton(QStringLiteral("Section %1").arg(i), this);
            row->addWidget(entry);
            entries.append(entry);
            pages->addWidget(new QLabel(QStringLiteral("Page %1").arg(i)));
        }
        // The stack goes after the five entries with stretch 1, so it takes the space the buttons
        // leave.
        row->addWidget(pages, 1);
        // The bell is a child of page 0, so it can only be on screen while section 0 is current;
        // the TodayNotifBell anchor is how the tour locates it.
        bell = new QPushButton(QStringLiteral("Cloche"), pages->widget(0));
        OnboardingAnchors::attach(OnboardingAnchor::TodayNotifBell, bell);
    }

    // currentSection reads the stack index and selectSection goes through select, so a tour-driven
    // change also reaches onSectionSelected; isLandscape is fixed to true.
    TourWorkspace hooks()
    {
        TourWorkspace w;
        w.widget = this;
        w.currentSection = [this] { return pages->currentIndex(); };
        w.selectSection = [this](int i) { select(i); };
        // The rectangle is in global coordinates; the welcome test expects the spotlight in window
        // coordinates, so the overlay must map it back.
        w.navigationEntry = [this](int i) -> std::optional<QRect> {
            QWidget *entry = entries.at(i);
            return QRect(entry->mapToGlobal(QPoint(0, 0)), entry->size());
        };
        w.isLandscape = [] { return true; };
        return w;
    }

    // The page changes before the tour is told, so the tour sees the new index when it reacts;
    // while tour is null, selecting only flips pages.
    void select(int i)
    {
        pages->setCurrentIndex(i);
        if (tour)
            tour->onSectionSelected(i);
    }

    QList<QPushButton *> entries;
    // Built in its initializer, which runs before the constructor body, so the loop can already
    // add pages to it.
    QStackedWidget *pages = new QStackedWidget(this);
    QPushButton *bell = nullptr;
    FirstRunTour *tour = nullptr;
};

// A machine whose push client has a token and lets the user decide.
class AskingPush : public platform::PushMessaging {
public:
    // A platform token combined with NotDetermined status lets the tour put its question; a
    // request would answer Denied.
    QCoro::Task<std::optional<QString>> platformToken() override { co_return QStringLiteral("apns"); }
    QCoro::Task<std::optional<QString>> token() override { co_return std::nullopt; }
    QCoro::Task<platform::PushAuthorization> authorizationStatus() override
    {
        co_return platform::PushAuthorization::NotDetermined;
    }
    QCoro::Task<platform::PushAuthorization> requestPermission() override
    {
        co_return platform::PushAuthorization::Denied;
    }
    QCoro::Task<std::optional<platform::PushMessage>> initialMessage() override
    {
        co_return std::nullopt;
    }
};

class FirstRunTourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
        // Starts pending so each test can check that the tour's check is what clears it.
        TourFlags::onboardingCheckPending = true;
        TourFlags::mainTourActive = false;
        // Clears queued confirm answers and recorded questions so that nothing carries over
        // between tests.
        ui::DialogTestHooks::reset();
        window.resize(1000, 700);
        ui::OverlayHost::install(&window);
        workspace = new TestWorkspace(&window);
        workspace->setGeometry(window.rect());
        window.show();
    }
    void TearDown() override
    {
        delete workspace;
        TourFlags::onboardingCheckPending = false;
        TourFlags::mainTourActive = false;
        ui::DialogTestHooks::reset();
    }

    // A salon owner signed in, their row changed by `sql` ($1: their id) first.
    void signInOwner(const char *sql = nullptr)
    {
        // The owner's name, Awa, comes back in the welcome title "Bienvenue, Awa !".
        const test::TestAccount pro = app.createPro(QStringLiteral("ci"), QStringLiteral("Awa"));
        ASSERT_FALSE(pro.id.isEmpty());
        ownerId = pro.id;
        // $1 is bound to the new id, and the change lands before sign-in, so the tour's check
        // reads the altered row.
        if (sql)
            test::TestDatabase::instance().exec(QString::fromLatin1(sql), {pro.id});
        app.signIn(pro);
    }

    FirstRunTour *startTour()
    {
        // The tour is stored before check is awaited so that any section the check selects reaches
        // onSectionSelected.
        workspace->tour = new FirstRunTour(workspace->hooks());
        test::await(workspace->tour->check());
        return workspace->tour;
    }

    bool backendCompleted()
    {
        // coalesce turns a null column into false; the scalar is compared with "t", the text form
        // of a true boolean.
        const server::DbResult result = test::TestDatabase::instance().exec(
            QStringLiteral("select coalesce(onboarding_completed, false) from "
                           "public.professionals where id = $1"),
            {ownerId});
        return result.scalar() == QStringLiteral("t");
    }

    // Waits until the shown part's card is visible and gives its title.
    QString shownTitle()
    {
        FirstRunTour *tour = workspace->tour;
        // Polls for up to 5000 ms, since the card appears only after the overlay has laid it out.
        const bool shown = test::waitUntil(
            [&] { return tour->overlay() && tour->overlay()->card() && tour->overlay()->card()->isVisible(); },
            5000);
        EXPECT_TRUE(shown);
        if (!shown)
            return {};
        return tour->overlay()->card()->findChild<QLabel *>(QStringLiteral("coachTitle"))->text();
    }

    test::AppHarness app;
    QWidget window;
    TestWorkspace *workspace = nullptr;
    QString ownerId;
};

struct NoTourCase {
    const char *name;
    const char *sql;
};

class FirstRunTourNotShown : public FirstRunTourTest,
                             public ::testing::WithParamInterface<NoTourCase> {};

} // namespace

// A new owner sees each of the five sections' parts once; only after the last one is the whole
// tour finished and recorded.
TEST_F(FirstRunTourTest, ANewOwnerGetsEachPartOnceThenTheAccountIsDone)
{
    signInOwner();
    FirstRunTour *tour = startTour();
    EXPECT_TRUE(tour->isRunning());
    EXPECT_TRUE(TourFlags::mainTourActive);
    EXPECT_FALSE(TourFlags::onboardingCheckPending);
    ASSERT_EQ(tour->shownSection(), std::optional<int>(0));
    EXPECT_EQ(shownTitle(), QStringLiteral("Bienvenue, Awa !"));
    // The welcome points at the Today entry of the navigation.
    const QRect entry(workspace->entries.at(0)->mapTo(&window, QPoint(0, 0)),
                      workspace->entries.at(0)->size());
    // Grown by 6 on every side: an entry at (x, y, w, h) gives (x−6, y−6, w+12, h+12).
    EXPECT_EQ(tour->overlay()->spotlight(), std::optional<QRect>(entry.marginsAdded({6, 6, 6, 6})));

    tour->nextStep();
    EXPECT_EQ(shownTitle(), QStringLiteral("Vos notifications"));
    tour->nextStep();
    // Two steps end the Today part; the tour keeps running with no part shown until another
    // section is opened.
    EXPECT_FALSE(tour->shownSection());
    EXPECT_TRUE(TourProgress::isSectionSeen(0));
    EXPECT_TRUE(tour->isRunning());

    // Opening the calendar shows its part; its own share tour then counts as seen.
    workspace->select(1);
    ASSERT_EQ(tour->shownSection(), std::optional<int>(1));
    EXPECT_EQ(shownTitle(), QStringLiteral("Agenda"));
    tour->nextStep();
    tour->nextStep();
    EXPECT_TRUE(TourProgress::isSectionSeen(1));
    EXPECT_TRUE(TourProgress::isTourSeen(QStringLiteral("calendarShare")));

    // A seen section shows nothing again.
    workspace->select(0);
    EXPECT_FALSE(tour->shownSection());

    for (int section = 2; section < 5; ++section) {
        workspace->select(section);
        ASSERT_EQ(tour->shownSection(), std::optional<int>(section));
        // Advances until the part closes, whatever its number of steps.
        while (tour->shownSection())
            tour->nextStep();
    }
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(TourFlags::mainTourActive);
    EXPECT_TRUE(TourProgress::isMasterDone());
    // The backend write happens asynchronously, so the test polls instead of reading it once.
    EXPECT_TRUE(test::waitUntil([&] { return backendCompleted(); }, 5000));
}

TEST_F(FirstRunTourTest, SkipEndsEveryPartAndARestartResumesWhereItStopped)
{
    signInOwner();
    // Marks Today seen before the start, so the check resumes at section 1 and switches the page
    // there.
    TourProgress::markSectionSeen(0);
    FirstRunTour *tour = startTour();
    // Today was seen on an earlier run: the tour goes on with the calendar.
    EXPECT_EQ(workspace->pages->currentIndex(), 1);
    ASSERT_EQ(tour->shownSection(), std::optional<int>(1));

    tour->skip();
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(tour->overlay());
    EXPECT_FALSE(TourFlags::mainTourActive);
    // Skip marks all five sections seen, not only the one on screen.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(TourProgress::isSectionSeen(i)) << i;
    EXPECT_TRUE(TourProgress::isMasterDone());
    EXPECT_TRUE(test::waitUntil([&] { return backendCompleted(); }, 5000));

    // The next start reads the account as done.
    delete workspace->tour;
    // Set pending again so the second check runs as it would at a fresh start.
    TourFlags::onboardingCheckPending = true;
    EXPECT_FALSE(startTour()->isRunning());
}

TEST_P(FirstRunTourNotShown, RecordsTheTourAsDoneAndAsksForNotifications)
{
    signInOwner(GetParam().sql);
    // Read before the tour starts so the last assertion can show that nothing was written.
    const bool completedBefore = backendCompleted();
    FirstRunTour *tour = startTour();
    QSignalSpy asked(tour, &FirstRunTour::permissionAsked);
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(tour->overlay());
    EXPECT_FALSE(TourFlags::mainTourActive);
    EXPECT_FALSE(TourFlags::onboardingCheckPending);
    EXPECT_TRUE(TourProgress::isMasterDone());
    // About a second later the permission is asked; on this machine there is no push token,
    // so nothing is shown and the answer is no.
    ASSERT_TRUE(asked.wait(5000));
    // The signal's first argument carries the answer, false here.
    EXPECT_EQ(asked.at(0).at(0).toBool(), false);
    EXPECT_TRUE(ui::DialogTestHooks::askedConfirms().isEmpty());
    EXPECT_EQ(backendCompleted(), completedBefore) << "a tour never shown writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, FirstRunTourNotShown,
    ::testing::Values(
        NoTourCase{"Employee", "update public.professionals set role = 'employee' where id = $1"},
        NoTourCase{"NoRole", "update public.professionals set role = null where id = $1"},
        NoTourCase{"CompletedOwner",
                   "update public.professionals set onboarding_completed = true where id = $1"},
        NoTourCase{"NoRow", "delete from public.professionals where id = $1"}),
    brisq::test::byName);

TEST_F(FirstRunTourTest, AFailedReadStartsNoTourAndStillDecides)
{
    // The signed-in owner's read is refused by the backend for the time of the check.
    signInOwner();
    // Revoked only for the duration of the check and granted again straight after, so later tests
    // read normally.
    test::TestDatabase::instance().exec(
        QStringLiteral("revoke select on public.professionals from authenticated"));
    FirstRunTour *tour = startTour();
    test::TestDatabase::instance().exec(
        QStringLiteral("grant select on public.professionals to authenticated"));
    EXPECT_FALSE(tour->isRunning());
    EXPECT_FALSE(TourFlags::onboardingCheckPending);
    EXPECT_FALSE(TourProgress::isMasterDone()) << "offered again at the next start";
}

TEST_F(FirstRunTourTest, TheTodayPartEndsWithThePermissionQuestion)
{
    // Registered into the active registry before sign-in, so the tour uses a push client that can
    // ask.
    platform::PluginRegistry::active()->registerPlugin(QStringLiteral("AskingPush"),
                                                       new AskingPush);
    // Queues "Plus tard" as the answer to the next confirm dialog.
    ui::DialogTestHooks::answerNextConfirm(false);
    signInOwner();
    FirstRunTour *tour = startTour();
    QSignalSpy asked(tour, &FirstRunTour::permissionAsked);
    ASSERT_EQ(tour->shownSection(), std::optional<int>(0));
    // The second step ends the Today part, and the permission question follows it.
    tour->nextStep();
    tour->nextStep();
    ASSERT_TRUE(asked.wait(5000));
    EXPECT_EQ(asked.at(0).at(0).toBool(), false) << "answered \"Plus tard\"";
    const QList<ui::ConfirmRequest> questions = ui::DialogTestHooks::askedConfirms();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.at(0).title, QStringLiteral("Nouveaux rendez-vous"));
    EXPECT_EQ(questions.at(0).confirmLabel, QStringLiteral("Activer"));
    EXPECT_EQ(questions.at(0).cancelLabel, QStringLiteral("Plus tard"));
    EXPECT_FALSE(questions.at(0).dismissible);
}

TEST(CompactTabIcon, IsASquareOnTheTabsIcon)
{
    // A 500-wide bar: columns of 100, icons 20 under the top.
    EXPECT_EQ(compactTabIconRect(QRect(0, 600, 500, 64), 0), QRect(28, 598, 44, 44));
    EXPECT_EQ(compactTabIconRect(QRect(0, 600, 500, 64), 4), QRect(428, 598, 44, 44));
    // Each icon is a 44 square centred 20 under the bar's top: tab 0 is centred at (50, 620),
    // which gives (28, 598); a left of 10 moves tab 2's centre to 260, which gives 238, and a top
    // of 0 gives −2, so the square can reach above the bar.
    EXPECT_EQ(compactTabIconRect(QRect(10, 0, 500, 64), 2), QRect(238, -2, 44, 44));
}

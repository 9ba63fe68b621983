/*
 * Drives the pro app's workspace against the real gateway and test database. It checks that
 * section panes persist across switches, that the layout turns desktop at 900 pixels, that sidebar
 * entries follow the role, and that role loading fails closed and backs off. It also covers the
 * unread counter with its launcher badge, keyboard shortcuts and the focus that silences them, and
 * the urgent prepayment takeover. Most tests go through openAs, which marks onboarding done before
 * signing in and then opens "/home". The role-read tests instead build a BottomNavScreen directly,
 * with a reader whose failures they choose.
 */
#include "apps/pro/screens/home/BottomNavScreen.h"

#include "apps/pro/main/AppRoot.h"
#include "apps/pro/screens/calendar/CalendarController.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/home/MemberLoad.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavNavBar.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchInput.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarAccount.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/plugins/badge/MemoryLauncherBadge.h"
#include "platform/ui/Layer.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/ProfessionalService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/CaseNames.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace brisq;
using app::BottomNavScreen;
using test::AppHarness;
using test::TestAccount;

namespace {

// The route every test starts on; the Escape test also expects the navigator to still be on it
// afterwards.
const QString kHome = QStringLiteral("/home");

// A second account turned into an employee of the owner's salon (as the staff invitation
// leaves it).
TestAccount makeStaff(AppHarness &app, const QString &ownerId)
{
    // Created as a professional in its own right; the update below then rewrites its role and
    // salon_id so it belongs to the owner's salon, and fixes the full name the account entry is
    // checked against.
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Fanta"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $2, "
                       "full_name = 'Fanta Traoré' where id = $1"),
        {staff.id, ownerId});
    return staff;
}

// Adds one unread 'new_appointment' notification to the salon of ownerId. A null QVariant for
// employeeId stores no employee; UnreadCounter shows such a row counts for the owner but not for a
// staff member.
void notify(const QString &ownerId, const QVariant &employeeId)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.pro_notifications (pro_id, employee_id, type) "
                       "values ($1, $2, 'new_appointment')"),
        {ownerId, employeeId});
}

// The workspace on "/home" for the signed-in account, its role read.
BottomNavScreen *openWorkspace(AppHarness &app, bool waitForRole = true)
{
    app.startRoot(kHome);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
    // Keys sent by press go to the application's focus widget, so the window is made active before
    // any test sends a shortcut.
    app.window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    EXPECT_NE(workspace, nullptr);
    // With waitForRole, this returns only after the role read has finished, so the sidebar's
    // role-dependent entries and the account row's role line are settled when a test reads them.
    if (workspace && waitForRole) {
        EXPECT_TRUE(AppHarness::waitUntil([&] { return workspace->roleKnown(); }));
    }
    return workspace;
}

// An account whose first-run tour is behind it, so no tour covers the workspace.
void finishOnboarding(const TestAccount &account)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set onboarding_completed = true where id = $1"),
        {account.id});
}

BottomNavScreen *openAs(AppHarness &app, const TestAccount &account)
{
    // The flag is written before signing in, so the session that opens the workspace already finds
    // onboarding done.
    finishOnboarding(account);
    app.signIn(account);
    return openWorkspace(app);
}

// The sidebar entries shown, by object name.
QStringList sidebarKeys(const BottomNavScreen &workspace)
{
    QStringList keys;
    // Keys are collected in display order, so the role tests' list comparisons check the order of
    // the entries as well as which ones are present.
    for (app::DuruvavSidebarRow *row : workspace.sidebar()->rows())
        keys << row->item().key;
    return keys;
}

// A read of the professionals' table that fails as the network does (nothing answers).
QCoro::Task<std::optional<shared::ProMember>> readThrough(backend::SupabaseClient *client)
{
    // The client is aimed at a port where nothing listens, so the request fails at the transport.
    // Whatever it yields, the task answers with no member, which the workspace handles as a failed
    // role read.
    const QVariantList rows = co_await client->from(QStringLiteral("professionals")).select().execute();
    Q_UNUSED(rows);
    co_return std::nullopt;
}

void press(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With nothing focused, the key goes to the window itself, so shortcuts are still delivered.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST(WorkspaceTest, SectionsStayAliveAndSelectingTheSectionAgainReturnsItsPaneToTheRoot)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(workspace->isDesktop());

    // Something opened in the clients' pane, and text typed in Activity, outlive a visit elsewhere.
    workspace->selectSection(2);
    // The pushed page makes the clients' pane two deep (root plus one); the depth checks below
    // rely on that count.
    app::DuruvavPane *clients = workspace->pane(2);
    [[maybe_unused]] auto opened = clients->pushPage(new QWidget);
    // A field left on Activity's root page keeps its text only if that pane is reused, not
    // rebuilt, while another section is shown.
    auto *note = new QLineEdit(workspace->pane(3)->rootPage());
    note->setText(QStringLiteral("à rappeler"));
    QTest::mouseClick(workspace->sectionEntry(0), Qt::LeftButton);
    EXPECT_EQ(workspace->selectedSection(), 0);
    QTest::mouseClick(workspace->sectionEntry(2), Qt::LeftButton);
    EXPECT_EQ(workspace->selectedSection(), 2);
    EXPECT_EQ(clients->depth(), 2);
    EXPECT_EQ(note->text(), QStringLiteral("à rappeler"));

    // The same entry again: back to the directory.
    QTest::mouseClick(workspace->sectionEntry(2), Qt::LeftButton);
    EXPECT_EQ(clients->depth(), 1);
    EXPECT_EQ(workspace->pane(2), clients) << "the section itself is kept";

    // The profile is reached through the account row.
    QTest::mouseClick(workspace->sectionEntry(4), Qt::LeftButton);
    EXPECT_EQ(workspace->selectedSection(), 4);
    // Section 4's entry is the sidebar's account row, not an ordinary row, so the profile is
    // reached by clicking the account.
    EXPECT_TRUE(qobject_cast<app::DuruvavSidebarAccount *>(workspace->sectionEntry(4)));
}

// One width to try: name labels the instance through test::byName, width is applied to the window,
// and desktop is the expected layout at that width.
struct WidthCase {
    const char *name;
    int width;
    bool desktop;
};

class WorkspaceWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WorkspaceWidth, DesktopFromNineHundredPixelsAndResizingKeepsTheSection)
{
    const WidthCase &c = GetParam();
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    workspace->selectSection(3);

    // Only the width matters; the wait makes sure the workspace has been laid out at the new width
    // before the checks run.
    app.window().resize(c.width, 700);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return workspace->width() == c.width; }));
    EXPECT_EQ(workspace->isDesktop(), c.desktop);
    EXPECT_EQ(workspace->sidebar()->isVisible(), c.desktop);
    // Exactly one navigation surface shows: the sidebar from 900 pixels up, the bottom bar below
    // that. For example, 899 is narrow and 900 is desktop.
    EXPECT_EQ(workspace->navBar()->isVisible(), !c.desktop);
    EXPECT_EQ(workspace->selectedSection(), 3);
    auto *bar = static_cast<app::DuruvavNavBar *>(workspace->navBar());
    // The bottom bar keeps section 3's tab checked even while it is hidden at desktop width, so a
    // later resize back to narrow shows the right tab.
    EXPECT_TRUE(bar->tab(3)->isChecked());
    if (!c.desktop) {
        // In the narrow layout the section's entry is the bottom bar's own tab.
        EXPECT_EQ(workspace->sectionEntry(3), bar->tab(3));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WorkspaceWidth,
                         ::testing::Values(WidthCase{"Exactly900", 900, true},
                                           WidthCase{"Width899", 899, false}),
                         test::byName);

TEST(WorkspaceTest, OwnerEntriesFollowTheRole)
{
    // Both accounts are declared outside the block so they outlive the owner's harness; each later
    // harness reopens the staff account in a fresh session.
    TestAccount owner;
    TestAccount staff;
    {
        AppHarness app;
        owner = app.createPro();
        staff = makeStaff(app, owner.id);
        BottomNavScreen *workspace = openAs(app, owner);
        ASSERT_NE(workspace, nullptr);
        EXPECT_TRUE(workspace->isOwner());
        // The owner gets the four section rows plus loyalty, hours, unavailability and team, eight
        // entries in this order.
        EXPECT_EQ(sidebarKeys(*workspace),
                  (QStringList{QStringLiteral("sidebar_item_0"), QStringLiteral("sidebar_item_1"),
                               QStringLiteral("sidebar_item_2"), QStringLiteral("sidebar_item_3"),
                               QStringLiteral("sidebar_loyalty"), QStringLiteral("sidebar_hours"),
                               QStringLiteral("sidebar_unavailability"),
                               QStringLiteral("sidebar_team")}));
        EXPECT_EQ(workspace->sectionEntry(4)->accessibleName(), QStringLiteral("Awa Koné"));
        EXPECT_EQ(workspace->sectionEntry(4)->accessibleDescription(),
                  QStringLiteral("Propriétaire"));
    }
    // Each member reads their own role under their name.
    struct MemberCase {
        const char *role;
        const char *line;
    };
    for (const MemberCase &c : {MemberCase{"employee", "Employé"},
                                MemberCase{"collaborator", "Collaborateur"}}) {
        SCOPED_TRACE(c.role);
        // The role is rewritten in the database before each new harness signs in, so the workspace
        // reads it fresh and the same account covers both staff roles.
        test::TestDatabase::instance().exec(
            QStringLiteral("update public.professionals set role = $2 where id = $1"),
            {staff.id, QString::fromUtf8(c.role)});
        AppHarness app;
        BottomNavScreen *workspace = openAs(app, staff);
        ASSERT_NE(workspace, nullptr);
        EXPECT_FALSE(workspace->isOwner());
        // A staff member's role points to the owner's salon, as makeStaff set salon_id.
        EXPECT_EQ(workspace->member()->role.ownerId, owner.id);
        // Staff keep the four section rows and unavailability only; the owner-only entries are
        // absent.
        EXPECT_EQ(sidebarKeys(*workspace),
                  (QStringList{QStringLiteral("sidebar_item_0"), QStringLiteral("sidebar_item_1"),
                               QStringLiteral("sidebar_item_2"), QStringLiteral("sidebar_item_3"),
                               QStringLiteral("sidebar_unavailability")}));
        EXPECT_EQ(workspace->sectionEntry(4)->accessibleName(), QStringLiteral("Fanta Traoré"));
        EXPECT_EQ(workspace->sectionEntry(4)->accessibleDescription(), QString::fromUtf8(c.line));
    }
}

TEST(WorkspaceTest, NobodyIsTakenForTheOwnerWhileTheRoleReadFailsAndItIsTriedAgainLater)
{
    AppHarness app;
    const TestAccount owner = app.createPro();
    finishOnboarding(owner);
    app.signIn(owner);
    // Installed as the global clock, so the back-off's timers wait on it and advance only when the
    // test moves it on.
    backend::testkit::ManualClock clock(QDateTime::currentDateTimeUtc(), false);
    backend::Clock::setInstance(&clock);

    // Fourteen reads fail for real (nothing answers at that address), then the gateway answers.
    auto unreachable =
        test::makeClient(QUrl(QStringLiteral("http://127.0.0.1:1")), app.gateway().anonKey());
    int reads = 0;
    const int failing = 14;
    // Counts every read; the first 14 go through the unreachable client, and the 15th goes through
    // the real member lookup and succeeds.
    app::MemberLoad::Reader reader = [&]() {
        ++reads;
        return reads <= failing ? readThrough(unreachable.get())
                                : shared::ProfessionalService().getCurrentMember();
    };
    // Built directly rather than through startRoot, so the workspace loads its role through this
    // reader.
    auto *workspace = new BottomNavScreen(nullptr, reader);
    app.window().layout()->addWidget(workspace);
    app.window().show();

    // The back-off's waits: the clock's other waits (a session refresh) are left alone.
    qsizetype seen = 0;
    QList<qint64> waits;
    // Scans the clock's new waits from index seen. It returns true once the role is known or on
    // the first wait between 5 s and 60 s, the back-off's range; shorter or longer waits, such as
    // a session refresh, are skipped. It returns false if nothing new comes before the wait times
    // out.
    const auto nextBackOff = [&]() -> bool {
        for (;;) {
            if (!AppHarness::waitUntil([&] {
                    return clock.waits().size() > seen || workspace->roleKnown();
                }))
                return false;
            if (workspace->roleKnown())
                return true;
            const qint64 wait = clock.waits().at(seen++);
            if (wait >= 5000 && wait <= 60000) {
                waits << wait;
                return true;
            }
        }
    };
    ASSERT_TRUE(nextBackOff());

    // Fail-closed: no owner entry while the role is unknown.
    EXPECT_FALSE(workspace->roleKnown());
    EXPECT_FALSE(workspace->isOwner());
    EXPECT_EQ(sidebarKeys(*workspace).filter(QStringLiteral("loyalty")).size(), 0);
    EXPECT_EQ(sidebarKeys(*workspace).filter(QStringLiteral("team")).size(), 0);
    EXPECT_EQ(workspace->sectionEntry(4)->accessibleDescription(), QString());

    // Each pass moves the clock by the last back-off to fire the retry, then collects the next
    // wait. After the 15th read succeeds, nextBackOff returns on roleKnown without recording
    // another wait.
    while (!workspace->roleKnown()) {
        clock.advance(std::chrono::milliseconds(waits.last()));
        ASSERT_TRUE(nextBackOff());
    }
    backend::Clock::setInstance(nullptr);
    // The wait grows by 5 s after each failed read and is capped at 60 s: failures 1 to 12 give
    // 5000 to 60000, and failures 13 and 14 stay at 60000. That makes fourteen waits for fourteen
    // failures.
    EXPECT_EQ(waits, (QList<qint64>{5000, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000,
                                    50000, 55000, 60000, 60000, 60000}));
    EXPECT_EQ(reads, failing + 1);
    EXPECT_TRUE(workspace->isOwner());
    EXPECT_TRUE(sidebarKeys(*workspace).contains(QStringLiteral("sidebar_team")));
    EXPECT_EQ(workspace->sectionEntry(4)->accessibleDescription(), QStringLiteral("Propriétaire"));
    delete workspace;
}

// The first-run tour decides after the workspace's first frame, whatever the role read does:
// while that read keeps failing, an owner whose onboarding is behind them is recorded as done,
// so no screen tour waits for a decision.
TEST(WorkspaceTest, TheTourDecidesWhileTheRoleReadKeepsFailing)
{
    AppHarness app;
    const TestAccount owner = app.createPro();
    finishOnboarding(owner);
    app.signIn(owner);
    // Set before the workspace exists, so the test can see the workspace itself clear it and mark
    // the master tour done while its reader never succeeds.
    app::TourFlags::onboardingCheckPending = true;
    auto unreachable =
        test::makeClient(QUrl(QStringLiteral("http://127.0.0.1:1")), app.gateway().anonKey());
    app::MemberLoad::Reader reader = [&]() { return readThrough(unreachable.get()); };
    auto *workspace = new BottomNavScreen(nullptr, reader);
    app.window().layout()->addWidget(workspace);
    app.window().show();
    EXPECT_TRUE(AppHarness::waitUntil([] {
        return !app::TourFlags::onboardingCheckPending && app::TourProgress::isMasterDone();
    }));
    EXPECT_FALSE(workspace->roleKnown());
    delete workspace;
}

struct UnreadCase {
    const char *name;
    bool asStaff;
};

class UnreadCounter : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadCounter, FollowsInsertsAndReadMarksOfTheSalon)
{
    AppHarness app;
    const TestAccount owner = app.createPro();
    const TestAccount staff = makeStaff(app, owner.id);
    // A second staff member of the same salon, so the owner counts notifications that a given
    // staff member does not.
    const TestAccount colleague = makeStaff(app, owner.id);
    // Three unread notifications for the salon: one for staff, one with no employee, one for
    // colleague. The owner counts 3; staff counts only their own, 1.
    notify(owner.id, staff.id);
    notify(owner.id, QVariant());
    notify(owner.id, colleague.id);

    BottomNavScreen *workspace = openAs(app, GetParam().asStaff ? staff : owner);
    ASSERT_NE(workspace, nullptr);
    const auto counts = [&](int owners, int staffs) {
        return GetParam().asStaff ? staffs : owners;
    };
    const auto countIs = [&](int expected) {
        return AppHarness::waitUntil([&] { return workspace->unreadCount() == expected; });
    };
    EXPECT_TRUE(countIs(counts(3, 1))) << workspace->unreadCount();

    // One more for staff makes 4 for the owner and 2 for staff.
    notify(owner.id, staff.id);
    EXPECT_TRUE(countIs(counts(4, 2))) << workspace->unreadCount();
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.pro_notifications set read = true "
                       "where pro_id = $1 and employee_id = $2"),
        {owner.id, staff.id});
    // Marking staff's two as read leaves the owner 4 - 2 = 2 and staff 0.
    EXPECT_TRUE(countIs(counts(2, 0))) << workspace->unreadCount();
    // Another salon's notification counts for nobody here; a later change of ours shows it
    // arrived first.
    notify(colleague.id, QVariant());
    notify(owner.id, QVariant());
    // The owner's count goes from 2 to 3 only through the second insert; the one under the
    // colleague's pro_id adds nothing.
    EXPECT_TRUE(countIs(counts(3, 0))) << workspace->unreadCount();
    // The badge is set only when the count changes, and ends on it.
    const QList<int> &badge = app.badge().counts;
    ASSERT_FALSE(badge.isEmpty());
    EXPECT_EQ(badge.first(), counts(3, 1));
    EXPECT_EQ(badge.last(), counts(3, 0));
    // No two neighbouring badge values are equal, so each write reflects a change of count; the
    // first is the initial count and the last the final one.
    EXPECT_EQ(std::adjacent_find(badge.begin(), badge.end()), badge.end());

    // The workspace gone (a sign-out), the launcher shows no count.
    [[maybe_unused]] auto signedOut = app.navigator().clearAndPush(QStringLiteral("/login"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(AppHarness::waitUntil([&] { return badge.last() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Roles, UnreadCounter,
                         ::testing::Values(UnreadCase{"Owner", false}, UnreadCase{"Staff", true}),
                         test::byName);

struct KeyCase {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Ctrl with 1 to 4 picks sections 0 to 3, and Ctrl with 5 or comma picks 4; the keypad
    // modifier is accepted. Added Shift or Alt, or no Ctrl, leaves section 0.
    int section; // the section shown after the key (from section 0)
};

class WorkspaceShortcut : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WorkspaceShortcut, SelectsByItsExactKeySet)
{
    const KeyCase &c = GetParam();
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    // Each case starts on a fresh workspace on section 0, so the expected section comes from this
    // single key.
    press(app.window(), c.key, c.modifiers);
    EXPECT_EQ(workspace->selectedSection(), c.section);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WorkspaceShortcut,
    ::testing::Values(KeyCase{"Ctrl1", Qt::Key_1, Qt::ControlModifier, 0},
                      KeyCase{"Ctrl2", Qt::Key_2, Qt::ControlModifier, 1},
                      KeyCase{"CtrlKeypad2", Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier,
                              1},
                      KeyCase{"Ctrl3", Qt::Key_3, Qt::ControlModifier, 2},
                      KeyCase{"Ctrl4", Qt::Key_4, Qt::ControlModifier, 3},
                      KeyCase{"CtrlKeypad5", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier,
                              4},
                      KeyCase{"CtrlComma", Qt::Key_Comma, Qt::ControlModifier, 4},
                      KeyCase{"CtrlShift2", Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier,
                              0},
                      KeyCase{"Plain3", Qt::Key_3, Qt::NoModifier, 0},
                      KeyCase{"CtrlAlt3", Qt::Key_3, Qt::ControlModifier | Qt::AltModifier, 0}),
    test::byName);

TEST(WorkspaceTest, ShortcutsStayQuietWhileASheetOrADropdownHoldsTheFocus)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);

    // A sheet with a field in focus.
    auto *field = new QLineEdit;
    // The sheet gives its field focus; while a modal holds focus, the workspace ignores Ctrl+3.
    [[maybe_unused]] auto sheet = ui::Presenter(workspace).showSheet(field);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return field->hasFocus(); }));
    press(app.window(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 0);
    ui::Layer::of(field)->finish();
    // The shortcut works again only after the presenter reports that no modal holds focus, so the
    // test waits for that rather than for the sheet to fade.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !ui::Presenter::modalHoldsFocus(); }));
    press(app.window(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 2);

    // A drop-down's open list.
    auto *combo = new QComboBox(workspace->pane(2)->rootPage());
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->show();
    combo->showPopup();
    // While the drop-down's list is the active popup, Ctrl+1 must not change the section.
    ASSERT_TRUE(AppHarness::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    press(app.window(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 2);
    combo->hidePopup();
    ASSERT_TRUE(AppHarness::waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    // The popup took activation, so the window is activated again before the same key is expected
    // to work.
    app.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    press(app.window(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 0);
}

TEST(WorkspaceTest, CtrlNOpensTheNewAppointmentForTheOwnerOnlyAndRebuildsTheCalendar)
{
    TestAccount owner;
    {
        AppHarness app;
        owner = app.createPro();
        // A staff member's Ctrl+N does nothing: the section stays 0 and no layer opens over the
        // calendar's pane.
        BottomNavScreen *workspace = openAs(app, makeStaff(app, owner.id));
        ASSERT_NE(workspace, nullptr);
        press(app.window(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(workspace->selectedSection(), 0);
        EXPECT_EQ(ui::OverlayHost::of(workspace->pane(1))->topLayer(), nullptr);
    }
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, owner);
    ASSERT_NE(workspace, nullptr);
    // Guarded pointer, because the owner's Ctrl+N path ends with the calendar pane replaced and
    // the old one may be deleted.
    QPointer<app::DuruvavPane> calendar = workspace->pane(1);
    press(app.window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 1);
    ui::Layer *sheet = ui::OverlayHost::of(calendar)->topLayer();
    ASSERT_NE(sheet, nullptr) << "the sheet opens inside the calendar's pane";
    EXPECT_TRUE(calendar->isAncestorOf(sheet));
    // Dismissed without saving: the calendar is built again all the same.
    sheet->finish();
    // Even when the sheet is dismissed, the workspace swaps in a newly built calendar pane, which
    // must be visible.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return workspace->pane(1) != calendar.data(); }));
    EXPECT_TRUE(workspace->pane(1)->isVisible());
}

TEST(WorkspaceTest, CtrlFShowsTheClientsAtTheirRootWithTheSearchFocused)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    workspace->selectSection(2);
    // The directory's field of the layout on screen (it keeps one per layout).
    auto *field = workspace->pane(2)->rootPage()->findChild<app::DuruvavSearchField *>(
        QStringLiteral("clientSearchDesktop"));
    ASSERT_NE(field, nullptr);
    app::DuruvavSearchInput *search = field->input();
    // A page pushed and the section left through Ctrl+1, so Ctrl+F must both switch sections and
    // pop the pane back to its root.
    [[maybe_unused]] auto opened = workspace->pane(2)->pushPage(new QWidget);
    press(app.window(), Qt::Key_1, Qt::ControlModifier);
    press(app.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 2);
    EXPECT_EQ(workspace->pane(2)->depth(), 1);
    EXPECT_TRUE(AppHarness::waitUntil([&] { return search->hasFocus(); }));
}

TEST(WorkspaceTest, TheAgendasTourWaitsUntilTheAgendaIsShown)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    auto *calendar = workspace->pane(1)->findChild<app::CalendarScreen *>();
    ASSERT_NE(calendar, nullptr);
    // Loaded behind Today: its tour must not open out of sight and take the keyboard.
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return calendar->controller()->roleKnown() && !calendar->controller()->isLoading();
    }));
    // Gives a tour that started too early time to show. The Ctrl+3 below proves the keyboard is
    // not captured while the agenda sits behind Today.
    QTest::qWait(800);
    EXPECT_FALSE(calendar->tour()->isActive());
    EXPECT_EQ(ui::OverlayHost::of(calendar)->topLayer(), nullptr);
    press(app.window(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 2);

    workspace->selectSection(1);
    // The tour starts only once its section is the one shown.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return calendar->tour()->isActive(); }));
}

TEST(WorkspaceTest, EscapeClosesTheNotificationsPanel)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    workspace->openNotifications();
    ASSERT_TRUE(workspace->notificationsOpen());
    ASSERT_TRUE(AppHarness::waitUntil([] { return QApplication::focusWidget() != nullptr; }));
    press(app.window(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(AppHarness::waitUntil([&] { return !workspace->notificationsOpen(); }));
    // Escape closes the panel without navigating: the route stays on home.
    EXPECT_EQ(app.navigator().currentRouteName(), kHome);
}

TEST(WorkspaceTest, AnUrgentListReplacesTheWholeWorkspaceUntilItEmpties)
{
    AppHarness app;
    BottomNavScreen *workspace = openAs(app, app.createPro());
    ASSERT_NE(workspace, nullptr);
    // One pending entry is enough to take over: the sidebar hides and shortcuts are ignored until
    // the list is set empty.
    workspace->setUrgentPrepayments({QVariantMap{{QStringLiteral("id"), QStringLiteral("a1")}}});
    EXPECT_TRUE(workspace->showsUrgentPrepayments());
    EXPECT_FALSE(workspace->sidebar()->isVisible());
    press(app.window(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(workspace->selectedSection(), 0);
    workspace->setUrgentPrepayments({});
    EXPECT_FALSE(workspace->showsUrgentPrepayments());
    EXPECT_TRUE(workspace->sidebar()->isVisible());
}

// The watch on the salon's close proofs: a proof waiting for an appointment two hours ahead
// takes the workspace over as soon as the role is known, and deciding it on the urgent page
// gives the workspace back (the backend's change reaches the watch).
TEST(WorkspaceTest, AProofWaitingCloseToItsAppointmentHoldsTheWorkspaceUntilDecided)
{
    AppHarness app;
    const TestAccount owner = app.createPro();
    // Inserted straight into the database two hours after the database's own now(), with its
    // prepayment proof submitted, so the watch finds it once the role is known.
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.appointments (pro_id, employee_id, client_name, "
                       "service_name, appointment_date, duration, status, prepayment_required, "
                       "prepayment_amount, prepayment_status) values ($1, $1, 'Awa', 'Tresses', "
                       "now() + interval '2 hours', 30, 'confirmed', true, 5000, 'submitted')"),
        {owner.id});
    BottomNavScreen *workspace = openAs(app, owner);
    ASSERT_NE(workspace, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return workspace->showsUrgentPrepayments(); }));
    EXPECT_FALSE(workspace->sidebar()->isVisible());

    // The urgent page's validate button decides the proof; the workspace comes back only when the
    // backend's change reaches the watch.
    auto *validate = workspace->findChild<app::DuruvavButton *>(QStringLiteral("urgentValidate"));
    ASSERT_NE(validate, nullptr);
    validate->click();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !workspace->showsUrgentPrepayments(); }));
    EXPECT_TRUE(workspace->sidebar()->isVisible());
}

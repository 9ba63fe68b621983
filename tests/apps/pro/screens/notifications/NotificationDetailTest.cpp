/*
 * Exercises the notification detail page of the pro app. It first checks the pure functions that
 * derive agenda and client-record targets from a notification and its appointment. It then checks
 * the page itself, pushed onto the navigator over a signed-in owner's workspace. Tests seed rows
 * through NotificationBackend, open the bottom-nav workspace so its role is known, push a
 * NotificationDetailScreen, and wait for it to load before clicking its named child buttons. The
 * agenda and client actions return to /home and select a workspace section carrying a target,
 * which the tests read back; the read and close actions are checked against the navigator depth.
 */
#include "apps/pro/screens/notifications/NotificationDetailScreen.h"

#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/screens/notifications/NotificationCard.h"
#include "apps/pro/screens/notifications/NotificationTarget.h"
#include "apps/pro/screens/notifications/NotificationsScreen.h"
#include "platform/ui/Navigator.h"
#include "tests/apps/pro/screens/notifications/NotificationScreenSupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using AgendaTarget = app::to::AgendaDay;
using app::BottomNavScreen;
using ClientRecordTarget = app::to::ClientRecord;
using app::NotificationDetailScreen;
using test::AppHarness;

namespace {

// The same instant as the appointment_date that NotificationBackend::appointment writes, so agenda
// targets built from seeded appointments compare equal to it once converted to local time.
const QDateTime kStart(QDate(2031, 5, 6), QTime(9, 0), Qt::UTC);

// Starts the app at /home and waits until the workspace knows the signed-in role. It returns null,
// with a failed expectation, when no BottomNavScreen is found, so callers must ASSERT on the
// result.
BottomNavScreen *openWorkspace(AppHarness &app)
{
    app.startRoot(QStringLiteral("/home"));
    auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    EXPECT_NE(workspace, nullptr);
    if (workspace) {
        // Section indices and targets checked later depend on the role, so tests must not act
        // before it is known.
        EXPECT_TRUE(AppHarness::waitUntil([&] { return workspace->roleKnown(); }));
    }
    return workspace;
}

// Pushes a fresh detail page for the given id and data, discards the push result, and waits for
// loaded(); the returned pointer is used while that page stays current.
NotificationDetailScreen *showDetail(AppHarness &app, const QString &id, const QVariantMap &data)
{
    auto *detail = new NotificationDetailScreen(id, data);
    [[maybe_unused]] auto shown = app.navigator().pushPage(detail);
    // A page whose data has no appointment id is already loaded when pushed, so this wait only
    // matters when an appointment lookup runs.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return detail->loaded(); }));
    return detail;
}

// Finds a named descendant of the given type, or null when absent; tests use the null to check
// that a button was not built.
template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Reads the status value shown on the detail page, taken as the last QLabel in
// notificationStatusRow. Returns an empty string when the page has no status row.
QString statusShown(QWidget *detail)
{
    QWidget *row = child<QWidget>(detail, "notificationStatusRow");
    if (!row)
        return {};
    return row->findChildren<QLabel *>().last()->text();
}

} // namespace

// agendaTargetOf prefers the appointment's date over the notification's, and it needs both an
// appointment id and some date. clientTargetOf takes the owner from the appointment's pro_id and
// needs a clientId.
TEST(NotificationDetailTest, TargetsComeFromTheAppointmentThenTheNotification)
{
    const QVariantMap appointment{{"date", "2031-05-06T09:00:00.000Z"}, {"pro_id", "salon"}};
    const QVariantMap notification{{"appointmentId", "a1"},
                                   {"clientId", "c1"},
                                   {"date", "2031-01-01T10:00:00.000Z"}};
    EXPECT_EQ(app::agendaTargetOf(notification, appointment),
              (AgendaTarget{kStart.toLocalTime(), "a1"}));
    // Without an appointment, the notification's own date becomes the day. It is compared in UTC
    // because the target holds local time.
    EXPECT_EQ(app::agendaTargetOf(notification, std::nullopt)->day.toUTC(),
              QDateTime(QDate(2031, 1, 1), QTime(10, 0), Qt::UTC));
    EXPECT_FALSE(app::agendaTargetOf({{"date", "2031-01-01T10:00:00Z"}}, std::nullopt))
        << "no appointment id, no way to the agenda";
    EXPECT_FALSE(app::agendaTargetOf({{"appointmentId", "a1"}}, std::nullopt))
        << "no date, no way to the agenda";

    EXPECT_EQ(app::clientTargetOf(notification, appointment),
              (ClientRecordTarget{"c1", QString("salon")}));
    EXPECT_EQ(app::clientTargetOf(notification, std::nullopt),
              (ClientRecordTarget{"c1", std::nullopt}))
        << "the appointment is gone: the record opens without an owner";
    // A clientId is required even when the appointment is present.
    EXPECT_FALSE(app::clientTargetOf({{"appointmentId", "a1"}}, appointment));
}

// Both actions go back to /home instead of pushing a page: the agenda is section 1 and the client
// record is section 2.
TEST(NotificationDetailTest, TheAgendaAndTheClientRecordOpenInTheWorkspace)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    // The notes value is merged over the default row. The status stays confirmed, which the page
    // shows translated.
    const QString appointment = backend.appointment(owner.id, {{"notes", "Frange"}});
    BottomNavScreen *workspace = openWorkspace(app);
    ASSERT_NE(workspace, nullptr);
    const QVariantMap data{{"type", "new_appointment"},
                           {"appointmentId", appointment},
                           {"clientId", "client-1"},
                           {"read", true}};

    NotificationDetailScreen *detail = showDetail(app, "n1", data);
    // The seeded appointment was found, so both targets come from it: its day, and the owner as
    // its pro_id.
    ASSERT_TRUE(detail->appointment());
    EXPECT_EQ(statusShown(detail), "Confirmé");
    QTest::mouseClick(child<QAbstractButton>(detail, "notificationOpenAgenda"), Qt::LeftButton);
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/home"));
    EXPECT_EQ(workspace->selectedSection(), 1);
    EXPECT_EQ(workspace->agendaTarget(), (AgendaTarget{kStart.toLocalTime(), appointment}));

    // The first click left the detail page, so a second one is pushed to check the client row.
    detail = showDetail(app, "n1", data);
    QTest::mouseClick(child<QAbstractButton>(detail, "notificationClientRow"), Qt::LeftButton);
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/home"));
    EXPECT_EQ(workspace->selectedSection(), 2);
    // The owner id comes from the appointment's pro_id, which NotificationBackend::appointment
    // sets to the owner.
    EXPECT_EQ(workspace->clientTarget(), (ClientRecordTarget{"client-1", owner.id}));
}

// Follows the agenda action into the calendar pane to check the selected day and appointment, not
// only the target handed to the workspace.
TEST(NotificationDetailTest, TheAgendaOpensOnTheAppointmentsDayWithItSelectedAndItsCard)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString appointment = backend.appointment(owner.id);
    BottomNavScreen *workspace = openWorkspace(app);
    ASSERT_NE(workspace, nullptr);
    NotificationDetailScreen *detail =
        showDetail(app, "n1", {{"type", "new_appointment"}, {"appointmentId", appointment}});
    QTest::mouseClick(child<QAbstractButton>(detail, "notificationOpenAgenda"), Qt::LeftButton);

    // Pane 1 holds the agenda, and its root page must be the CalendarScreen.
    auto *agenda = qobject_cast<app::CalendarScreen *>(workspace->pane(1)->rootPage());
    ASSERT_NE(agenda, nullptr);
    // A longer wait than the default, because the card only appears after the day's appointments
    // are loaded.
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return app.find<QWidget>(QStringLiteral("appointmentCard")) != nullptr; }, 20000))
        << "the card opens once the day is loaded";
    EXPECT_EQ(agenda->controller()->selectedDay(), kStart.date()) << "the salon's day (Abidjan)";
    EXPECT_EQ(agenda->selectedAppointmentId(), appointment);
}

// Starts the same route from the notifications panel: clicking a card closes the panel and pushes
// a detail page.
TEST(NotificationDetailTest, FromThePanelTheDetailOpensAsAPageAndLeadsToTheAgenda)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString appointment = backend.appointment(owner.id);
    backend.notify(owner.id, "new_appointment", {{"appointmentId", appointment}});
    BottomNavScreen *workspace = openWorkspace(app);
    ASSERT_NE(workspace, nullptr);
    workspace->openNotifications();
    ASSERT_TRUE(workspace->notificationsOpen());
    app::NotificationsScreen *panel =
        app.find<app::NotificationsScreen>(QStringLiteral("NotificationsScreen"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return panel->cards().size() == 1; }));
    QTest::mouseClick(panel->cards().first(), Qt::LeftButton, {}, QPoint(40, 20));
    NotificationDetailScreen *detail = nullptr;
    // The detail page is pushed asynchronously, so the current page is polled until it is a detail
    // page that has loaded.
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        detail = qobject_cast<NotificationDetailScreen *>(app.navigator().currentPage());
        return detail && detail->loaded();
    }));
    EXPECT_FALSE(workspace->notificationsOpen()) << "the panel made way for the page";
    QTest::mouseClick(child<QAbstractButton>(detail, "notificationOpenAgenda"), Qt::LeftButton);
    EXPECT_EQ(app.navigator().currentRouteName(), QStringLiteral("/home"));
    EXPECT_EQ(workspace->selectedSection(), 1);
    EXPECT_EQ(workspace->agendaTarget()->appointmentId, appointment);
}

// A notification without an appointment id builds synchronously, with no agenda action and the raw
// status. A notification whose appointment is missing still offers the agenda through its own
// date.
TEST(NotificationDetailTest, WithoutAnAppointmentThePageStandsOnTheNotification)
{
    AppHarness app;
    test::signInOwner(app);
    app.startRoot(QStringLiteral("/notifications"));

    // No appointment id: nothing is read, no way to the agenda.
    auto *detail = new NotificationDetailScreen(
        "n1", {{"type", "client_birthday_appointment"}, {"clientName", "Aya"}, {"read", true}});
    [[maybe_unused]] auto shown = app.navigator().pushPage(detail);
    EXPECT_TRUE(detail->loaded()) << "built at once, without a query";
    EXPECT_EQ(child<QAbstractButton>(detail, "notificationOpenAgenda"), nullptr);
    // With no appointment, the row shows the literal value unknown, which statusLabel passes
    // through unchanged.
    EXPECT_EQ(statusShown(detail), "unknown");

    // An appointment that is gone: the notification's own date leads to the agenda.
    detail = showDetail(app, "n2",
                        {{"type", "new_appointment"},
                         {"appointmentId", "gone"},
                         {"date", "2031-01-01T10:00:00.000Z"},
                         {"clientId", "c1"}});
    // The lookup for id gone finds no row, yet showDetail's wait on loaded() succeeded, so loading
    // also ends when the appointment is missing.
    EXPECT_FALSE(detail->appointment());
    EXPECT_NE(child<QAbstractButton>(detail, "notificationOpenAgenda"), nullptr);
}

// The title follows the resolution field. The mark-read button shows only when the data lacks read
// true, and both it and the close button pop the page back to the list depth.
TEST(NotificationDetailTest, TheReadActionShowsOnlyForUnreadAndMarksThenCloses)
{
    AppHarness app;
    test::NotificationBackend backend;
    const test::TestAccount owner = test::signInOwner(app);
    const QString id = backend.notify(owner.id, "reschedule_request_response",
                                      {{"resolution", "accepted"}});
    app.startRoot(QStringLiteral("/notifications"));
    // This is the depth with only the list open; each detail page must pop back to exactly this.
    const int depth = app.navigator().depth();

    NotificationDetailScreen *detail = showDetail(
        app, id, {{"id", id}, {"type", "reschedule_request_response"}, {"resolution", "accepted"}});
    EXPECT_EQ(child<QLabel>(detail, "notificationDetailTitle")->text(), "Demande acceptée");
    QAbstractButton *markRead = child<QAbstractButton>(detail, "notificationMarkRead");
    ASSERT_TRUE(markRead->isVisibleTo(detail));
    QTest::mouseClick(markRead, Qt::LeftButton);
    // The row is checked right after the depth returns, so the close is expected to come after the
    // read mark is stored.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return app.navigator().depth() == depth; }));
    EXPECT_TRUE(backend.notificationRow(id).value("read").toBool());

    // There is no resolution field now, so the title falls back to the refused wording.
    detail = showDetail(app, id,
                        {{"id", id}, {"type", "reschedule_request_response"}, {"read", true}});
    EXPECT_EQ(child<QLabel>(detail, "notificationDetailTitle")->text(), "Demande refusée");
    EXPECT_FALSE(child<QAbstractButton>(detail, "notificationMarkRead")->isVisibleTo(detail));
    QTest::mouseClick(child<QAbstractButton>(detail, "notificationDetailClose"), Qt::LeftButton);
    // Close pops synchronously, so the depth is checked without waiting.
    EXPECT_EQ(app.navigator().depth(), depth);
}

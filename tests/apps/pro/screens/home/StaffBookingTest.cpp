// A salon's invited staff at work, in the real workspace at the program's window size against
// the real gateway. The owner invites an employee and a collaborator, who accept by their
// mailed links. The employee books from Today and from the agenda with the salon's service,
// and finds that service read-only through Today's search. The collaborator adds two services
// of their own on the profile page, books with one from the agenda, then changes the
// booking's service from its card.
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"
#include "apps/pro/screens/calendar/AgendaDesktopView.h"
#include "apps/pro/screens/calendar/CalendarController.h"
#include "apps/pro/screens/calendar/CalendarScreen.h"
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/screens/today/TodayScreen.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/duruvav/DuruvavDesktopHeader.h"
#include "apps/pro/widgets/duruvav/DuruvavGlobalSearch.h"
#include "apps/pro/widgets/duruvav/DuruvavPane.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchField.h"
#include "apps/pro/widgets/duruvav/DuruvavSearchInput.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/widgets/duruvav/DuruvavTimeGrid.h"
#include "apps/pro/widgets/duruvav/KitButton.h"
#include "platform/backend_client/SupabaseClient.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "shared_lib/catalogue/ServiceDraft.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/StaffService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/Outbox.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace brisq;
using app::BottomNavScreen;
using app::CalendarScreen;
using app::appointment_sheet::AddAppointmentSheet;
using app::appointment_sheet::EditAppointmentSheet;
using app::services::ServiceFormSheet;
using test::AppHarness;
using test::TestAccount;

namespace {

// The program's first window (MainFlutterWindow's first launch size): the workspace lays out
// as on a desktop.
const QSize kProgramWindow(1440, 900);
const QString kPassword = QStringLiteral("chosen-pass");

AppHarness::Options programWindow()
{
    AppHarness::Options options;
    options.windowSize = kProgramWindow;
    return options;
}

// The salon's days are Côte d'Ivoire's: on UTC.
QDateTime salonAt(QDate day, QTime time)
{
    return QDateTime(day, time, QTimeZone::utc());
}

// This device and the account have been through the guided tours: none covers the screens.
void toursBehind(const QString &accountId)
{
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set onboarding_completed = true where id = $1"),
        {accountId});
    app::TourProgress::markMasterDone();
    for (int section = 0; section < 5; ++section)
        app::TourProgress::markSectionSeen(section);
    for (QLatin1StringView tour : {app::ScreenTours::calendarShare, app::ScreenTours::serviceForm})
        app::TourProgress::markTourSeen(QString(tour));
}

// The owner's invitation of a member with the role, accepted through its mailed link with a
// password of the member's choice; the account to sign in with (its id once signed in).
TestAccount invite(AppHarness &app, const QString &firstName, const QString &role)
{
    TestAccount member{QString(), test::uniqueEmail(firstName.toLower()), kPassword};
    const shared::InvitationOutcome sent = test::await(
        shared::StaffService::instance().invite({firstName, QStringLiteral("Koné"), member.email, role}));
    EXPECT_TRUE(sent.sent()) << sent.errorCode.toStdString();
    test::acceptLastInvitation(app.gateway(), kPassword);
    return member;
}

// The member signed in, on the workspace, the role read; their id filled in.
BottomNavScreen *openWorkspaceAs(AppHarness &app, TestAccount &member)
{
    app.signIn(member);
    member.id = app.client().auth().currentSession()->user.id;
    toursBehind(member.id);
    app.startRoot(QStringLiteral("/home"));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&app.window()));
    auto *workspace = app.find<BottomNavScreen>(QStringLiteral("BottomNavScreen"));
    EXPECT_NE(workspace, nullptr);
    if (workspace) {
        EXPECT_TRUE(AppHarness::waitUntil([&] { return workspace->roleKnown(); }));
    }
    return workspace;
}

// Presses the button shown and laid out under that name, as a person does.
bool click(AppHarness &app, const QString &name)
{
    QAbstractButton *button = nullptr;
    if (!AppHarness::waitUntil([&] {
            button = app.find<QAbstractButton>(name);
            return button && !button->rect().isEmpty();
        }))
        return false;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return true;
}

// The one shown under that name once loaded; a sheet that has closed and waits for its
// deletion is not it.
template <typename T> T *shownLoaded(AppHarness &app, const QString &name,
                                     const std::function<bool(T *)> &loaded)
{
    T *shown = nullptr;
    AppHarness::waitUntil([&] {
        shown = nullptr;
        for (T *candidate : app.window().findChildren<T *>(name)) {
            const ui::Layer *layer = ui::Layer::of(candidate);
            if (candidate->isVisibleTo(&app.window()) && !(layer && layer->isFinished()))
                shown = candidate;
        }
        return shown && loaded(shown);
    });
    return shown;
}

bool closed(const QPointer<QWidget> &sheet)
{
    return !sheet || !sheet->isVisible() || ui::Layer::of(sheet)->isFinished();
}

QStringList offeredBy(const AddAppointmentSheet &sheet)
{
    QStringList names;
    for (const shared::ServiceOffer &service : sheet.services())
        names << service.name;
    return names;
}

// The add sheet shown, loaded: it offers `offered` (in any order when `anyOrder`); the walk-in
// `client` is booked with the service named `chosen` at `time` of the sheet's day. The sheet
// closes on its success.
void book(AppHarness &app, const QStringList &offered, const QString &chosen,
          const QString &client, QTime time)
{
    AddAppointmentSheet *sheet = shownLoaded<AddAppointmentSheet>(
        app, QStringLiteral("addAppointmentSheet"),
        [](AddAppointmentSheet *s) { return !s->isLoading(); });
    ASSERT_NE(sheet, nullptr);
    ASSERT_FALSE(sheet->loadFailed());
    QStringList names = offeredBy(*sheet);
    QStringList expected = offered;
    names.sort();
    expected.sort();
    ASSERT_EQ(names, expected) << "a member books with the services they may";
    for (const shared::ServiceOffer &service : sheet->services()) {
        if (service.name == chosen)
            sheet->selectService(service.id);
    }
    QLineEdit *name = sheet->clientField()->lineEdit();
    name->setFocus();
    QTest::keyClicks(name, client);
    sheet->setTime(time);
    const QPointer<QWidget> saving(sheet);
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return closed(saving); }, 20000))
        << (saving ? sheet->errorMessage().toStdString() : std::string());
}

// The salon's appointment of that client, as stored.
QVariantMap stored(const QString &client)
{
    const server::DbResult rows = test::TestDatabase::instance().exec(
        QStringLiteral("select employee_id, service_id, service_name, "
                       "to_char(appointment_date at time zone 'UTC', 'YYYY-MM-DD\"T\"HH24:MI') "
                       "from public.appointments where client_name = $1"),
        {client});
    EXPECT_EQ(rows.rowCount(), 1) << client.toStdString();
    if (rows.rowCount() != 1)
        return {};
    return {{"employee_id", rows.value(0, 0).value_or(QString())},
            {"service_id", rows.value(0, 1).value_or(QString())},
            {"service_name", rows.value(0, 2).value_or(QString())},
            {"start", rows.value(0, 3).value_or(QString())}};
}

QString serviceIdOf(const QString &proId, const QString &name)
{
    return test::TestDatabase::instance()
        .exec(QStringLiteral("select id from public.services where pro_id = $1 and name = $2"),
              {proId, name})
        .scalar()
        .value_or(QString());
}

// The agenda section shown on its desktop face, its first range loaded.
CalendarScreen *openAgenda(AppHarness &app, BottomNavScreen *workspace)
{
    workspace->selectSection(1);
    CalendarScreen *agenda = nullptr;
    AppHarness::waitUntil([&] {
        agenda = workspace->pane(1)->findChild<CalendarScreen *>();
        return agenda && agenda->isVisible() && agenda->showsDesktop() &&
               agenda->controller()->roleKnown() && !agenda->controller()->isLoading();
    }, 20000);
    Q_UNUSED(app);
    return agenda;
}

// Tomorrow chosen in the agenda's week as a person does: the next week first when tomorrow
// starts it, then its column's heading.
void selectTomorrow(AppHarness &app, CalendarScreen *agenda)
{
    const QDate tomorrow = agenda->controller()->today().addDays(1);
    const QString heading = QStringLiteral("timeGridHeader_") + tomorrow.toString(Qt::ISODate);
    app::DuruvavTimeGrid *grid = agenda->desktopView()->grid();
    if (!grid->findChild<QAbstractButton *>(heading)) {
        ASSERT_TRUE(click(app, QStringLiteral("agendaNext")));
    }
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return grid->findChild<QAbstractButton *>(heading) != nullptr; }, 20000));
    ASSERT_TRUE(click(app, heading));
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return agenda->controller()->selectedDay() == tomorrow; }, 20000));
}

// A start later today on the salon's clock; past midnight already when the day has nearly
// run out, which the sheet books once confirmed.
QTime soonToday()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTime soon = QTime(now.time().hour(), now.time().minute()).addSecs(10 * 60);
    if (soon < now.time())
        ui::DialogTestHooks::answerNextConfirm(true); // "Rendez-vous dans le passé"
    return soon;
}

// The employee: from Today's "Nouveau RDV" and from the agenda's, with the salon's service;
// the salon's service found by Today's search shows read-only with the reason.
void employeesDay(AppHarness &app, TestAccount &employee, const QString &salonCut)
{
    BottomNavScreen *workspace = openWorkspaceAs(app, employee);
    ASSERT_NE(workspace, nullptr);
    auto *today = shownLoaded<app::TodayScreen>(
        app, QString(), [](app::TodayScreen *t) { return t->view().has_value() && t->header(); });
    ASSERT_NE(today, nullptr);
    ASSERT_NE(today->header()->primaryButton(), nullptr);
    QTest::mouseClick(today->header()->primaryButton(), Qt::LeftButton);
    const QTime soon = soonToday();
    ASSERT_NO_FATAL_FAILURE(
        book(app, {QStringLiteral("Coupe")}, QStringLiteral("Coupe"), QStringLiteral("Awa Today"), soon));
    QVariantMap row = stored(QStringLiteral("Awa Today"));
    EXPECT_EQ(row.value("employee_id"), employee.id);
    EXPECT_EQ(row.value("service_id"), salonCut);

    // The search lists the salon's service; opened, it is the owner's to change.
    app::DuruvavGlobalSearch *search = today->search();
    ASSERT_NE(search, nullptr);
    QLineEdit *input = search->field()->input();
    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("Coupe"));
    int serviceHit = -1;
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        serviceHit = -1;
        for (int i = 0; !search->isLoading() && i < search->results().size(); ++i) {
            if (search->results().at(i).kind == shared::GlobalSearchKind::Service)
                serviceHit = i;
        }
        return serviceHit >= 0;
    }, 20000));
    for (int i = 0; i < serviceHit; ++i)
        QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(input, Qt::Key_Return);
    ServiceFormSheet *form = shownLoaded<ServiceFormSheet>(
        app, QStringLiteral("serviceFormSheet"), [](ServiceFormSheet *) { return true; });
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isReadOnly());
    auto *reason = form->findChild<QLabel *>(QStringLiteral("serviceFormReadOnly"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisibleTo(form));
    EXPECT_FALSE(form->saveButton()->isVisibleTo(form));
    const QPointer<QWidget> formShown(form);
    ui::Layer::of(form)->finish();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return closed(formShown); }));

    CalendarScreen *agenda = openAgenda(app, workspace);
    ASSERT_NE(agenda, nullptr);
    ASSERT_NO_FATAL_FAILURE(selectTomorrow(app, agenda));
    ASSERT_TRUE(click(app, QStringLiteral("agendaNewAppointment")))
        << "the agenda offers every member a new appointment";
    ASSERT_NO_FATAL_FAILURE(book(app, {QStringLiteral("Coupe")}, QStringLiteral("Coupe"),
                                 QStringLiteral("Awa Agenda"), QTime(10, 0)));
    row = stored(QStringLiteral("Awa Agenda"));
    EXPECT_EQ(row.value("employee_id"), employee.id);
    EXPECT_EQ(row.value("service_id"), salonCut);
    EXPECT_EQ(row.value("start"),
              salonAt(agenda->controller()->today().addDays(1), QTime(10, 0))
                  .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm")));
}

// One service of the member's own added from the profile page's "Nouveau service".
void addOwnService(AppHarness &app, const QString &name, const QString &price)
{
    ASSERT_TRUE(click(app, QStringLiteral("profileEntry_newService")))
        << "every member adds services of their own on the profile page";
    ServiceFormSheet *form = shownLoaded<ServiceFormSheet>(
        app, QStringLiteral("serviceFormSheet"), [](ServiceFormSheet *f) { return f->roleKnown(); });
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isReadOnly());
    for (const auto &[field, text] : {std::pair{shared::ServiceField::Name, name},
                                      std::pair{shared::ServiceField::Price, price}}) {
        QLineEdit *edit = form->field(field)->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    const QPointer<QWidget> saving(form);
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return closed(saving); }, 20000))
        << (saving ? form->errorText().toStdString() : std::string());
}

// The collaborator: two services of their own added on the profile page, a booking with one
// of them from the agenda, then its service changed from its card.
void collaboratorsDay(AppHarness &app, TestAccount &collaborator)
{
    BottomNavScreen *workspace = openWorkspaceAs(app, collaborator);
    ASSERT_NE(workspace, nullptr);
    workspace->selectSection(4);
    ASSERT_NE(shownLoaded<app::profile::ProfileScreen>(
                  app, QString(),
                  [](app::profile::ProfileScreen *p) { return p->isLoaded() && p->isDesktopLayout(); }),
              nullptr);
    ASSERT_NO_FATAL_FAILURE(addOwnService(app, QStringLiteral("Tresses"), QStringLiteral("15000")));
    ASSERT_NO_FATAL_FAILURE(addOwnService(app, QStringLiteral("Nattes"), QStringLiteral("9000")));
    const QString braids = serviceIdOf(collaborator.id, QStringLiteral("Tresses"));
    const QString plaits = serviceIdOf(collaborator.id, QStringLiteral("Nattes"));
    ASSERT_FALSE(braids.isEmpty());
    ASSERT_FALSE(plaits.isEmpty());

    CalendarScreen *agenda = openAgenda(app, workspace);
    ASSERT_NE(agenda, nullptr);
    ASSERT_NO_FATAL_FAILURE(selectTomorrow(app, agenda));
    ASSERT_TRUE(click(app, QStringLiteral("agendaNewAppointment")));
    ASSERT_NO_FATAL_FAILURE(book(app, {QStringLiteral("Tresses"), QStringLiteral("Nattes")},
                                 QStringLiteral("Tresses"), QStringLiteral("Bintou"), QTime(11, 0)));
    EXPECT_EQ(stored(QStringLiteral("Bintou")).value("service_id"), braids);

    // Its block in the agenda, selected, then its card, then the edit sheet.
    std::optional<app::DuruvavTimeGrid::BlockArea> block;
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        for (const app::DuruvavTimeGrid::BlockArea &b : agenda->desktopView()->grid()->blockAreas()) {
            if (b.tappable && b.name.contains(QStringLiteral("Bintou")) && !b.rect.isEmpty())
                block = b;
        }
        return block.has_value();
    }, 20000));
    QTest::mouseClick(block->column, Qt::LeftButton, {}, block->rect.center());
    ASSERT_TRUE(click(app, QStringLiteral("agendaDetailOpen")));
    ASSERT_TRUE(click(app, QStringLiteral("appointmentCardEdit")));
    EditAppointmentSheet *edit = shownLoaded<EditAppointmentSheet>(
        app, QStringLiteral("editAppointmentSheet"), [](EditAppointmentSheet *e) { return e->isReady(); });
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isOwnAppointment());
    auto *services = edit->findChild<app::AppDropdownField *>(QStringLiteral("editService"));
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->comboBox()->count(), 2) << "the collaborator's own services";
    edit->selectService(plaits);
    const QPointer<QWidget> saving(edit);
    ASSERT_TRUE(click(app, QStringLiteral("editMain")));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return closed(saving); }, 20000))
        << (saving ? edit->errorMessage().toStdString() : std::string());
    const QVariantMap row = stored(QStringLiteral("Bintou"));
    EXPECT_EQ(row.value("service_id"), plaits);
    EXPECT_EQ(row.value("service_name"), QStringLiteral("Nattes"));
    EXPECT_EQ(row.value("employee_id"), collaborator.id);
}

} // namespace

TEST(StaffBookingTest, InvitedMembersBookWithTheServicesTheyMayAndChangeThem)
{
    TestAccount collaborator;
    {
        AppHarness app(programWindow());
        const TestAccount owner = app.createPro();
        app.signIn(owner);
        shared::ServiceDraft cut;
        cut.name = QStringLiteral("Coupe");
        cut.price = QStringLiteral("5000");
        cut.minutes = 45;
        test::await(shared::ServiceCatalogueService().save(cut));
        const QString salonCut = serviceIdOf(owner.id, QStringLiteral("Coupe"));
        ASSERT_FALSE(salonCut.isEmpty());

        TestAccount employee = invite(app, QStringLiteral("Fanta"), QStringLiteral("employee"));
        collaborator = invite(app, QStringLiteral("Ama"), QStringLiteral("collaborator"));
        ASSERT_FALSE(HasFailure());
        ASSERT_NO_FATAL_FAILURE(employeesDay(app, employee, salonCut));
    }
    AppHarness app(programWindow());
    ASSERT_NO_FATAL_FAILURE(collaboratorsDay(app, collaborator));
}

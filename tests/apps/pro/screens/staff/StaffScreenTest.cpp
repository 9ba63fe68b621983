// The staff screen as the owner uses it, on the real backend: the live list, a failure of the
// list shown as such, the owner-only door, editing that keeps the private phone, archiving
// through a clash, an invitation checked before it is sent, and the two ways in.
#include "apps/pro/screens/home/BottomNavScreen.h"
#include "apps/pro/screens/home/WorkspaceSections.h"
#include "apps/pro/screens/staff/AddStaffSheet.h"
#include "apps/pro/screens/staff/ArchiveStaffDialog.h"
#include "apps/pro/screens/staff/EditStaffSheet.h"
#include "apps/pro/screens/staff/StaffLine.h"
#include "apps/pro/screens/staff/StaffScreen.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebar.h"
#include "apps/pro/widgets/duruvav/DuruvavSidebarRow.h"
#include "apps/pro/widgets/duruvav/DuruvavSkyFab.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBar.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/services/StaffService.h"
#include "tests/apps/pro/screens/availability/SheetTestWindow.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QUuid>

using namespace brisq;
using app::staff::AddStaffSheet;
using app::staff::ArchiveStaffDialog;
using app::staff::EditStaffSheet;
using app::staff::StaffLine;
using app::staff::StaffScreen;
using test::AppHarness;

namespace {

// The first child with that name that is shown, not one a render has already replaced.
template <typename T> T *visibleChild(QWidget *parent, const char *name)
{
    for (T *child : parent->findChildren<T *>(QString::fromLatin1(name))) {
        if (child->isVisible())
            return child;
    }
    return nullptr;
}

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class StaffScreenTest : public test::SheetTestWindow {
protected:
    StaffScreenTest()
        : SheetTestWindow("employeesManagement")
    {
        owner = app.createPro();
        app.signIn(owner);
    }

    QString snackBar() const
    {
        ui::SnackBarWidget *bar = ui::OverlayHost::rootOf(&window)->snackBars()->current();
        return bar ? bar->text() : QString();
    }
    // A staff row of the owner's salon, written as the backend's other writers do.
    QString addMember(const QString &name, QVariantMap columns = {})
    {
        const QString id = newId();
        columns.insert("id", id);
        columns.insert("salon_id", owner.id);
        columns.insert("full_name", name);
        if (!columns.contains("role"))
            columns.insert("role", "employee");
        test::await(admin->from("professionals").insert(columns).execute());
        return id;
    }
    QVariantMap row(const QString &table, const QString &id)
    {
        return test::await(admin->from(table).select().eq("id", id).execute())
            .value(0)
            .toMap();
    }
    StaffScreen *showScreen(StaffScreen::Source source = {})
    {
        auto *screen = new StaffScreen(std::move(source), &window);
        screen->resize(window.size());
        screen->show();
        return screen;
    }
    // The add button shows whole inside the screen, in its lower right corner.
    static bool addButtonInView(StaffScreen *screen)
    {
        return AppHarness::waitUntil([screen] {
            QWidget *add = screen->addButton();
            const QRect placed(add->mapTo(screen, QPoint(0, 0)), add->size());
            return add->isVisible() && screen->rect().contains(placed) &&
                   placed.center().x() > screen->width() / 2 &&
                   placed.center().y() > screen->height() / 2;
        });
    }
    StaffLine *lineOf(StaffScreen *screen, const QString &memberId)
    {
        for (StaffLine *line : screen->lines()) {
            if (line->memberId() == memberId)
                return line;
        }
        return nullptr;
    }

    test::TestAccount owner;
    std::unique_ptr<backend::SupabaseClient> admin = test::makeGatewayClient(true);
};

} // namespace

// The list follows the salon's rows as they change: empty at first (the owner is never
// listed), then each member, with the "inactif" badge only for an explicit inactive row.
TEST_F(StaffScreenTest, ListsTheSalonsStaffLiveAndNeverTheOwner)
{
    StaffScreen *screen = showScreen();
    ASSERT_TRUE(AppHarness::waitUntil(
        [screen] { return screen->listState() == StaffScreen::ListState::Empty; }));
    EXPECT_TRUE(AppHarness::waitUntil(
        [this] { return visibleChild<app::EmptyState>(&window, "staffEmpty"); }));

    const QString active = addMember("Awa Koné", {{"personal_bio", "Coloriste"}});
    const QString inactive = addMember("Lucía Vargas", {{"role", "collaborator"}, {"active", false}});
    ASSERT_TRUE(AppHarness::waitUntil([&] { return screen->lines().size() == 2; }));
    EXPECT_FALSE(lineOf(screen, active)->showsInactiveBadge());
    EXPECT_TRUE(lineOf(screen, inactive)->showsInactiveBadge());
    EXPECT_EQ(lineOf(screen, owner.id), nullptr);
    EXPECT_FALSE(visibleChild<app::EmptyState>(&window, "staffEmpty"));
}

// A list that cannot be read says so, with a retry, instead of "no staff yet".
TEST_F(StaffScreenTest, AFailedListShowsTheFailureNotAnEmptySalon)
{
    auto offline = std::make_shared<test::RecordingTransport>();
    offline->offline = true;
    std::shared_ptr<backend::SupabaseClient> cut = test::makeGatewayClient(false, {}, offline);
    StaffScreen::Source source;
    source.roster = [cut](QString salonId, QObject *parent) {
        return new shared::StaffRoster(std::move(salonId), parent, cut.get());
    };
    StaffScreen *screen = showScreen(std::move(source));
    ASSERT_TRUE(AppHarness::waitUntil(
        [screen] { return screen->listState() == StaffScreen::ListState::Failed; }));
    EXPECT_TRUE(AppHarness::waitUntil(
        [this] { return visibleChild<app::EmptyState>(&window, "staffListFailed"); }));
    EXPECT_FALSE(visibleChild<app::EmptyState>(&window, "staffEmpty"));
}

TEST_F(StaffScreenTest, AnyoneButTheOwnerIsSentBack)
{
    const test::TestAccount employee = app.createPro();
    test::await(admin->from("professionals")
                    .update({{"salon_id", owner.id}, {"role", "employee"}})
                    .eq("id", employee.id)
                    .execute());
    app.signIn(employee);
    auto *screen = new StaffScreen;
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(&window).showSheet(screen);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<StaffScreen>(); }));
    EXPECT_EQ(snackBar(), "Seul le propriétaire peut gérer les employés");
}

// The live rows carry no private phone: the sheet opens with the stored one, and a save of
// another field keeps it.
TEST_F(StaffScreenTest, EditingFromTheListKeepsThePersonalPhone)
{
    const QString member = addMember("Awa Koné", {{"personal_phone", "07 01 02 03 04"}});
    StaffScreen *screen = showScreen();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return lineOf(screen, member); }));
    QTest::mouseClick(lineOf(screen, member)->editButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return openLayer<EditStaffSheet>(); }));
    EditStaffSheet *sheet = openLayer<EditStaffSheet>();
    EXPECT_EQ(sheet->phoneField()->text(), "07 01 02 03 04");
    EXPECT_FALSE(sheet->isDirty());
    sheet->bioField()->textEdit()->setPlainText("Coloriste ");
    EXPECT_TRUE(sheet->isDirty());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<EditStaffSheet>(); }));
    EXPECT_EQ(snackBar(), "Employé mis à jour avec succès");
    EXPECT_EQ(row("professionals", member).value("personal_bio").toString(), "Coloriste");
    const server::DbResult stored = test::TestDatabase::instance().exec(
        "select personal_phone from private.professional_private_fields where id = $1", {member});
    EXPECT_EQ(stored.value(0, 0).value_or(QString()), "07 01 02 03 04");
}

// The owner is busy at the member's appointment: the dialog lists the clash and writes
// nothing; cancelling everything instead archives the member and tells the client once.
TEST_F(StaffScreenTest, ArchivingShowsAClashThenCancelsInstead)
{
    const QString member = addMember("Awa Koné");
    const QString client = newId();
    test::TestDatabase::instance().exec(
        "insert into private.salon_client_links (salon_id, client_id) values ($1, $2)",
        {owner.id, client});
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(2);
    const QString appointment = newId();
    test::await(admin->from("appointments")
                    .insert(QVariantList{
                        QVariantMap{{"id", appointment}, {"pro_id", owner.id},
                                    {"employee_id", member}, {"client_id", client},
                                    {"service_name", "Balayage"}, {"status", "confirmed"},
                                    {"appointment_date", start}, {"total_duration", 60}},
                        QVariantMap{{"id", newId()}, {"pro_id", owner.id},
                                    {"employee_id", owner.id}, {"status", "confirmed"},
                                    {"appointment_date", start}, {"total_duration", 30}}})
                    .execute());

    StaffScreen *screen = showScreen();
    ASSERT_TRUE(AppHarness::waitUntil([&] { return lineOf(screen, member); }));
    QTest::mouseClick(lineOf(screen, member)->archiveButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        ArchiveStaffDialog *dialog = openLayer<ArchiveStaffDialog>();
        return dialog && dialog->state() == ArchiveStaffDialog::State::Loaded;
    }));
    ArchiveStaffDialog *dialog = openLayer<ArchiveStaffDialog>();
    EXPECT_EQ(dialog->findChild<QLabel *>("archiveCount")->text(), "1 RDV à venir");
    ASSERT_FALSE(dialog->people().isEmpty());
    EXPECT_EQ(dialog->assignee(), owner.id) << "the owner comes first";

    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([dialog] { return !dialog->clashes().isEmpty(); }));
    EXPECT_EQ(dialog->clashes().first().appointmentId, appointment);
    EXPECT_TRUE(dialog->findChild<app::SheetError *>("archiveClashes"));
    EXPECT_FALSE(row("professionals", member).value("archived").toBool());

    // The choices the last render made are shown by the next turn of the event loop.
    QRadioButton *cancelAll = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        cancelAll = visibleChild<QRadioButton>(dialog, "archiveCancelAll");
        return cancelAll != nullptr;
    }));
    QTest::mouseClick(cancelAll, Qt::LeftButton, {}, QPoint(4, cancelAll->height() / 2));
    ASSERT_TRUE(dialog->cancelsAll());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<ArchiveStaffDialog>(); }));
    // The screen says it once the dialog's answer reaches it, a turn of the loop after the
    // dialog has gone.
    AppHarness::waitUntil([this] { return snackBar() == "Awa Koné a été archivé"; });
    EXPECT_EQ(snackBar(), "Awa Koné a été archivé");
    EXPECT_TRUE(row("professionals", member).value("archived").toBool());
    EXPECT_EQ(row("appointments", appointment).value("status").toString(), "cancelled");
    const QVariantList notices = test::await(
        admin->from("client_notifications").select().eq("appointment_id", appointment).execute());
    EXPECT_EQ(notices.size(), 1);
}

// An address of the wrong form is refused in the sheet; a good one creates the member, who
// then shows in the live list.
TEST_F(StaffScreenTest, AnInvitationIsCheckedThenSentAndTheMemberIsListed)
{
    StaffScreen *screen = showScreen();
    ASSERT_TRUE(AppHarness::waitUntil(
        [screen] { return screen->state() == StaffScreen::State::Owner; }));
    QTest::mouseClick(screen->addButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        AddStaffSheet *sheet = openLayer<AddStaffSheet>();
        return sheet && sheet->state() == AddStaffSheet::State::Form;
    }));
    AddStaffSheet *sheet = openLayer<AddStaffSheet>();
    QTest::keyClicks(sheet->firstNameField()->lineEdit(), " Ama ");
    sheet->lastNameField()->lineEdit()->insert("Koné"); // keyClicks types ASCII only
    QTest::keyClicks(sheet->emailField()->lineEdit(), "ama@salon");
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->emailField()->errorText(), "Adresse e-mail invalide");
    EXPECT_FALSE(sheet->isSending());

    sheet->emailField()->lineEdit()->clear();
    QTest::keyClicks(sheet->emailField()->lineEdit(), test::uniqueEmail("Ama"));
    QTest::mouseClick(sheet->roleCard("collaborator"), Qt::LeftButton);
    QTest::mouseClick(sheet->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !openLayer<AddStaffSheet>(); }));
    EXPECT_EQ(snackBar(), "Compte créé et invitation envoyée ✅");
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->lines().size() == 1; }));
    StaffLine *line = screen->lines().first();
    EXPECT_EQ(line->displayName(), "Ama Koné");
    EXPECT_EQ(line->member().value("role").toString(), "collaborator");
}

// One screen, two presentations: the profile's entry pushes it as a page that leads back, the
// sidebar's "Équipe" opens it in a sheet.
TEST_F(StaffScreenTest, TheProfileAndTheSidebarOpenTheSameScreen)
{
    test::TestDatabase::instance().exec(
        "update public.professionals set onboarding_completed = true where id = $1", {owner.id});
    app.startRoot("/home");
    auto *workspace = app.find<app::BottomNavScreen>("BottomNavScreen");
    ASSERT_TRUE(workspace);
    ASSERT_TRUE(AppHarness::waitUntil([workspace] { return workspace->roleKnown(); }));

    workspace->selectSection(app::workspace::Profile);
    // The owner's entries appear once the profile's summary has been read.
    ASSERT_TRUE(AppHarness::waitUntil(
        [this] { return app.find<QAbstractButton>("profileEntry_staff") != nullptr; }));
    auto *entry = app.find<QAbstractButton>("profileEntry_staff");
    QTest::mouseClick(entry, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        auto *screen = app.find<StaffScreen>("staffScreen");
        return screen && screen->state() == StaffScreen::State::Owner;
    }));
    StaffScreen *page = app.find<StaffScreen>("staffScreen");
    EXPECT_EQ(ui::Layer::of(page), nullptr);
    EXPECT_TRUE(addButtonInView(page)) << "on first show, with no resize";
    auto *back = app.find<app::DuruvavButton>("staffBack");
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !app.find<StaffScreen>("staffScreen"); }));

    app::DuruvavSidebarRow *team = nullptr;
    for (app::DuruvavSidebarRow *row : workspace->sidebar()->rows()) {
        if (row->item().key == "sidebar_team")
            team = row;
    }
    ASSERT_TRUE(team);
    QTest::mouseClick(team, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        auto *screen = app.find<StaffScreen>("staffScreen");
        return screen && screen->state() == StaffScreen::State::Owner;
    }));
    StaffScreen *sheet = app.find<StaffScreen>("staffScreen");
    EXPECT_NE(ui::Layer::of(sheet), nullptr);
    EXPECT_TRUE(addButtonInView(sheet)) << "on first show, with no resize";
    EXPECT_FALSE(app.find<app::DuruvavButton>("staffBack"));
}

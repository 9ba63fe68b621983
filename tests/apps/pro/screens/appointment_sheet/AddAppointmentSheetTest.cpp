// The add sheet on the real gateway: a walk-in, an invitation to a client found by the full
// phone number, a series with one taken occurrence, a full service, a start in the past, the
// booking refusals, a role that cannot be read, no service to book with, a search answer that
// comes back after a later one, and what stays in view at the window's sizes.
#include "apps/pro/screens/appointment_sheet/AddAppointmentSheet.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/appointment_sheet/ClientResults.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/EmptyState.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/common/SheetError.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "shared_lib/booking/NewAppointmentRules.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/ClientSearchService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "tests/apps/pro/screens/appointment_sheet/SheetFixture.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <QComboBox>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <memory>

#include <gtest/gtest.h>

using namespace brisq;
using app::appointment_sheet::AddAppointmentSheet;
using app::appointment_sheet::AddSheetSource;
using test::AppHarness;

namespace {

// The searches the sheet asked for, in order; the answer to `held` waits until the gate times
// out (started long, restarted at 0 to let it through, once `heldWaiting` says the answer is
// at the gate: a timer that fired before anyone waited on it would hold the answer for ever).
struct SearchLog {
    QStringList asked;
    QString held;
    QTimer gate;
    bool heldWaiting = false;
    bool heldAnswered = false;
};
// Shared with the searches still running: a search the sheet started may end after its test,
// in the next test of the same process.
std::shared_ptr<SearchLog> searchLog;

QCoro::Task<QList<shared::FoundClient>> loggedSearch(QString text)
{
    const std::shared_ptr<SearchLog> log = searchLog;
    log->asked.append(text);
    const QList<shared::FoundClient> found =
        co_await shared::ClientSearchService::instance().search(text);
    if (text == log->held) {
        log->heldWaiting = true;
        co_await log->gate;
        log->heldAnswered = true; // the sheet takes the answer right after this
    }
    co_return found;
}

// The owner's services read through the client given, as the sheet's own set-up reads them.
QCoro::Task<app::appointment_sheet::AddSheetSetup> setupThrough(backend::SupabaseClient *client,
                                                               QString ownerId)
{
    app::appointment_sheet::AddSheetSetup setup;
    setup.role = {true, ownerId, QStringLiteral("owner"), ownerId};
    const QVariantList rows =
        co_await shared::ServiceCatalogueService(client).bookableServices(setup.role);
    setup.services = shared::serviceOffersOf(rows);
    co_return setup;
}

QStringList namesOf(const QList<shared::FoundClient> &found)
{
    QStringList names;
    for (const shared::FoundClient &client : found)
        names << client.name;
    return names;
}

class AddAppointmentSheetTest : public test::SheetFixture {
protected:
    AddAppointmentSheetTest()
    {
        searchLog = m_log;
        log.gate.setSingleShot(true);
    }
    ~AddAppointmentSheetTest() override { searchLog = nullptr; }

    AddAppointmentSheet *openSheet(const QDateTime &day, AddSheetSource source = {})
    {
        source.searchClients = &loggedSearch;
        [[maybe_unused]] QCoro::Task<void> shown = AddAppointmentSheet::open(&window, day, source);
        // The one just opened: an earlier one may still wait for its deletion.
        AddAppointmentSheet *sheet = nullptr;
        for (AddAppointmentSheet *candidate : window.findChildren<AddAppointmentSheet *>()) {
            if (!ui::Layer::of(candidate)->isFinished())
                sheet = candidate;
        }
        EXPECT_NE(sheet, nullptr);
        EXPECT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
        return sheet;
    }
    void type(AddAppointmentSheet *sheet, const QString &text)
    {
        QTest::keyClicks(sheet->clientField()->lineEdit(), text);
    }
    // Presses save and waits until the sheet is done with it (closed, or showing why not).
    bool save(AddAppointmentSheet *sheet)
    {
        QPointer<AddAppointmentSheet> alive(sheet);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        return AppHarness::waitUntil(
            [alive] { return !alive || ui::Layer::of(alive)->isFinished() || !alive->isSaving(); });
    }
    // The layouts asked for so far are done: this queued call comes after their requests.
    bool layoutsDone()
    {
        bool reached = false;
        QMetaObject::invokeMethod(
            &window, [&reached] { reached = true; }, Qt::QueuedConnection);
        return AppHarness::waitUntil([&reached] { return reached; });
    }
    static bool closed(const QPointer<AddAppointmentSheet> &sheet)
    {
        return !sheet || ui::Layer::of(sheet)->isFinished();
    }
    // The load failure with its retry in place of the form and the save: its view, or null.
    static app::LoadErrorView *loadFailureShown(AddAppointmentSheet *sheet)
    {
        EXPECT_TRUE(sheet->loadFailed());
        auto *error = sheet->findChild<app::LoadErrorView *>(QStringLiteral("addLoadError"));
        if (!error || !error->isVisibleTo(sheet))
            return nullptr;
        EXPECT_FALSE(sheet->serviceField()->isVisibleTo(sheet));
        EXPECT_FALSE(sheet->saveButton()->isVisibleTo(sheet));
        return error;
    }
    // Presses the failure's retry: true once the form and its save show.
    static bool retriedToTheForm(AddAppointmentSheet *sheet, app::LoadErrorView *error)
    {
        error->retryButton()->click();
        return AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }) &&
               !sheet->loadFailed() && !error->isVisibleTo(sheet) &&
               sheet->serviceField()->isVisibleTo(sheet) && sheet->saveButton()->isVisibleTo(sheet);
    }

    const std::shared_ptr<SearchLog> m_log = std::make_shared<SearchLog>();
    SearchLog &log = *m_log;
};

} // namespace

// Without a time nothing is written; with one, the walk-in (no client account) is confirmed
// at the salon's wall-clock time, and the sheet closes with its message.
TEST_F(AddAppointmentSheetTest, AWalkInIsBookedAtTheChosenTime)
{
    const QString cut =
        addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}, {"buffer_time", 15}});
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(1, 8));
    EXPECT_EQ(sheet->selectedServiceId(), cut);
    type(sheet, QStringLiteral("Awa Diallo"));
    ASSERT_TRUE(save(sheet));
    EXPECT_EQ(sheet->errorMessage(), "Sélectionnez un service et une heure");
    EXPECT_TRUE(appointments().isEmpty());

    sheet->setTime(QTime(10, 30));
    EXPECT_TRUE(sheet->errorMessage().isEmpty()) << "a new time clears the message";
    ASSERT_TRUE(save(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(snackBar(), "Rendez-vous ajouté avec succès ✅");

    const QVariantList rows = appointments();
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows.first().toMap();
    EXPECT_EQ(row.value("client_id").toString(), "");
    EXPECT_EQ(row.value("client_name").toString(), "Awa Diallo");
    EXPECT_EQ(row.value("employee_id").toString(), owner.id);
    EXPECT_EQ(row.value("status").toString(), "confirmed");
    EXPECT_EQ(row.value("price").toDouble(), 5000);
    EXPECT_EQ(row.value("total_duration").toInt(), 60);
    EXPECT_EQ(QDateTime::fromString(row.value("appointment_date").toString(), Qt::ISODateWithMs),
              salonDay(1, 10, 30));
}

// Each member books with their own services, an employee then with the salon's, and the
// booking is written as theirs: a member never meets an empty list of services.
TEST_F(AddAppointmentSheetTest, EachMemberBooksWithTheirOwnServicesThenTheSalons)
{
    const QString salonCut = addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    struct Case {
        const char *role;
        const char *own; // the member's own service; none for the owner
        QStringList offered;
        bool booksTheSalons; // books with the salon's service, else with their own
    };
    const Case cases[] = {
        {"owner", nullptr, {"Coupe"}, true},
        {"employee", "Barbe", {"Barbe", "Coupe"}, true},
        {"collaborator", "Tresses", {"Tresses"}, false},
    };
    int hour = 9;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        QString member = owner.id;
        if (c.own)
            member = signInMember(QString::fromUtf8(c.role)).id;
        const QString own = c.own ? addService({{"pro_id", member},
                                                {"name", QString::fromUtf8(c.own)},
                                                {"price", 3000},
                                                {"duration", 30}})
                                  : QString();
        QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(1, 8));
        ASSERT_FALSE(sheet->loadFailed());
        QStringList offered;
        for (const shared::ServiceOffer &service : sheet->services())
            offered << service.name;
        EXPECT_EQ(offered, c.offered);

        const QString chosen = c.booksTheSalons ? salonCut : own;
        const QString client = QStringLiteral("Client ") + QString::fromUtf8(c.role);
        sheet->selectService(chosen);
        type(sheet, client);
        sheet->setTime(QTime(hour++, 0));
        ASSERT_TRUE(save(sheet));
        ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
        const QVariantMap row = onlyRow("appointments", "client_name", client);
        EXPECT_EQ(row.value("employee_id").toString(), member);
        EXPECT_EQ(row.value("service_id").toString(), chosen);
    }
}

// Services that cannot be read are never an empty list to book from: the sheet says so with
// its retry in place of the form, and the retry shows the form with the services.
TEST_F(AddAppointmentSheetTest, ServicesThatCannotBeReadAreSaidWithARetry)
{
    const QString cut = addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(owner, transport);
    transport->offline = true;
    AddSheetSource source;
    source.setup = [c = client.get(), id = owner.id] { return setupThrough(c, id); };
    AddAppointmentSheet *sheet = openSheet(salonDay(1, 8), source);
    app::LoadErrorView *error = loadFailureShown(sheet);
    ASSERT_NE(error, nullptr);

    transport->offline = false;
    ASSERT_TRUE(retriedToTheForm(sheet, error));
    EXPECT_EQ(sheet->selectedServiceId(), cut);
}

// A role that cannot be read is said with its retry in place of the form: never taken for staff
// of no known salon, which would offer an employee only their own services and have the
// booking refused once filled in. The retry shows the form with the salon's services too.
TEST_F(AddAppointmentSheetTest, ARoleThatCannotBeReadIsSaidWithARetry)
{
    addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    const test::TestAccount employee = signInMember(QStringLiteral("employee"));
    addService({{"pro_id", employee.id}, {"name", "Barbe"}, {"price", 3000}, {"duration", 30}});
    auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(employee, transport);
    transport->refuse = [](const backend::HttpRequest &request) {
        return request.url.path().endsWith(QStringLiteral("/professionals"));
    };
    AddSheetSource source;
    source.readRole = [c = client.get()] { return shared::fetchRole(c); };
    AddAppointmentSheet *sheet = openSheet(salonDay(1, 8), source);
    app::LoadErrorView *error = loadFailureShown(sheet);
    ASSERT_NE(error, nullptr);

    transport->refuse = nullptr;
    ASSERT_TRUE(retriedToTheForm(sheet, error));
    QStringList offered;
    for (const shared::ServiceOffer &service : sheet->services())
        offered << service.name;
    EXPECT_EQ(offered, (QStringList{"Barbe", "Coupe"}));
}

// Whoever has no service to book with (the owner of a salon without any, an employee there, a
// collaborator of a salon that has some) reads so, and where to add one, in their language,
// instead of a form they could not finish.
TEST_F(AddAppointmentSheetTest, NoServiceToBookWithSaysWhereToAddOne)
{
    struct FrenchAfter {
        ~FrenchAfter() { app::AppLanguage::instance()->setMarketId(QStringLiteral("ci")); }
    } frenchAfter;
    struct Case {
        const char *role;
        const char *market;
        bool salonHasOne;
        const char *said;
        const char *where;
    };
    const Case cases[] = {
        {"owner", "ci", false,
         "Vous n'avez encore aucun service : aucun créneau ne peut être réservé.",
         "Ajoutez-en un dans Profil avec le bouton « Nouveau service »."},
        {"employee", "cr", false,
         "Aún no tienes ningún servicio: no se puede reservar ningún horario.",
         "Agrega uno en Perfil con el botón «Nuevo servicio»."},
        {"collaborator", "ci", true,
         "Vous n'avez encore aucun service : aucun créneau ne peut être réservé.",
         "Ajoutez-en un dans Profil avec le bouton « Nouveau service »."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        if (c.salonHasOne)
            addService({{"name", "Coupe"}, {"price", 5000}});
        if (QString::fromUtf8(c.role) != QStringLiteral("owner"))
            signInMember(QString::fromUtf8(c.role));
        app::AppLanguage::instance()->setMarketId(QString::fromUtf8(c.market));
        AddAppointmentSheet *sheet = openSheet(salonDay(1, 8));
        ASSERT_FALSE(sheet->loadFailed());
        auto *state = sheet->findChild<app::EmptyState *>(QStringLiteral("addNoService"));
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->isVisibleTo(sheet));
        EXPECT_EQ(state->titleLabel()->text(), QString::fromUtf8(c.said));
        EXPECT_EQ(state->messageLabel()->text(), QString::fromUtf8(c.where));
        EXPECT_FALSE(sheet->serviceField()->isVisibleTo(sheet));
        EXPECT_FALSE(sheet->saveButton()->isVisibleTo(sheet));
        ui::Layer::of(sheet)->finish();
    }
}

// A search the backend refuses (this hour's full numbers spent) is said under the client field,
// never read as no client found.
TEST_F(AddAppointmentSheetTest, ARefusedSearchIsSaidAndNotReadAsNoClient)
{
    addService({{"name", "Tresses"}, {"price", 15000}, {"duration", 120}});
    addClient("Fatou Bamba", "+225 07 07 07 07 07", false);
    for (int i = 0; i < 10; ++i)
        test::await(shared::ClientSearchService::instance().search(
            QStringLiteral("0101010%1").arg(i, 3, 10, QLatin1Char('0'))));
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(3, 8));
    type(sheet, QStringLiteral("0707070707"));
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        return !sheet->isSearching() && sheet->clientLine()->property("warning").toBool();
    }));
    EXPECT_EQ(sheet->clientLine()->text(),
              "Erreur : trop de demandes en peu de temps. Réessayez plus tard.");
    EXPECT_FALSE(sheet->resultsShown());

    // Typed over: the failure was that search's, the line says the hint again.
    sheet->clientField()->lineEdit()->selectAll();
    type(sheet, QStringLiteral("F"));
    EXPECT_FALSE(sheet->clientLine()->property("warning").toBool());
}

// "Ma" is not searched; the full number the client dictates finds their account; picking it
// fills the name without a new search and links it; the invitation then waits for the client
// within the chosen window. Typing after a pick unlinks.
TEST_F(AddAppointmentSheetTest, AnInvitationWaitsForTheClientFoundByTheirFullNumber)
{
    addService({{"name", "Tresses"}, {"price", 15000}, {"duration", 120}});
    const QString fatou = addClient("Fatou Bamba", "+225 07 07 07 07 07", false);
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(3, 8));

    type(sheet, QStringLiteral("07"));
    EXPECT_TRUE(log.asked.isEmpty());
    type(sheet, QStringLiteral("07070707"));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return sheet->resultsShown(); }));
    EXPECT_EQ(namesOf(sheet->results()), QStringList{"Fatou Bamba"});
    const qsizetype asked = log.asked.size();
    QWidget *found = sheet->resultList()->rows().first();
    ASSERT_TRUE(
        AppHarness::waitUntil([found] { return found->isVisible() && !found->rect().isEmpty(); }));
    QTest::mouseClick(found, Qt::LeftButton);
    EXPECT_EQ(sheet->clientField()->text(), "Fatou Bamba");
    EXPECT_EQ(sheet->linkedClientId(), fatou);
    EXPECT_EQ(log.asked.size(), asked) << "picking does not search";
    EXPECT_TRUE(sheet->clientLine()->text().endsWith("Client lié — fidélité sera mise à jour"));
    EXPECT_TRUE(sheet->invitationBox()->isVisibleTo(sheet));

    type(sheet, QStringLiteral("x"));
    EXPECT_TRUE(sheet->linkedClientId().isEmpty());
    EXPECT_FALSE(sheet->invitationBox()->isVisibleTo(sheet));
    sheet->selectClient({fatou, QStringLiteral("Fatou Bamba")});

    sheet->setTime(QTime(10, 0));
    sheet->setResponseWindow(12);
    const QDateTime before = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(save(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(snackBar(), "Rendez-vous ajouté ✅ (fidélité mise à jour)");

    const QVariantMap row = appointments().value(0).toMap();
    EXPECT_EQ(row.value("client_id").toString(), fatou);
    EXPECT_EQ(row.value("status").toString(), "pending");
    const QDateTime deadline =
        QDateTime::fromString(row.value("response_deadline").toString(), Qt::ISODateWithMs);
    EXPECT_GE(deadline, before.addSecs(12 * 3600 - 5));
    EXPECT_LE(deadline, QDateTime::currentDateTimeUtc().addSecs(12 * 3600 + 5));
    EXPECT_EQ(onlyRow("booked_slots", "id", row.value("id")).value("status").toString(),
              "confirmed")
        << "the slot is held until the answer";
}

// One taken occurrence refuses the whole series and writes nothing; a shorter series that
// avoids it is written at once, occurrence by occurrence.
TEST_F(AddAppointmentSheetTest, ASeriesWithOneTakenOccurrenceIsRefusedWhole)
{
    addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    addAppointment({{"client_name", "Déjà là"},
                    {"appointment_date", salonDay(15, 10, 15)},
                    {"duration", 30},
                    {"total_duration", 30}});
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(1, 8));
    type(sheet, QStringLiteral("Awa Diallo"));
    sheet->setTime(QTime(10, 0));
    sheet->setSeries(true, shared::SeriesFrequency::Biweekly, 4);
    EXPECT_EQ(sheet->seriesSummary()->text(), "→ 4 RDV créés, 1 par 2 semaines");
    // The dropdowns show the series as it stands, whoever set it.
    const auto chosen = [&](const char *field) {
        return sheet->findChild<app::AppDropdownField *>(QString::fromLatin1(field))
            ->comboBox()
            ->currentData()
            .toInt();
    };
    EXPECT_EQ(chosen("addFrequency"), int(shared::SeriesFrequency::Biweekly));
    EXPECT_EQ(chosen("addOccurrences"), 4);
    ASSERT_TRUE(save(sheet));
    EXPECT_EQ(sheet->errorMessage(), "Ce créneau chevauche un rendez-vous déjà confirmé.");
    EXPECT_EQ(appointments().size(), 1);

    sheet->setSeries(true, shared::SeriesFrequency::Weekly, 2);
    ASSERT_TRUE(save(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(snackBar(), "2 rendez-vous récurrents créés ✅");
    const QVariantList rows = appointments();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(QDateTime::fromString(rows.at(1).toMap().value("appointment_date").toString(),
                                    Qt::ISODateWithMs),
              salonDay(8, 10));
    EXPECT_EQ(rows.at(1).toMap().value("recurring_index").toInt(), 1);
}

// A service whose bookings reached its limit shows "(Complet)", is not preselected and
// cannot be chosen.
TEST_F(AddAppointmentSheetTest, AFullServiceCannotBeChosen)
{
    const QString full = addService(
        {{"name", "Atelier"}, {"has_quantity_limit", true}, {"max_bookings", 1}, {"price", 3000}});
    addAppointment({{"service_id", full}, {"appointment_date", salonDay(2, 9)}});
    const QString open = addService({{"name", "Coupe"}, {"price", 5000}});
    AddAppointmentSheet *sheet = openSheet(salonDay(1, 8));

    ASSERT_EQ(sheet->services().size(), 2);
    const int fullIndex = sheet->services().first().id == full ? 0 : 1;
    QComboBox *combo = sheet->serviceField()->comboBox();
    EXPECT_TRUE(combo->itemText(fullIndex).endsWith(" (Complet)"));
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    EXPECT_FALSE(model->item(fullIndex)->isEnabled());
    EXPECT_EQ(sheet->selectedServiceId(), open);
    sheet->selectService(full);
    EXPECT_EQ(sheet->selectedServiceId(), open);
}

// A start in the past asks first: "Annuler" leaves the sheet open and writes nothing,
// "Créer quand même" writes the appointment.
TEST_F(AddAppointmentSheetTest, AStartInThePastIsWrittenOnlyOnceConfirmed)
{
    addService({{"name", "Coupe"}, {"price", 5000}});
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(-1, 8));
    type(sheet, QStringLiteral("Awa Diallo"));
    sheet->setTime(QTime(10, 0));

    ui::DialogTestHooks::answerNextConfirm(false);
    ASSERT_TRUE(save(sheet));
    EXPECT_FALSE(closed(sheet));
    EXPECT_TRUE(appointments().isEmpty());
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().last().title, "Rendez-vous dans le passé");

    ui::DialogTestHooks::answerNextConfirm(true);
    ASSERT_TRUE(save(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(appointments().size(), 1);
}

// The backend's typed refusals reach the sheet: a group slot taken by a colleague's client is
// named; nothing is written.
TEST_F(AddAppointmentSheetTest, TheBookingRefusalsAreShownInTheSheet)
{
    const QString group = addService({{"name", "Yoga"},
                                      {"price", 2000},
                                      {"duration", 60},
                                      {"group_booking_enabled", true},
                                      {"slot_capacity", 1}});
    const QString colleague = QUuid::createUuid().toString(QUuid::WithoutBraces);
    test::await(admin->from("professionals")
                    .insert(QVariantMap{{"id", colleague},
                                        {"salon_id", owner.id},
                                        {"role", "employee"},
                                        {"full_name", "Lu Staff"}})
                    .execute());
    addAppointment({{"service_id", group},
                    {"client_name", "Première"},
                    {"employee_id", colleague},
                    {"appointment_date", salonDay(2, 10)},
                    {"duration", 60}});
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(2, 8));
    type(sheet, QStringLiteral("Awa Diallo"));
    sheet->setTime(QTime(10, 0));
    ASSERT_TRUE(save(sheet));
    EXPECT_EQ(sheet->errorMessage(), "Toutes les places de ce créneau de groupe sont prises.");
    EXPECT_EQ(appointments().size(), 1);

}

// A time the backend holds for a client's answer is not among the confirmed ones the sheet
// checks before saving: the backend's refusal reads as that same overlap.
TEST_F(AddAppointmentSheetTest, ATimeTakenWhileSavingReadsAsTheOverlap)
{
    addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 30}});
    addAppointment({{"client_name", "En attente"},
                    {"status", "pending"},
                    {"appointment_date", salonDay(2, 14)},
                    {"duration", 60},
                    {"total_duration", 60}});
    QPointer<AddAppointmentSheet> sheet = openSheet(salonDay(2, 8));
    type(sheet, QStringLiteral("Awa Diallo"));
    sheet->setTime(QTime(14, 0));
    ASSERT_TRUE(save(sheet));
    EXPECT_FALSE(closed(sheet));
    EXPECT_EQ(sheet->errorMessage(), "Ce créneau chevauche un rendez-vous déjà confirmé.");
    EXPECT_EQ(appointments().size(), 1);
}

// Each keystroke searches; the answer for "Mar", arriving after the one for "Mari", is
// dropped; back to two characters the list empties and hides.
TEST_F(AddAppointmentSheetTest, AnEarlierSearchNeverShowsOverALaterOne)
{
    addService({{"name", "Coupe"}, {"price", 5000}});
    addClient("Marie Ndiaye", "+225 01 01 01 01 01", true);
    addClient("Marc Yao", "+225 02 02 02 02 02", true);
    AddAppointmentSheet *sheet = openSheet(salonDay(1, 8));

    log.held = QStringLiteral("Mar");
    log.gate.start(std::chrono::hours(1));
    type(sheet, QStringLiteral("Mar"));
    type(sheet, QStringLiteral("i"));
    EXPECT_EQ(log.asked, (QStringList{"Mar", "Mari"}));
    ASSERT_TRUE(AppHarness::waitUntil([&] { return sheet->resultsShown(); }));
    EXPECT_EQ(namesOf(sheet->results()), QStringList{"Marie Ndiaye"});

    ASSERT_TRUE(AppHarness::waitUntil([&] { return log.heldWaiting; }));
    log.held.clear();
    log.gate.start(0); // the answer for "Mar" (two clients) arrives now
    ASSERT_TRUE(AppHarness::waitUntil([&] { return log.heldAnswered; }));
    EXPECT_EQ(namesOf(sheet->results()), QStringList{"Marie Ndiaye"});
    EXPECT_FALSE(sheet->isSearching());

    QTest::keyClick(sheet->clientField()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(sheet->clientField()->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(sheet->resultsShown());
    EXPECT_FALSE(sheet->resultList()->isVisibleTo(sheet));
    EXPECT_EQ(log.asked.size(), 3) << "\"Mar\" again, then nothing for \"Ma\"";
}

// At the window's smallest and first sizes the sheet names the day it books and keeps its
// form, that day and its save whole in view, however long the form, and still once a refused
// save shows why below the form.
TEST_F(AddAppointmentSheetTest, TheDayAndTheSaveStayInViewAtTheWindowSizes)
{
    addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    // Whole inside the frame's visible rectangle (the form's viewport, or the window).
    const auto wholeIn = [](QWidget *widget, QWidget *frame) {
        return widget->isVisible() &&
               frame->rect().contains(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()));
    };
    for (const QSize size : {QSize(900, 640), QSize(1440, 900)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "×" << size.height());
        window.resize(size);
        QPointer<AddAppointmentSheet> sheet = openSheet(QDateTime(QDate(2030, 3, 11), QTime(9, 0)));
        auto *day = sheet->findChild<QLabel *>(QStringLiteral("addDay"));
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->text(), QStringLiteral("Lundi 11 mars 2030"));
        QWidget *viewport = day->parentWidget()->parentWidget(); // the form scrolls in it
        QWidget *saveButton = sheet->saveButton();
        const auto dayAndSaveInView = [&] {
            return wholeIn(day, viewport) && wholeIn(viewport, &window) &&
                   wholeIn(saveButton, &window);
        };
        sheet->setSeries(true, shared::SeriesFrequency::Weekly, 4); // the longest form
        ASSERT_TRUE(layoutsDone());
        EXPECT_TRUE(dayAndSaveInView());

        type(sheet, QStringLiteral("Awa Diallo"));
        ASSERT_TRUE(save(sheet)); // without a time: refused by the form
        ASSERT_EQ(sheet->errorMessage(), "Sélectionnez un service et une heure");
        ASSERT_TRUE(layoutsDone());
        EXPECT_TRUE(dayAndSaveInView()) << "form " << viewport->height() << " px high, save at y "
                                        << saveButton->mapTo(&window, QPoint(0, 0)).y();

        ui::Layer::of(sheet)->finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(sheet.isNull());
    }
}

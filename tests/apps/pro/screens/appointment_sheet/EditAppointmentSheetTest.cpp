// The edit sheet on the real gateway: a move of a client's appointment becomes a request the
// client is told of, which the sheet then withdraws; a note alone is saved at once and shows on
// the card that opened the sheet; a walk-in cannot be moved onto the same person's appointment;
// its date picker offers no day gone at the salon.
#include "apps/pro/screens/appointment_sheet/EditAppointmentSheet.h"

#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "apps/pro/utils/DatePicker.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavMonthCalendar.h"
#include "apps/pro/widgets/duruvav/DuruvavPrimaryButton.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/testkit/ManualClock.h"
#include "platform/ui/Layer.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "tests/apps/pro/screens/appointment_sheet/SheetFixture.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/Async.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <stdexcept>

#include <gtest/gtest.h>

using namespace brisq;
using app::appointment_sheet::EditAppointmentSheet;
using app::appointment_sheet::EditSheetSource;
using test::AppHarness;

namespace {

// Drives the appointment edit sheet against a real backend through the shared sheet fixture, which
// seeds clients, services and appointments and reads stored rows back. Each test opens a sheet
// with openSheet, changes its fields, presses its main button with press, then checks both the
// sheet's own state and the rows the backend kept. press waits only for the sheet to settle, not
// to close, so each test tells a save from a refusal by calling closed and reading errorMessage.
// Only the date-picker test replaces the global clock, and a scope guard puts it back.
class EditAppointmentSheetTest : public test::SheetFixture {
protected:
    QPointer<EditAppointmentSheet> openSheet(const QString &appointmentId)
    {
        // The appointment is read back through the service rather than built by hand, so the sheet
        // gets the row in the shape the backend returns. EXPECT is used because the helper returns
        // a value, and an empty map is passed on when the read failed.
        const std::optional<QVariantMap> appointment =
            test::await(shared::AppointmentService::instance().getAppointment(appointmentId));
        EXPECT_TRUE(appointment.has_value());
        // The returned task is not awaited. The lookup below relies on open having already created
        // the sheet as a child of the window by the time it returns.
        [[maybe_unused]] QCoro::Task<void> shown =
            EditAppointmentSheet::open(&window, appointment.value_or(QVariantMap()));
        QPointer<EditAppointmentSheet> sheet;
        // Tests open several sheets on the same window, and earlier ones can still be children
        // whose layer has finished. Those are skipped, and the last unfinished one found is taken.
        for (EditAppointmentSheet *candidate : window.findChildren<EditAppointmentSheet *>()) {
            if (!ui::Layer::of(candidate)->isFinished())
                sheet = candidate;
        }
        // A timeout only records a failure here. The sheet is still returned, possibly null or not
        // ready, and the caller's next use shows the problem.
        EXPECT_TRUE(AppHarness::waitUntil([sheet] { return sheet && sheet->isReady(); }));
        return sheet;
    }
    // Returns true as soon as the sheet is destroyed, its layer has finished, or it has stopped
    // saving. A refused save therefore also returns true, with the sheet open and an error set.
    // False means none of the three happened before waitUntil gave up.
    bool press(const QPointer<EditAppointmentSheet> &sheet)
    {
        QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
        return AppHarness::waitUntil(
            [sheet] { return !sheet || ui::Layer::of(sheet)->isFinished() || !sheet->isSaving(); });
    }
    // A destroyed sheet counts as closed, because QPointer becomes null when its object is
    // deleted.
    static bool closed(const QPointer<EditAppointmentSheet> &sheet)
    {
        return !sheet || ui::Layer::of(sheet)->isFinished();
    }
    // The private note is read through its own service call, not from the appointments row, since
    // the row is not where the backend keeps it.
    QString privateNote(const QString &id)
    {
        return test::await(shared::AppointmentService::instance().privateNoteOf(id));
    }
};

} // namespace

// A move on a client's appointment is proposed, not applied. The first open sends a request, and a
// second open of the same appointment withdraws it.
TEST_F(EditAppointmentSheetTest, AMoveForTheClientIsRequestedAndThenWithdrawn)
{
    const QString clientId = addClient("Fatou Bamba", "+225 07 07 07 07 07", true);
    addAppointment({{"id", "r1"},
                    {"client_id", clientId},
                    {"client_name", "Fatou Bamba"},
                    {"service_name", "Coupe"},
                    {"duration", 45},
                    {"appointment_date", salonDay(4, 10)}});
    QPointer<EditAppointmentSheet> sheet = openSheet("r1");
    // Before anything changes, the notice warns that a change of date, time or service will go to
    // the client, and the button still reads as a plain save.
    EXPECT_TRUE(sheet->notice().startsWith("Changer la date, l'heure ou le service"));
    EXPECT_EQ(sheet->mainButton()->label(), "Enregistrer");
    // Only the time changes here, to 15:30 on the same day. Because the appointment has a client
    // id, the button switches to sending a request.
    sheet->setTime(QTime(15, 30));
    EXPECT_EQ(sheet->mainButton()->label(), "Envoyer la demande");
    ASSERT_TRUE(press(sheet));
    // The error message is streamed into the failure so that a refusal from the backend shows its
    // reason.
    ASSERT_TRUE(sheet->requestSent()) << sheet->errorMessage().toStdString();
    EXPECT_FALSE(closed(sheet)) << "the sheet stays to say the client was told";
    EXPECT_EQ(sheet->notice(), "Demande envoyée — le client a été notifié.");

    // The row still holds 10:00. The proposed 15:30 lives only in the change request, which the
    // row points to through pending_change_request_id.
    const QVariantMap appointment = onlyRow("appointments", "id", "r1");
    const QString requestId = appointment.value("pending_change_request_id").toString();
    ASSERT_FALSE(requestId.isEmpty());
    EXPECT_EQ(
        QDateTime::fromString(appointment.value("appointment_date").toString(), Qt::ISODateWithMs),
        salonDay(4, 10))
        << "the appointment waits for the client's answer";
    const QVariantMap request = onlyRow("appointment_change_requests", "id", requestId);
    EXPECT_EQ(request.value("status").toString(), "pending");
    EXPECT_EQ(QDateTime::fromString(request.value("proposed_date").toString(), Qt::ISODateWithMs),
              salonDay(4, 15, 30));
    // The client's notification stays unresolved while the request is pending.
    EXPECT_EQ(onlyRow("client_notifications", "client_id", clientId).value("resolved").toBool(),
              false);
    // Once a request is sent, the sheet shows its confirmation and the main button closes it
    // instead of saving again.
    QTest::mouseClick(sheet->mainButton(), Qt::LeftButton); // "Fermer"
    EXPECT_TRUE(closed(sheet));

    // Reopening reads the pending request id from the row. Notice and button then both switch to
    // withdrawing the request instead of editing.
    QPointer<EditAppointmentSheet> again = openSheet("r1");
    EXPECT_EQ(again->notice(),
              "Une demande de modification est déjà en attente de réponse du client.");
    EXPECT_EQ(again->mainButton()->label(), "Retirer la demande");
    // Withdrawing closes the sheet. It marks the request cancelled, clears the pointer on the
    // appointment and resolves the client's notification, which the three checks below read.
    ASSERT_TRUE(press(again));
    ASSERT_TRUE(closed(again)) << again->errorMessage().toStdString();
    EXPECT_EQ(onlyRow("appointment_change_requests", "id", requestId).value("status").toString(),
              "cancelled");
    EXPECT_TRUE(onlyRow("appointments", "id", "r1").value("pending_change_request_id").isNull());
    EXPECT_EQ(onlyRow("client_notifications", "client_id", clientId).value("resolved").toBool(),
              true);
}

// Only the note changed on a client's appointment: saved at once, kept private, no request.
// Opened again, the sheet shows the note it saved.
TEST_F(EditAppointmentSheetTest, ANoteAloneIsSavedAtOnce)
{
    // The appointment has a client, yet only the note changes, so no request is expected.
    const QString clientId = addClient("Fatou Bamba", "+225 07 07 07 07 08", true);
    addAppointment({{"id", "n1"},
                    {"client_id", clientId},
                    {"service_name", "Coupe"},
                    {"appointment_date", salonDay(4, 10)}});
    QPointer<EditAppointmentSheet> sheet = openSheet("n1");
    // The note is typed straight into the field's text edit. The button stays a plain save because
    // the date, time and service are untouched.
    sheet->noteField()->textEdit()->setPlainText(QStringLiteral("Préfère le matin"));
    EXPECT_EQ(sheet->mainButton()->label(), "Enregistrer");
    ASSERT_TRUE(press(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(privateNote("n1"), "Préfère le matin");
    // A note alone leaves no pending request on the row.
    EXPECT_TRUE(onlyRow("appointments", "id", "n1").value("pending_change_request_id").isNull());

    // The reopened sheet fills its note field from the backend, not from anything kept by the
    // first sheet.
    QPointer<EditAppointmentSheet> again = openSheet("n1");
    EXPECT_EQ(again->noteField()->text(), "Préfère le matin");
}

// A walk-in moves at once, but not onto another appointment of the same person that day.
TEST_F(EditAppointmentSheetTest, AWalkInCannotBeMovedOntoTheSamePersonsAppointment)
{
    // The walk-in runs 9:00 to 9:45. The second appointment, set below, runs 11:00 to 12:00.
    addAppointment({{"id", "w1"},
                    {"client_id", ""},
                    {"client_name", "Awa"},
                    {"service_name", "Coupe"},
                    {"duration", 45},
                    {"appointment_date", salonDay(4, 9)}});
    addAppointment({{"id", "w2"},
                    {"client_name", "Koffi"},
                    {"duration", 60},
                    {"appointment_date", salonDay(4, 11)}});
    QPointer<EditAppointmentSheet> sheet = openSheet("w1");
    // At 10:30 the 45-minute walk-in would end at 11:15, overlapping the 11:00 to 12:00
    // appointment, so the sheet refuses the move.
    sheet->setTime(QTime(10, 30));
    EXPECT_EQ(sheet->mainButton()->label(), "Enregistrer") << "a walk-in is moved, not asked";
    // press returns true on a refusal too. The sheet stays open with the slot-taken message, and
    // the following lines go on with the same sheet.
    ASSERT_TRUE(press(sheet));
    EXPECT_EQ(sheet->errorMessage(),
              "Ce créneau est déjà occupé par un autre rendez-vous de cet employé");

    // At 13:00 the walk-in ends at 13:45, clear of the 11:00 to 12:00 appointment, so the move is
    // applied at once with no request.
    sheet->setTime(QTime(13, 0));
    ASSERT_TRUE(press(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    EXPECT_EQ(QDateTime::fromString(
                  onlyRow("appointments", "id", "w1").value("appointment_date").toString(),
                  Qt::ISODateWithMs),
              salonDay(4, 13));
}

// The backend holds the time of an appointment still waiting for its answer, which the sheet's
// own check of confirmed appointments does not see: its refusal is shown in the same words.
TEST_F(EditAppointmentSheetTest, AMoveTheBackendRefusesShowsTheSlotTakenWords)
{
    addAppointment({{"id", "t1"},
                    {"client_id", ""},
                    {"client_name", "Awa"},
                    {"service_name", "Coupe"},
                    {"duration", 45},
                    {"total_duration", 45},
                    {"appointment_date", salonDay(4, 9)}});
    // This appointment is pending, not confirmed, and runs 11:00 to 12:00. The sheet's own
    // conflict check does not count it.
    addAppointment({{"id", "t2"},
                    {"client_name", "Koffi"},
                    {"status", "pending"},
                    {"duration", 60},
                    {"total_duration", 60},
                    {"appointment_date", salonDay(4, 11)}});
    QPointer<EditAppointmentSheet> sheet = openSheet("t1");
    // At 11:30 the 45-minute move falls inside 11:00 to 12:00. The sheet lets it through, and it
    // is the backend that refuses.
    sheet->setTime(QTime(11, 30));
    ASSERT_TRUE(press(sheet));
    EXPECT_FALSE(closed(sheet));
    EXPECT_EQ(sheet->errorMessage(),
              "Ce créneau est déjà occupé par un autre rendez-vous de cet employé");
    // The row keeps 9:00, so the backend's refusal left the appointment where it was.
    EXPECT_EQ(QDateTime::fromString(
                  onlyRow("appointments", "id", "t1").value("appointment_date").toString(),
                  Qt::ISODateWithMs),
              salonDay(4, 9))
        << "nothing was moved";
}

// The card reads the note the backend keeps apart from the row: written in the card's own edit
// sheet, it shows on the card at once, and on a card opened later.
TEST_F(EditAppointmentSheetTest, TheCardShowsTheNoteWrittenInItsEditSheet)
{
    addAppointment({{"id", "c1"},
                    {"client_name", "Awa"},
                    {"service_name", "Coupe"},
                    {"appointment_date", salonDay(4, 10)}});
    // The card is opened twice from this one row, read before any note exists. The second card can
    // show the note only if it reads it from the backend.
    const std::optional<QVariantMap> row =
        test::await(shared::AppointmentService::instance().getAppointment("c1"));
    ASSERT_TRUE(row.has_value());
    // The card is found the same way openSheet finds a sheet: the last child card whose layer has
    // not finished.
    const auto openCard = [&]() -> QPointer<app::AppointmentCard> {
        [[maybe_unused]] QCoro::Task<void> shown = app::openAppointmentCard(&window, *row);
        QPointer<app::AppointmentCard> card;
        for (app::AppointmentCard *candidate : window.findChildren<app::AppointmentCard *>()) {
            if (!ui::Layer::of(candidate)->isFinished())
                card = candidate;
        }
        EXPECT_TRUE(AppHarness::waitUntil([card] { return card && card->ready(); }));
        return card;
    };
    // The note is read from the accessible name of the card's note label. It gives an empty string
    // when there is no card or no such label, so a missing one fails the comparison instead of
    // crashing.
    const auto noteOf = [](const QPointer<app::AppointmentCard> &card) {
        const auto *text = card ? card->findChild<QLabel *>("appointmentCardNoteText") : nullptr;
        return text ? text->accessibleName() : QString();
    };

    QPointer<app::AppointmentCard> card = openCard();
    ASSERT_TRUE(card);
    // Before any note is saved, the card shows its placeholder text in guillemets.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return noteOf(card) == "«Aucune note personnelle»"; }))
        << noteOf(card).toStdString();
    auto *edit = card->findChild<app::DuruvavButton *>("appointmentCardEdit");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    QPointer<EditAppointmentSheet> sheet;
    // The sheet is opened by the card's edit button, not by the helper, so the test waits for it
    // to appear and become ready.
    ASSERT_TRUE(AppHarness::waitUntil([&] {
        sheet = window.findChild<EditAppointmentSheet *>();
        return sheet && sheet->isReady();
    }));
    sheet->noteField()->textEdit()->setPlainText(QStringLiteral("Allergie au henné"));
    sheet->mainButton()->click(); // the sheet may still be sliding in over the card
    ASSERT_TRUE(AppHarness::waitUntil([&] { return closed(sheet); }))
        << (sheet ? sheet->errorMessage().toStdString() : std::string());
    // The card that opened the sheet updates its note without being reopened.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return noteOf(card) == "«Allergie au henné»"; }))
        << noteOf(card).toStdString();
    // The first card is closed so that the next lookup picks out the newly opened one.
    card->closeCard();

    QPointer<app::AppointmentCard> again = openCard();
    EXPECT_TRUE(AppHarness::waitUntil([&] { return noteOf(again) == "«Allergie au henné»"; }))
        << noteOf(again).toStdString();
}

// A walk-in whose service changes is charged the new service's price: a fixed price as is, a
// range as a price to fix after the visit; a discount on the old price goes with it.
TEST_F(EditAppointmentSheetTest, AWalkInTakesItsNewServicesPrice)
{
    // One service has a fixed price of 25000. The other has a price range of 15000 to 40000.
    const QString color = addService({{"name", "Couleur"}, {"price", 25000}, {"duration", 90}});
    const QString braids = addService({{"name", "Tresses"},
                                       {"price_type", "range"},
                                       {"price_min", 15000},
                                       {"price_max", 40000},
                                       {"duration", 120}});
    // The walk-in costs 4500 against an original 5000, a discount of 500 that must not carry over
    // to a new service.
    addAppointment({{"id", "p1"},
                    {"client_id", ""},
                    {"client_name", "Awa"},
                    {"service_name", "Coupe"},
                    {"price", 4500},
                    {"original_price", 5000},
                    {"duration", 45},
                    {"appointment_date", salonDay(4, 9)}});
    QPointer<EditAppointmentSheet> sheet = openSheet("p1");
    sheet->selectService(color);
    ASSERT_TRUE(press(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    QVariantMap row = onlyRow("appointments", "id", "p1");
    EXPECT_EQ(row.value("service_name").toString(), "Couleur");
    // A fixed price is copied as is. The price is not left to be set later, and original_price is
    // cleared with the old discount.
    EXPECT_EQ(row.value("price").toDouble(), 25000);
    EXPECT_FALSE(row.value("price_pending").toBool());
    EXPECT_TRUE(row.value("original_price").isNull()) << "the old discount is gone";

    sheet = openSheet("p1");
    sheet->selectService(braids);
    ASSERT_TRUE(press(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    row = onlyRow("appointments", "id", "p1");
    // A range gives a price of 0 with price_pending set, and the range bounds are stored on the
    // row for pricing after the visit.
    EXPECT_EQ(row.value("price").toDouble(), 0);
    EXPECT_TRUE(row.value("price_pending").toBool());
    EXPECT_EQ(row.value("service_price_min").toDouble(), 15000);
    EXPECT_EQ(row.value("service_price_max").toDouble(), 40000);

    // Only the time changes: the price stays.
    sheet = openSheet("p1");
    sheet->setTime(QTime(14, 0));
    ASSERT_TRUE(press(sheet));
    ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
    // A move in time alone leaves the pending price from the range service as it was.
    EXPECT_TRUE(onlyRow("appointments", "id", "p1").value("price_pending").toBool());
}

// A member changes their own appointment's service among those they book with: their own,
// and for an employee the salon's too.
TEST_F(EditAppointmentSheetTest, AMemberChangesTheirAppointmentsServiceAmongThoseTheyBookWith)
{
    // The salon's own service, with no pro_id, which only the employee case expects to be offered.
    const QString salonCut = addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    struct Case {
        const char *role;
        QStringList own;
        QSet<QString> offered;
        const char *changedTo;
    };
    // The employee is offered their own service plus the salon's. The collaborator is offered only
    // their own two services.
    const Case cases[] = {
        {"employee", {"Barbe"}, {"Barbe", "Coupe"}, "Coupe"},
        {"collaborator", {"Tresses", "Nattes"}, {"Tresses", "Nattes"}, "Nattes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.role);
        // Each case signs in a different member. The services added below are tied to that member
        // through pro_id.
        const QString member = signInMember(QString::fromUtf8(c.role)).id;
        // Every case starts from the salon's service, so the target of a change can be looked up
        // by name whether it is the member's or the salon's.
        QMap<QString, QString> ids{{QStringLiteral("Coupe"), salonCut}};
        for (const QString &name : c.own)
            ids.insert(name, addService({{"pro_id", member},
                                         {"name", name},
                                         {"price", 3000},
                                         {"duration", 30}}));
        // The appointment id differs per role, so each case reads back its own row.
        const QString id = QStringLiteral("own-") + QString::fromUtf8(c.role);
        addAppointment({{"id", id},
                        {"employee_id", member},
                        {"client_id", ""},
                        {"client_name", "Awa"},
                        {"service_id", ids.value(c.own.first())},
                        {"service_name", c.own.first()},
                        {"duration", 30},
                        {"appointment_date", salonDay(3, 9)}});
        QPointer<EditAppointmentSheet> sheet = openSheet(id);
        // The appointment's employee_id is the member who signed in, so the sheet must treat it as
        // their own.
        ASSERT_TRUE(sheet && sheet->isOwnAppointment());
        auto *field = sheet->findChild<app::AppDropdownField *>(QStringLiteral("editService"));
        ASSERT_NE(field, nullptr);
        // The offered names are compared as a set, so the order of the dropdown does not matter.
        QSet<QString> offered;
        for (int i = 0; i < field->comboBox()->count(); ++i)
            offered.insert(field->comboBox()->itemText(i));
        EXPECT_EQ(offered, c.offered);

        // The target id comes from the name map, which covers both the salon's service and the
        // member's own.
        const QString target = ids.value(QString::fromUtf8(c.changedTo));
        sheet->selectService(target);
        ASSERT_TRUE(press(sheet));
        ASSERT_TRUE(closed(sheet)) << sheet->errorMessage().toStdString();
        const QVariantMap row = onlyRow("appointments", "id", id);
        EXPECT_EQ(row.value("service_id").toString(), target);
        EXPECT_EQ(row.value("service_name").toString(), QString::fromUtf8(c.changedTo));
    }
}

// Who signed in, or the services to change to, that cannot be read are said with a retry in
// place of the form: never a member's own appointment made read-only, nor an empty list of
// services to choose from. The retry shows the form with the appointment's service.
TEST_F(EditAppointmentSheetTest, AFailedReadIsSaidWithItsRetryAndNeverAsAnEmptyChoice)
{
    const QString cut = addService({{"name", "Coupe"}, {"price", 5000}, {"duration", 45}});
    addAppointment({{"id", "f1"},
                    {"client_id", ""},
                    {"client_name", "Awa"},
                    {"service_id", cut},
                    {"service_name", "Coupe"},
                    {"duration", 45},
                    {"appointment_date", salonDay(2, 9)}});
    const std::optional<QVariantMap> appointment =
        test::await(shared::AppointmentService::instance().getAppointment("f1"));
    ASSERT_TRUE(appointment.has_value());
    for (const bool roleFails : {true, false}) {
        SCOPED_TRACE(roleFails ? "role" : "services");
        // Each read fails the first time it is made, then reads the backend.
        auto failuresLeft = std::make_shared<int>(1);
        EditSheetSource source;
        source.role = [failuresLeft, roleFails]() -> QCoro::Task<std::optional<shared::RoleInfo>> {
            if (roleFails && (*failuresLeft)-- > 0)
                throw std::runtime_error("offline");
            co_return co_await shared::fetchRole();
        };
        source.services =
            [failuresLeft, roleFails](
                shared::RoleInfo role) -> QCoro::Task<QList<shared::ServiceOffer>> {
            if (!roleFails && (*failuresLeft)-- > 0)
                throw std::runtime_error("offline");
            co_return shared::serviceOffersOf(
                co_await shared::ServiceCatalogueService().bookableServices(std::move(role)));
        };
        // The sheet gets these readers as its source in place of its default ones.
        [[maybe_unused]] QCoro::Task<void> shown =
            EditAppointmentSheet::open(&window, *appointment, source);
        QPointer<EditAppointmentSheet> sheet;
        for (EditAppointmentSheet *candidate : window.findChildren<EditAppointmentSheet *>()) {
            if (!ui::Layer::of(candidate)->isFinished())
                sheet = candidate;
        }
        ASSERT_TRUE(sheet);
        auto *error = sheet->findChild<app::LoadErrorView *>(QStringLiteral("editLoadError"));
        ASSERT_NE(error, nullptr);
        // The failed read shows the load error view, and the sheet is never marked ready.
        ASSERT_TRUE(AppHarness::waitUntil([error] { return error->isVisible(); }));
        EXPECT_FALSE(sheet->isReady());
        // The service dropdown is absent altogether while the read has failed, not present with no
        // items.
        EXPECT_EQ(sheet->findChild<app::AppDropdownField *>(QStringLiteral("editService")),
                  nullptr);

        // On retry the counter is already 0, so both reads reach the backend.
        error->retryButton()->click();
        ASSERT_TRUE(AppHarness::waitUntil([sheet] { return sheet->isReady(); }));
        EXPECT_FALSE(error->isVisible());
        // After the retry the role is known, and the member's own appointment is editable again.
        EXPECT_TRUE(sheet->isOwnAppointment());
        auto *field = sheet->findChild<app::AppDropdownField *>(QStringLiteral("editService"));
        ASSERT_NE(field, nullptr);
        // The dropdown starts on the appointment's current service.
        EXPECT_EQ(field->comboBox()->currentText(), QStringLiteral("Coupe"));
        // The sheet is closed through its own close button before the next case opens a fresh one.
        sheet->findChild<app::DuruvavButton *>(QStringLiteral("editClose"))->click();
        ASSERT_TRUE(AppHarness::waitUntil([sheet] { return closed(sheet); }));
    }
}

// The date is picked on the kit's month calendar, from the salon's today: on a machine whose
// zone still reads the day before (the evening in Los Angeles, already the next morning in
// Abidjan), the day gone at the salon cannot be pressed, a day ahead can.
TEST_F(EditAppointmentSheetTest, TheDatePickerOffersNoDayGoneAtTheSalon)
{
    addAppointment({{"id", "d1"},
                    {"client_id", ""},
                    {"client_name", "Awa"},
                    {"service_name", "Coupe"},
                    {"appointment_date", salonDay(4, 10)}});
    // The salon's today is taken as the UTC date.
    const QDate salonToday = QDateTime::currentDateTimeUtc().date();
    // At 03:00 UTC, Los Angeles, at UTC-8 or UTC-7, still reads 19:00 or 20:00 of the previous
    // day.
    backend::testkit::ManualClock clock(QDateTime(salonToday, QTime(3, 0), Qt::UTC));
    backend::Clock::setInstance(&clock);
    // The guard puts back the default clock even when an assertion leaves the test early.
    const auto restoreClock = qScopeGuard([] { backend::Clock::setInstance(nullptr); });
    const test::ScopedMachineZone losAngeles("America/Los_Angeles");

    QPointer<EditAppointmentSheet> sheet = openSheet("d1");
    ASSERT_TRUE(sheet);
    auto *dateTile = sheet->findChild<QAbstractButton *>(QStringLiteral("editDate"));
    ASSERT_NE(dateTile, nullptr);
    QTest::mouseClick(dateTile, Qt::LeftButton);
    app::DatePickerDialog *picker = nullptr;
    ASSERT_TRUE(AppHarness::waitUntil(
        [&] { return (picker = window.findChild<app::DatePickerDialog *>()) != nullptr; }));
    app::DuruvavMonthCalendar *calendar = picker->calendar();
    // The calendar judges days by the salon's date, so the local previous day is not pickable and
    // the salon's today is.
    EXPECT_FALSE(calendar->isPickable(salonToday.addDays(-1)));
    EXPECT_TRUE(calendar->isPickable(salonToday));

    // The click is aimed at the middle of the day's rectangle, on whichever child widget lies
    // there, with the point mapped into that child's coordinates. An ASSERT inside the lambda
    // returns only from the lambda.
    const auto pressDay = [calendar](QDate day) {
        const QPoint point = calendar->dayRect(day).center();
        QWidget *cell = calendar->childAt(point);
        ASSERT_NE(cell, nullptr) << day.toString(Qt::ISODate).toStdString();
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->mapFrom(calendar, point));
    };
    // The day before is on the page unless today opens its month.
    if (!calendar->dayRect(salonToday.addDays(-1)).isEmpty()) {
        // Pressing a day gone at the salon must leave the picker open.
        pressDay(salonToday.addDays(-1));
        EXPECT_FALSE(ui::Layer::of(picker)->isFinished()) << "the day gone is not taken";
    }
    // Two days ahead can fall on the next month's page, which the next button brings into view.
    const QDate ahead = salonToday.addDays(2);
    if (calendar->dayRect(ahead).isEmpty())
        QTest::mouseClick(calendar->findChild<QAbstractButton *>(QStringLiteral("calendarNext")),
                          Qt::LeftButton);
    pressDay(ahead);
    // The picked day reaches the sheet as the date of its new start.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return sheet->newStart().date() == ahead; }))
        << sheet->newStart().toString(Qt::ISODate).toStdString();
}

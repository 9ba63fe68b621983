// The appointment card over the real gateway and realtime: it follows its row and its
// course, says so when the row is deleted, shows each viewer the right actions, says a role or
// a row it could not read with a retry, reads a row known by id with a retry after a failure,
// and applies the overdue-deposit rule only where the viewer may act and the appointment lies
// ahead.
#include "apps/pro/screens/appointment_card/AppointmentCard.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/appointment_card/AppointmentCardLoader.h"
#include "apps/pro/screens/appointment_card/CardInfoRow.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavBadge.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/ui/OverlayHost.h"
#include "shared_lib/chat/MessagesService.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/OverdueDepositCancels.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/widgets/chat/AppointmentChatView.h"
#include "tests/apps/pro/screens/appointment_card/CardTestKit.h"
#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QPushButton>
#include <QUuid>

using namespace brisq;
using namespace brisq::app;
using namespace brisq::test;
using brisq::test::await;
using brisq::test::waitUntil;

namespace {

class AppointmentCardTest : public test::CardFixture {
protected:
    static QStringList badgeTexts(const AppointmentCard *c)
    {
        QStringList texts;
        for (const DuruvavBadge *badge : c->findChildren<DuruvavBadge *>())
            texts.append(badge->text());
        return texts;
    }
    static QString clientValue(const AppointmentCard *c)
    {
        const auto *row = c->findChild<CardInfoRow *>("appointmentCardClient");
        return row ? row->value() : QString();
    }
    // Presses the read failure's retry: true once the card acts, the failure and the read-only
    // notice gone.
    static bool retriedToActions(AppointmentCard *c, LoadErrorView *error)
    {
        error->retryButton()->click();
        if (!waitUntil([&] { return c->ready(); }, 10000))
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !c->findChild<LoadErrorView *>("appointmentCardReadError") &&
               !c->findChild<QWidget *>("appointmentCardReadOnly") &&
               button(c, "appointmentCardEdit") && button(c, "appointmentCardCancel");
    }
};

} // namespace

TEST_F(AppointmentCardTest, TheCardFollowsItsRowAndItsCourseLive)
{
    const QString series = newId();
    const QVariantMap opened = appointment({{"series_id", series},
                                            {"is_multi_session", true},
                                            {"session_number", 1},
                                            {"total_sessions", 3}});
    int sessionsMade = 0;
    appointmentCardHooks().sessionList = [&](AppointmentCard *) {
        ++sessionsMade;
        auto *list = new QWidget;
        list->setObjectName("sessions");
        return list;
    };
    appointmentCardHooks().discountSection = [](AppointmentCard *) { return new QWidget; };
    AppointmentCard *c = card(opened, *owner);
    EXPECT_EQ(clientValue(c), "Eva");                      // the opener's map, before the row comes
    EXPECT_NE(c->section(CardSection::Discount), nullptr); // confirmed
    EXPECT_EQ(c->section(CardSection::Deposit), nullptr);  // no deposit, and no hook
    ASSERT_NE(c->section(CardSection::Sessions), nullptr);
    ASSERT_TRUE(waitUntil([&] { return c->seriesRows().size() == 1; }, 5000));

    update("appointments", opened.value("id").toString(),
           {{"client_name", "Eva Mora"}, {"pending_change_request_id", newId()}});
    ASSERT_TRUE(waitUntil([&] { return clientValue(c) == "Eva Mora"; }, 5000));
    EXPECT_TRUE(badgeTexts(c).join('|').contains("Demande de modification en attente"));

    appointment({{"series_id", series}, {"session_number", 2}, {"is_multi_session", true}});
    ASSERT_TRUE(waitUntil([&] { return c->seriesRows().size() == 2; }, 5000));
    EXPECT_EQ(sessionsMade, 1); // the section follows the card; it is not remade per change

    // Completed by the system: it reads so, never as one still to confirm.
    update("appointments", opened.value("id").toString(), {{"status", "completed"}});
    ASSERT_TRUE(waitUntil([&] { return badgeTexts(c).contains("Terminé"); }, 5000))
        << badgeTexts(c).join('|').toStdString();
    EXPECT_FALSE(badgeTexts(c).contains("En attente"));

    // Cancelled elsewhere: the status, the actions and the chat follow.
    update("appointments", opened.value("id").toString(), {{"status", "cancelled"}});
    ASSERT_TRUE(waitUntil([&] { return badgeTexts(c).contains("Annulé"); }, 5000));
    EXPECT_EQ(c->chat(), nullptr);
    EXPECT_EQ(c->section(CardSection::Discount), nullptr);
}

// The salon is in Costa Rica (no market installed: its zone), the machine keeps Tokyo's time,
// 15 hours ahead: a booking from 10:00 to 10:30 on Wednesday 9 January at the salon (01:00 on
// Thursday in Tokyo) reads so on its card, from the opener's map and from its own row.
TEST_F(AppointmentCardTest, TheCardReadsTheSalonsTimeWhateverTheMachinesZone)
{
    const test::ScopedMachineZone tokyo("Asia/Tokyo");
    const QVariantMap opened =
        appointment({{"appointment_date", "2030-01-09T16:00:00.000Z"}, {"duration", 30}});
    AppointmentCard *c = card(opened, *owner);
    // What a label reads (a label laid out as rich text keeps its words as its name).
    const auto label = [c](const char *name) {
        const auto *shown = c->findChild<QLabel *>(QString::fromLatin1(name));
        if (!shown)
            return QStringLiteral("<missing>");
        return shown->accessibleName().isEmpty() ? shown->text() : shown->accessibleName();
    };
    const auto salonTimes = [&] {
        EXPECT_EQ(label("appointmentCardTime"), "10:00");
        EXPECT_EQ(label("appointmentCardEnd"), "→ 10:30 · 30 min");
        EXPECT_EQ(label("appointmentCardDay"), "MERCREDI 9 JANVIER");
    };
    salonTimes();
    ASSERT_TRUE(waitUntil([&] { return c->roleChecked() && c->appointment() != opened; }, 5000));
    salonTimes();
}

TEST_F(AppointmentCardTest, ADeletedRowLeavesANoticeAndNoAction)
{
    const QVariantMap opened = appointment();
    AppointmentCard *c = card(opened, *owner);
    ASSERT_TRUE(waitUntil([&] { return c->roleChecked() && c->appointment() != opened; }, 5000));
    ASSERT_NE(button(c, "appointmentCardEdit"), nullptr);
    ASSERT_NE(c->chat(), nullptr);

    await(admin->from("appointments").remove().eq("id", opened.value("id")).execute());
    ASSERT_TRUE(waitUntil([&] { return c->rowGone(); }, 5000));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(c->findChild<QWidget *>("appointmentCardGone"), nullptr);
    EXPECT_EQ(button(c, "appointmentCardEdit"), nullptr);
    EXPECT_EQ(button(c, "appointmentCardCancel"), nullptr);
    EXPECT_EQ(c->chat(), nullptr);
    EXPECT_EQ(clientValue(c), "Eva"); // what it was stays readable
}

// A row that cannot be read leaves the card showing the opener's map read-only: the read-only
// notice and the failure with its retry, which follows the row anew.
TEST_F(AppointmentCardTest, ARowThatCannotBeReadIsSaidWithARetryAndTheCardReadsOnly)
{
    const QVariantMap opened = appointment();
    transport->refuse = [](const backend::HttpRequest &r) {
        return r.method == "GET" && r.url.path().endsWith(QStringLiteral("/appointments"));
    };
    AppointmentCard *c = card(opened, *owner);
    ASSERT_TRUE(waitUntil([&] { return c->roleChecked() && c->rowFailed(); }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c->rowRead());
    EXPECT_EQ(clientValue(c), "Eva");
    EXPECT_NE(c->findChild<QWidget *>("appointmentCardReadOnly"), nullptr);
    EXPECT_EQ(button(c, "appointmentCardEdit"), nullptr);
    auto *error = c->findChild<LoadErrorView *>("appointmentCardReadError");
    ASSERT_NE(error, nullptr);

    transport->refuse = nullptr;
    EXPECT_TRUE(retriedToActions(c, error));
    EXPECT_FALSE(c->rowFailed());
}

// A role that cannot be read leaves a member's own appointment without actions, but never
// unsaid, nor read as a colleague's: the failure with its retry, after which the card acts.
TEST_F(AppointmentCardTest, ARoleThatCannotBeReadIsSaidWithARetryThenTheCardActs)
{
    Viewer &employee = signedInStaff("employee");
    const QVariantMap own = appointment({{"employee_id", staffId}});
    staffTransport->refuse = [](const backend::HttpRequest &r) {
        return r.url.path().endsWith(QStringLiteral("/professionals"));
    };
    AppointmentCard *c = card(own, employee);
    ASSERT_TRUE(waitUntil([&] { return c->roleFailed() && c->rowRead(); }, 10000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(c->ready());
    EXPECT_EQ(button(c, "appointmentCardEdit"), nullptr);
    EXPECT_EQ(button(c, "appointmentCardCancel"), nullptr);
    EXPECT_EQ(c->findChild<QWidget *>("appointmentCardReadOnly"), nullptr);
    auto *error = c->findChild<LoadErrorView *>("appointmentCardReadError");
    ASSERT_NE(error, nullptr);

    staffTransport->refuse = nullptr;
    EXPECT_TRUE(retriedToActions(c, error));
    EXPECT_FALSE(c->roleFailed());
}

TEST_F(AppointmentCardTest, OwnerActsAndAStaffMemberReadsAColleaguesAppointment)
{
    appointmentCardHooks().cancel = [](AppointmentCard *) {};
    Viewer &employee = signedInStaff("employee");
    const QVariantMap colleagues = appointment({{"employee_id", addStaff()}});
    const QVariantMap own = appointment({{"employee_id", staffId}});

    AppointmentCard *byOwner = card(colleagues, *owner);
    // Read-only until the role is known.
    EXPECT_FALSE(byOwner->permitted());
    EXPECT_EQ(button(byOwner, "appointmentCardEdit"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return byOwner->ready(); }, 5000));
    EXPECT_TRUE(byOwner->permitted());
    ASSERT_NE(button(byOwner, "appointmentCardEdit"), nullptr);
    EXPECT_TRUE(button(byOwner, "appointmentCardEdit")->isEnabled());
    EXPECT_TRUE(button(byOwner, "appointmentCardCancel")->isEnabled());

    AppointmentCard *byColleague = card(colleagues, employee);
    ASSERT_TRUE(waitUntil([&] { return byColleague->ready(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(byColleague->permitted());
    EXPECT_NE(byColleague->findChild<QWidget *>("appointmentCardReadOnly"), nullptr);
    EXPECT_EQ(button(byColleague, "appointmentCardEdit"), nullptr);

    AppointmentCard *byEmployee = card(own, employee);
    ASSERT_TRUE(waitUntil([&] { return byEmployee->ready(); }, 5000));
    EXPECT_TRUE(byEmployee->permitted());
    ASSERT_NE(button(byEmployee, "appointmentCardCancel"), nullptr);

    // Handed to a colleague meanwhile: the card only reads from then on.
    update("appointments", own.value("id").toString(), {{"employee_id", addStaff()}});
    ASSERT_TRUE(waitUntil([&] { return !byEmployee->permitted(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(button(byEmployee, "appointmentCardCancel"), nullptr);
    EXPECT_NE(byEmployee->findChild<QWidget *>("appointmentCardReadOnly"), nullptr);
}

TEST_F(AppointmentCardTest, AnActionNoFeatureProvidesShowsDisabled)
{
    AppointmentCard *c = card(appointment(), *owner);
    ASSERT_TRUE(waitUntil([&] { return c->ready(); }, 5000));
    ASSERT_NE(button(c, "appointmentCardCancel"), nullptr);
    EXPECT_FALSE(button(c, "appointmentCardCancel")->isEnabled());
    EXPECT_TRUE(button(c, "appointmentCardEdit")->isEnabled()); // a destination of the root
}

TEST_F(AppointmentCardTest, AFailedReadByIdOffersARetryThatShowsTheCard)
{
    const QVariantMap row = appointment();
    transport->offline = true;
    auto *loader =
        new AppointmentCardLoader(row.value("id").toString(), owner->services(), &window);
    EXPECT_EQ(loader->state(), AppointmentCardLoader::State::Loading);
    ASSERT_TRUE(
        waitUntil([&] { return loader->state() == AppointmentCardLoader::State::Failed; }, 10000));
    auto *error = loader->findChild<LoadErrorView *>();
    ASSERT_NE(error, nullptr);
    ASSERT_FALSE(crashes->reports.isEmpty()); // logged
    EXPECT_EQ(crashes->reports.last().reason, "Erreur chargement RDV");

    transport->offline = false;
    QPushButton *retry = error->retryButton();
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(
        waitUntil([&] { return loader->state() == AppointmentCardLoader::State::Shown; }, 10000));
    ASSERT_NE(loader->card(), nullptr);
    EXPECT_EQ(clientValue(loader->card()), "Eva");

    auto *missing = new AppointmentCardLoader(newId(), owner->services(), &window);
    ASSERT_TRUE(waitUntil([&] { return missing->state() == AppointmentCardLoader::State::Missing; },
                          10000));
}

TEST_F(AppointmentCardTest, AnOverdueDepositIsCancelledOnlyAheadAndByWhoMayAct)
{
    const QVariantMap overdue{{"prepayment_required", true},
                              {"prepayment_status", "pending"},
                              {"prepayment_deadline", inHours(-1)}};
    QVariantMap ahead = overdue;
    ahead.insert("appointment_date", inHours(5));
    QVariantMap past = overdue;
    past.insert("appointment_date", inHours(-5));
    QVariantMap colleagues = ahead;
    colleagues.insert("employee_id", addStaff());

    const QVariantMap pastRow = appointment(past);
    const QVariantMap aheadRow = appointment(ahead);
    Viewer &employee = signedInStaff("employee");
    const QVariantMap colleaguesRow = appointment(colleagues);

    AppointmentCard *upcoming = card(aheadRow, *owner);
    AppointmentCard *old = card(pastRow, *owner);
    AppointmentCard *readOnly = card(colleaguesRow, employee);
    ASSERT_TRUE(waitUntil(
        [&] { return upcoming->ready() && old->ready() && readOnly->ready(); },
        5000));
    // The rule runs once the role and the row are known: nothing started for the past one.
    EXPECT_FALSE(shared::OverdueDepositCancels::inFlight(pastRow.value("id").toString()));
    ASSERT_TRUE(waitUntil([&] { return badgeTexts(upcoming).contains("Annulé"); }, 10000));
    EXPECT_EQ(onlyRow("appointments", "id", aheadRow.value("id")).value("cancel_reason"),
              "prepayment_not_submitted");
    EXPECT_EQ(transport->count("PATCH", "/rest/v1/appointments"), 1);
    EXPECT_EQ(onlyRow("appointments", "id", pastRow.value("id")).value("status"), "confirmed");
    // A viewer who may only read writes nothing.
    EXPECT_EQ(staffTransport->count("PATCH", "/rest/v1/appointments"), 0);
    EXPECT_EQ(onlyRow("appointments", "id", colleaguesRow.value("id")).value("status"),
              "confirmed");
}

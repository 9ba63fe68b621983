// The card's actions over the real gateway, as the user drives them: each one's row and
// notice, the cancellation of the rest of a series, the deposit decisions and the refund, the
// discount applied, changed and removed, the final price, the invitation to the next session,
// the freed slot offered once, the chat's client-write switch, and a write the backend refuses
// shown as the failure it is.
#include "apps/pro/screens/appointment_card/CardActions.h"
#include "apps/pro/screens/appointment_card/AppointmentChatScreen.h"
#include "apps/pro/screens/appointment_card/CancelDialog.h"
#include "apps/pro/screens/appointment_card/CardChat.h"
#include "apps/pro/screens/appointment_card/DepositSection.h"
#include "apps/pro/screens/appointment_card/DiscountSection.h"
#include "apps/pro/screens/appointment_card/DiscountSheet.h"
#include "apps/pro/screens/appointment_card/NextSessionInviteSheet.h"
#include "apps/pro/screens/appointment_card/OpenAppointmentCard.h"
#include "apps/pro/screens/appointment_card/PriceSection.h"
#include "apps/pro/screens/appointment_card/SessionList.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBarQueue.h"
#include "tests/apps/pro/screens/appointment_card/CardTestKit.h"
#include "tests/support/Async.h"
#include "tests/support/WaitUntil.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace brisq;
using namespace brisq::app;
using namespace brisq::test;

namespace {

// A coroutine that hands the given role straight back, so a fixed role can be plugged into the
// card's asynchronous readRole hook.
QCoro::Task<std::optional<shared::RoleInfo>> roleOf(shared::RoleInfo role)
{
    co_return role;
}

class CardActionsTest : public CardActionFixture {
protected:
    void SetUp() override
    {
        CardActionFixture::SetUp();
        // The card's actions are installed after the fixture's own setup and before any test opens
        // a card.
        installAppointmentCardActions();
    }

    // The card in its sheet, once the viewer's right to act is known.
    QPointer<AppointmentCard> shown(const QVariantMap &map, Viewer &viewer)
    {
        // The card is created without a parent and handed to a sheet over the test window. The
        // test never awaits the sheet's task, so the wait below is what gives the card time to
        // appear and become ready.
        auto *c = new AppointmentCard(map, false, viewer.services());
        // The coroutine lambda captures nothing and takes anchor and content as parameters, so
        // both live in its own frame rather than referring to this call's locals.
        [[maybe_unused]] QCoro::Task<void> sheet = [](QWidget *anchor,
                                                      QWidget *content) -> QCoro::Task<void> {
            const ui::SheetOptions options = appointmentCardSheet();
            co_await ui::Presenter(anchor).showSheet(content, options);
        }(&window, c);
        QPointer<AppointmentCard> card(c);
        // Stops on readiness or on the card's deletion, whichever comes first within five seconds.
        // The processEvents call then lets posted events run before the test clicks anything.
        EXPECT_TRUE(waitUntil([&] { return !card || card->ready(); }, 5000));
        QCoreApplication::processEvents();
        return card;
    }
    bool closes(const QPointer<AppointmentCard> &card)
    {
        // A closed card is seen as its QPointer going null, with ten seconds allowed.
        return waitUntil([&] { return !card; }, 10000);
    }
    template <typename T> T *waitFor(int timeoutMs = 5000)
    {
        T *found = nullptr;
        // Returns the first T found under the window, or nullptr when none appears within the
        // timeout.
        waitUntil([&] { return (found = window.findChild<T *>()) != nullptr; }, timeoutMs);
        return found;
    }
    // The full-screen chat on show (one put away may wait for its deletion).
    AppointmentChatScreen *shownChat()
    {
        AppointmentChatScreen *found = nullptr;
        waitUntil([&] {
            // Only a page whose layer is still running counts. If several do, the last one listed
            // is kept.
            for (AppointmentChatScreen *page : window.findChildren<AppointmentChatScreen *>())
                if (ui::Layer *layer = ui::Layer::of(page); layer && !layer->isFinished())
                    found = page;
            return found != nullptr;
        }, 5000);
        return found;
    }
    // ASCII only: the test library's key clicks know no other character.
    static void type(DuruvavTextField *field, const QString &text)
    {
        // The editor takes focus first so the simulated key clicks land in it.
        field->editor()->setFocus();
        QTest::keyClicks(field->editor(), text);
    }
    QVariantMap row(const QVariant &id) { return onlyRow("appointments", "id", id); }
    QVariantList notices(const QString &type)
    {
        QVariantList out;
        // Every notification for the known client is read, and kept when its type matches. An
        // empty list means none of that type.
        for (const QVariant &n : rowsWhere("client_notifications", "client_id", clientId))
            if (n.toMap().value("type") == type)
                out.append(n);
        return out;
    }
    // An appointment of the known client.
    QVariantMap withClient(QVariantMap values = {})
    {
        // client_id replaces whatever the caller put under that key.
        values.insert("client_id", clientId);
        return appointment(values);
    }
};

} // namespace

TEST_F(CardActionsTest, CancellingAskForAReasonThenCancelsTellsTheClientAndCloses)
{
    const QVariantMap plain = withClient();
    QPointer<AppointmentCard> card = shown(plain, *owner);
    ASSERT_TRUE(card);
    button(card, "appointmentCardCancel")->click();
    auto *dialog = waitFor<CancelDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cancelFollowingButton(), nullptr); // not a series
    // Spaces alone do not count as a reason: the cancel button stays disabled until real text is
    // typed.
    type(dialog->reasonField(), "   ");
    EXPECT_FALSE(dialog->cancelOneButton()->isEnabled());
    type(dialog->reasonField(), " Imprevu ");
    ASSERT_TRUE(dialog->cancelOneButton()->isEnabled());
    dialog->cancelOneButton()->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("Rendez-vous annulé avec succès"));
    // The stored note is trimmed of the typed spaces, and cancel_reason records the pro as the one
    // who cancelled.
    const QVariantMap cancelled = row(plain.value("id"));
    EXPECT_EQ(cancelled.value("status"), "cancelled");
    EXPECT_EQ(cancelled.value("cancel_reason"), "pro");
    EXPECT_EQ(cancelled.value("cancellation_note"), "Imprevu");
    const QVariantList told = notices("appointment_cancelled_by_pro");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().toMap().value("data").toMap().value("cancellationNote"), "Imprevu");

    // A validated deposit: the dialog warns of the refund, and the client hears of the refund
    // owed, not of the cancellation.
    const QVariantMap deposit = withClient({{"prepayment_required", true},
                                            {"prepayment_status", "confirmed"},
                                            {"prepayment_amount", 2000},
                                            {"sinpe_phone", "0707070707"}});
    // This is a second card, so a dialog from the first may still exist. The search keeps the one
    // carrying a refund warning.
    card = shown(deposit, *owner);
    button(card, "appointmentCardCancel")->click();
    CancelDialog *warned = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (CancelDialog *d : window.findChildren<CancelDialog *>())
                if (d->findChild<QWidget *>("cancelDialogRefundWarning"))
                    warned = d;
            return warned != nullptr;
        },
        5000));
    const auto *warning = warned->findChild<QWidget *>("cancelDialogRefundWarning");
    ASSERT_NE(warning, nullptr);
    QString warningText;
    for (const QLabel *l : warning->findChildren<QLabel *>())
        warningText += l->text();
    // The warning names the row's sinpe_phone as where the refund goes.
    EXPECT_TRUE(warningText.contains("Mobile Money au 0707070707")) << warningText.toStdString();
    type(warned->reasonField(), "Fermeture");
    warned->cancelOneButton()->click();
    ASSERT_TRUE(closes(card));
    // The refund becomes pending on the row, and the client gets a refund-due notice instead of a
    // second cancellation notice.
    EXPECT_EQ(row(deposit.value("id")).value("refund_status"), "pending");
    ASSERT_EQ(notices("prepayment_refund_due").size(), 1);
    EXPECT_EQ(notices("appointment_cancelled_by_pro").size(), 1); // still only the first one
}

TEST_F(CardActionsTest, CancellingFromHereCancelsTheFollowingOnesOfTheSeries)
{
    // Five weekly appointments of one recurring group, the first ten days ahead. The card opens
    // the third, at index 2.
    const QString group = newId();
    QVariantList series;
    for (int week = 0; week < 5; ++week)
        series.append(withClient({{"recurring_group_id", group},
                                  {"recurring_index", week},
                                  {"appointment_date", inHours(24 * (10 + 7 * week))}}));
    QPointer<AppointmentCard> card = shown(series.at(2).toMap(), *owner);
    button(card, "appointmentCardCancel")->click();
    auto *dialog = waitFor<CancelDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->cancelFollowingButton(), nullptr);
    // Cancelling the following ones also needs a reason, so that button starts disabled.
    EXPECT_FALSE(dialog->cancelFollowingButton()->isEnabled());
    type(dialog->reasonField(), "Conges");
    dialog->cancelFollowingButton()->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("3 rendez-vous annulés"));
    // Indexes 0 and 1 stay confirmed and 2 to 4 are cancelled, three in all, matching the snack.
    // Only the opened appointment yields a notice.
    for (int week = 0; week < 5; ++week)
        EXPECT_EQ(row(series.at(week).toMap().value("id")).value("status"),
                  week < 2 ? "confirmed" : "cancelled")
            << week;
    const QVariantList told = notices("appointment_cancelled_by_pro");
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().toMap().value("appointment_id"), series.at(2).toMap().value("id"));
}

// The card lets whoever it believes may act try; the backend has the last word, and its
// refusal is said as such: nothing is reported done, nothing written, nobody told.
TEST_F(CardActionsTest, AWriteTheBackendRefusesIsShownAsAFailure)
{
    Viewer &employee = signedInStaff("employee");
    const QVariantMap colleagues = withClient({{"employee_id", addStaff()}});
    AppointmentCard::Services services = employee.services();
    // readRole returns a fixed employee role built from ownerId and staffId, instead of reading it
    // from the backend.
    services.readRole = [role = shared::RoleInfo{false, ownerId, "employee", staffId}] {
        return roleOf(role);
    };
    services.followLive = false;
    // Believes the appointment is theirs: the map the opener has names them.
    QVariantMap believed = colleagues;
    // The row in the table still belongs to the added colleague; only this copy names the
    // signed-in staff member.
    believed.insert("employee_id", staffId);
    // Parented straight to the window instead of a sheet, then awaited until the card grants the
    // viewer the right to act.
    auto *c = new AppointmentCard(believed, false, services, &window);
    ASSERT_TRUE(waitUntil([&] { return c->permitted(); }, 5000));
    button(c, "appointmentCardCancel")->click();
    auto *dialog = waitFor<CancelDialog>();
    ASSERT_NE(dialog, nullptr);
    type(dialog->reasonField(), "Imprevu");
    dialog->cancelOneButton()->click();
    ASSERT_TRUE(snackSays("Erreur : ce rendez-vous ne peut pas être modifié par vous"));
    EXPECT_FALSE(snacks.join('|').contains("succès"));
    EXPECT_EQ(row(colleagues.value("id")).value("status"), "confirmed");
    EXPECT_TRUE(notices("appointment_cancelled_by_pro").isEmpty());
}

TEST_F(CardActionsTest, ANoShowIsMarkedAndNobodyIsTold)
{
    // An appointment three hours past. The next confirmation is answered yes in advance, so the
    // click goes through without a real dialog.
    const QVariantMap missed = withClient({{"appointment_date", inHours(-3)}});
    QPointer<AppointmentCard> card = shown(missed, *owner);
    ui::DialogTestHooks::answerNextConfirm(true);
    button(card, "appointmentCardNoShow")->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("Rendez-vous marqué comme non présenté"));
    const QVariantMap marked = row(missed.value("id"));
    EXPECT_EQ(marked.value("status"), "no_show");
    EXPECT_FALSE(marked.value("no_show_marked_at").isNull());
    // No notification of any type is written for the client, and exactly one confirmation was
    // asked.
    EXPECT_TRUE(rowsWhere("client_notifications", "client_id", clientId).isEmpty());
    ASSERT_EQ(ui::DialogTestHooks::askedConfirms().size(), 1);
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().first().title, "Client non présenté ?");
}

TEST_F(CardActionsTest, DepositDecisionsAndTheRefundOwedAfterACancellation)
{
    const QVariantMap proof = withClient({{"prepayment_required", true},
                                          {"prepayment_status", "submitted"},
                                          {"prepayment_amount", 3000}});
    QPointer<AppointmentCard> card = shown(proof, *owner);
    // The section is reached through the card and starts in Submitted. Validating writes confirmed
    // and one prepayment_validated notice, then closes the card.
    auto *section = qobject_cast<DepositSection *>(card->section(CardSection::Deposit));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->state(), DepositState::Submitted);
    EXPECT_EQ(section->findChild<QWidget *>("depositProof"), nullptr); // no proof address
    button(section, "depositValidate")->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("Acompte validé"));
    EXPECT_EQ(row(proof.value("id")).value("prepayment_status"), "confirmed");
    EXPECT_EQ(notices("prepayment_validated").size(), 1);

    const QVariantMap blurred =
        withClient({{"prepayment_required", true}, {"prepayment_status", "submitted"}});
    card = shown(blurred, *owner);
    // The rejection note is answered in advance with padded text, and the row stores it trimmed.
    ui::DialogTestHooks::answerNextInput(QStringLiteral("  Illisible  "));
    button(card->section(CardSection::Deposit), "depositReject")->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("Refus enregistré et note envoyée au client."));
    EXPECT_EQ(row(blurred.value("id")).value("prepayment_rejection_note"), "Illisible");
    EXPECT_EQ(notices("prepayment_rejected").size(), 1);

    // A validated deposit of a cancelled appointment is owed back; once paid back, the client
    // is told and the section says so (read again from the row).
    const QVariantMap owed = withClient({{"prepayment_required", true},
                                         {"prepayment_status", "confirmed"},
                                         {"prepayment_amount", 3000},
                                         {"status", "cancelled"},
                                         {"refund_status", "pending"}});
    card = shown(owed, *owner);
    section = qobject_cast<DepositSection *>(card->section(CardSection::Deposit));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->state(), DepositState::RefundOwed);
    // Without sinpe_phone on the row there is no refund-via label, yet the done button still marks
    // the refund and notifies the client.
    EXPECT_EQ(section->findChild<QLabel *>("depositRefundVia"), nullptr); // no phone
    button(section, "depositRefundDone")->click();
    ASSERT_TRUE(closes(card));
    EXPECT_TRUE(snackSays("Remboursement confirmé"));
    EXPECT_EQ(row(owed.value("id")).value("refund_status"), "done");
    EXPECT_EQ(notices("prepayment_refunded").size(), 1);

    // A staff member reading a colleague's card sees where the deposit stands, and no button.
    Viewer &employee = signedInStaff("employee");
    // The employee views a colleague's appointment: the deposit state reads the same, yet no
    // validate button is built.
    const QVariantMap colleagues = withClient({{"employee_id", addStaff()},
                                               {"prepayment_required", true},
                                               {"prepayment_status", "submitted"}});
    card = shown(colleagues, employee);
    section = qobject_cast<DepositSection *>(card->section(CardSection::Deposit));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->state(), DepositState::Submitted);
    EXPECT_EQ(button(section, "depositValidate"), nullptr);
}

TEST_F(CardActionsTest, ADiscountIsAppliedChangedOnTheUndiscountedPriceAndRemoved)
{
    // Apply, change and remove all run on one card. 20 % of 10,000 previews 8000 before anything
    // is saved.
    const QVariantMap priced = withClient({{"price", 10000}});
    QPointer<AppointmentCard> card = shown(priced, *owner);
    auto *section = qobject_cast<DiscountSection *>(card->section(CardSection::Discount));
    ASSERT_NE(section, nullptr);
    button(section, "discountApply")->click();
    auto *sheet = waitFor<DiscountSheet>();
    ASSERT_NE(sheet, nullptr);
    type(sheet->valueField(), "20");
    EXPECT_EQ(sheet->preview()->text(), AppLocalizationsX::formatAmount(8000));
    QPointer<DiscountSheet> first(sheet);
    sheet->saveButton()->click();
    // The save is checked against the table, polling until price reads 8000.
    ASSERT_TRUE(waitUntil([&] { return row(priced.value("id")).value("price").toDouble() == 8000; },
                          10000));
    EXPECT_TRUE(snackSays("Remise appliquée"));
    // The section follows the row: the box with "change" and "remove", enabled once the action
    // has ended.
    const auto ready = [&](const char *name) {
        return waitUntil(
            [&] {
                DuruvavButton *found = button(section, name);
                return found && found->isEnabled();
            },
            10000);
    };
    // The first sheet must be gone and the change button enabled before the next click, so that
    // click reaches the section as updated from the row.
    ASSERT_TRUE(waitUntil([&] { return !first; }, 10000));
    ASSERT_TRUE(ready("discountChange"));

    button(section, "discountChange")->click();
    auto *change = waitFor<DiscountSheet>();
    ASSERT_NE(change, nullptr);
    // The change sheet opens holding the saved 20. Ctrl+A selects it, so the typed 30 replaces it
    // instead of being appended.
    EXPECT_EQ(change->valueField()->text(), "20");
    change->valueField()->editor()->setFocus();
    QTest::keyClick(change->valueField()->editor(), Qt::Key_A, Qt::ControlModifier);
    type(change->valueField(), "30");
    // 30 % of the undiscounted 10,000, as the booking service will compute it.
    EXPECT_EQ(change->preview()->text(), AppLocalizationsX::formatAmount(7000));
    change->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return row(priced.value("id")).value("price").toDouble() == 7000; },
                          10000));
    // original_price keeps 10,000 after the change. The apply and the change each wrote one
    // discount_applied notice.
    EXPECT_DOUBLE_EQ(row(priced.value("id")).value("original_price").toDouble(), 10000);
    ASSERT_TRUE(ready("discountRemove"));
    EXPECT_EQ(notices("discount_applied").size(), 2);
    // Removing asks for confirmation, answered yes here. The price returns to 10,000 and the
    // applied time is cleared.
    ui::DialogTestHooks::answerNextConfirm(true);
    button(section, "discountRemove")->click();
    ASSERT_TRUE(waitUntil(
        [&] { return row(priced.value("id")).value("price").toDouble() == 10000; }, 10000));
    EXPECT_TRUE(row(priced.value("id")).value("manual_discount_applied_at").isNull());
    EXPECT_TRUE(snackSays("Remise retirée"));
}

TEST_F(CardActionsTest, APendingPriceIsCheckedConfirmedThenSet)
{
    // A price still pending on a service priced 5000 to 8000. The checks run before any
    // confirmation is asked.
    const QVariantMap pending = withClient({{"price", 0},
                                            {"price_pending", true},
                                            {"service_price_min", 5000},
                                            {"service_price_max", 8000}});
    QPointer<AppointmentCard> card = shown(pending, *owner);
    auto *section = qobject_cast<PriceSection *>(card->section(CardSection::Price));
    ASSERT_NE(section, nullptr);
    // The comma decimal is refused outright. Later entries use setText to replace the field's
    // content rather than type after it.
    type(section->priceField(), "6000,5");
    section->saveButton()->click();
    ASSERT_TRUE(snackSays("Entrez un prix valide"));
    section->priceField()->setText("4999");
    section->saveButton()->click();
    ASSERT_TRUE(snackSays("Le prix ne peut pas être inférieur au minimum"));

    section->priceField()->setText("6000");
    // Declining the confirmation leaves the row pending and keeps the typed 6000 in the field for
    // another try.
    ui::DialogTestHooks::answerNextConfirm(false);
    section->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return ui::DialogTestHooks::askedConfirms().size() == 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(row(pending.value("id")).value("price_pending").toBool()); // declined: nothing
    EXPECT_EQ(section->priceField()->text(), "6000");

    ui::DialogTestHooks::answerNextConfirm(true);
    section->saveButton()->click();
    // Once confirmed, price_pending clears and price becomes 6000.
    ASSERT_TRUE(waitUntil([&] { return !row(pending.value("id")).value("price_pending").toBool(); },
                          10000));
    EXPECT_DOUBLE_EQ(row(pending.value("id")).value("price").toDouble(), 6000);
    // The notice is written after the row.
    EXPECT_TRUE(waitUntil([&] { return notices("price_set").size() == 1; }, 10000));
    EXPECT_EQ(notices("price_set").size(), 1);
}

TEST_F(CardActionsTest, TheClientIsInvitedToTheNextSessionOnlyOnceTheNoticeIsWritten)
{
    // Session 2 of 5, held 26 hours ago, so once the list has loaded it offers to invite the
    // client to session 3.
    const QString course = newId();
    const QVariantMap second = withClient({{"series_id", course},
                                           {"is_multi_session", true},
                                           {"session_number", 2},
                                           {"total_sessions", 5},
                                           {"salon_name", "Salon Ana"},
                                           {"appointment_date", inHours(-26)}});
    QPointer<AppointmentCard> card = shown(second, *owner);
    auto *list = qobject_cast<SessionList *>(card->section(CardSection::Sessions));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return button(list, "sessionListInvite") != nullptr; }, 10000));

    // The notice cannot be written: the invitation is not reported sent, the row not marked.
    // Only the notice fails: the card's live rows keep their connection.
    transport->refuse = [](const backend::HttpRequest &request) {
        return request.method == "POST" && request.url.path().endsWith("/client_notifications");
    };
    InviteChoice choice;
    choice.price = 25.5;
    choice.durationMinutes = 50;
    await(list->sendInvite(choice));
    EXPECT_FALSE(snacks.join('|').contains("Invitation envoyée"));
    EXPECT_TRUE(snackSays("Erreur"));
    // With the notice refused, next_session_invite_sent is never written. The refusal is then
    // cleared for the real attempt.
    EXPECT_TRUE(row(second.value("id")).value("next_session_invite_sent").isNull());
    transport->refuse = {};

    button(list, "sessionListInvite")->click();
    auto *sheet = waitFor<NextSessionInviteSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Inviter pour la séance 3/5");
    // The sheet's title counts the next session against the total, and its price field accepts the
    // comma decimal.
    type(sheet->priceField(), "25,5");
    sheet->sendButton()->click();
    ASSERT_TRUE(snackSays("Invitation envoyée pour la séance 3"));
    const QVariantList invites = notices("next_session_invite");
    // ASSERT_GE allows more than one invite notice. The last one carries the price, session number
    // 3 and the previous appointment's id.
    ASSERT_GE(invites.size(), 1);
    const QVariantMap data = invites.last().toMap().value("data").toMap();
    EXPECT_DOUBLE_EQ(data.value("nextSessionPrice").toDouble(), 25.5);
    EXPECT_EQ(data.value("nextSessionNumber").toInt(), 3);
    EXPECT_EQ(data.value("previousAppointmentId"), second.value("id"));
    const QVariantMap marked = row(second.value("id"));
    EXPECT_TRUE(marked.value("next_session_invite_sent").toBool());
    EXPECT_DOUBLE_EQ(marked.value("next_session_price").toDouble(), 25.5);
    // The list follows the row: the button gives way to the waiting box.
    ASSERT_TRUE(waitUntil([&] { return list->findChild<QWidget *>("sessionListWaiting"); }, 10000));
}

TEST_F(CardActionsTest, AFreedSlotIsOfferedOnceThenRefused)
{
    const QString fan = newId();
    // One client has the owner among their favourites, so offering the freed slot reaches exactly
    // one person.
    insert("clients", QVariantMap{{"id", fan}, {"full_name", "Fan"}});
    insert("client_favorites", QVariantMap{{"client_id", fan}, {"pro_id", ownerId}});
    QPointer<AppointmentCard> card = shown(withClient({{"status", "cancelled"}}), *owner);
    ASSERT_NE(button(card, "appointmentCardOfferSlot"), nullptr);
    button(card, "appointmentCardOfferSlot")->click();
    ASSERT_TRUE(snackSays("1 personne prévenue."));
    // The second click waits until the first offer has finished, and is then refused as already
    // offered.
    ASSERT_TRUE(waitUntil([&] { return card && !card->offeringSlot(); }, 5000));
    button(card, "appointmentCardOfferSlot")->click();
    ASSERT_TRUE(snackSays("Ce créneau a déjà été proposé."));
}

// The salon's quota of sends used up: the card says so, not the generic failure.
TEST_F(CardActionsTest, AFreedSlotPastTheQuotaIsRefusedInItsOwnWords)
{
    const QString fan = newId();
    insert("clients", QVariantMap{{"id", fan}, {"full_name", "Fan"}});
    insert("client_favorites", QVariantMap{{"client_id", fan}, {"pro_id", ownerId}});
    // Four earlier campaign rows for the owner bring the count to the limit the message names.
    for (int sent = 0; sent < 4; ++sent)
        insert("pro_campaigns", QVariantMap{{"pro_id", ownerId}});
    QPointer<AppointmentCard> card = shown(withClient({{"status", "cancelled"}}), *owner);
    ASSERT_NE(button(card, "appointmentCardOfferSlot"), nullptr);
    button(card, "appointmentCardOfferSlot")->click();
    ASSERT_TRUE(snackSays("Plafond atteint : 4 envois sur 30 jours."));
}

TEST_F(CardActionsTest, TheClientWriteSwitchFollowsTheRowAndAFullScreenChatOpens)
{
    const QVariantMap chatting =
        withClient({{"chat_expires_at", inHours(48)}, {"chat_client_write_enabled", true}});
    QPointer<AppointmentCard> card = shown(chatting, *owner);
    // The switch appears only once the chat is loaded, and it starts on because the row allows
    // client writes.
    ASSERT_TRUE(waitUntil([&] { return card->clientWriteSwitch() != nullptr; }, 10000));
    DuruvavSwitchRow *allowed = card->clientWriteSwitch();
    EXPECT_TRUE(allowed->value());
    allowed->click();
    // A tap does not flip the switch itself: it writes the row, and the switch turns off only when
    // the row's new value comes back.
    EXPECT_TRUE(allowed->value()); // not on its own tap
    ASSERT_TRUE(waitUntil(
        [&] { return card->clientWriteSwitch() && !card->clientWriteSwitch()->value(); }, 10000));
    EXPECT_EQ(row(chatting.value("id")).value("chat_client_write_enabled"), false);

    button(card, "appointmentCardChatFullScreen")->click();
    AppointmentChatScreen *page = shownChat();
    ASSERT_NE(page, nullptr);
    // The full-screen page's subtitle shows the client's name, and its thread offers the switch
    // once the viewer is known.
    EXPECT_EQ(page->subtitle(), "Eva");
    ASSERT_TRUE(waitUntil([&] { return page->thread()->viewer().has_value(); }, 10000));
    EXPECT_FALSE(page->thread()->clientWriteSwitch()->isHidden());
    // Finishing both layers closes the page and the card before the staff cases run.
    ui::Layer::of(page)->finish();
    ui::Layer::of(card)->finish();

    // A member turns the switch of their own appointments only: on a colleague's, the card and
    // its full-screen page offer no turn the backend would refuse.
    Viewer &member = signedInStaff("employee");
    const QString colleague = addStaff();
    struct Case {
        const char *name;
        const char *role;
        bool own;
    };
    for (const Case &c : {Case{"EmployeeOwn", "employee", true},
                          Case{"EmployeeColleagues", "employee", false},
                          Case{"CollaboratorOwn", "collaborator", true},
                          Case{"CollaboratorColleagues", "collaborator", false}}) {
        SCOPED_TRACE(c.name);
        // The same staff member is switched between the employee and collaborator roles. Each case
        // makes a fresh appointment either for them or for the colleague.
        update("professionals", staffId, {{"role", c.role}});
        const QVariantMap chat = withClient({{"employee_id", c.own ? staffId : colleague},
                                             {"chat_expires_at", inHours(48)},
                                             {"chat_client_write_enabled", true}});
        QPointer<AppointmentCard> seen = shown(chat, member);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(waitUntil([&] { return seen->clientWriteSwitch() != nullptr; }, 10000));
        // The switch is visible, on the card and on the full-screen thread alike, only for the
        // member's own appointment.
        EXPECT_EQ(!seen->clientWriteSwitch()->isHidden(), c.own);
        button(seen, "appointmentCardChatFullScreen")->click();
        AppointmentChatScreen *full = shownChat();
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(waitUntil([&] { return full->thread()->viewer().has_value(); }, 10000));
        ASSERT_NE(full->thread()->clientWriteSwitch(), nullptr);
        EXPECT_EQ(!full->thread()->clientWriteSwitch()->isHidden(), c.own);
        ui::Layer::of(full)->finish();
        // The member taps the switch only on their own appointment, and the row then reads false.
        if (c.own) {
            seen->clientWriteSwitch()->click();
            EXPECT_TRUE(waitUntil([&] {
                return row(chat.value("id")).value("chat_client_write_enabled") == false;
            }, 10000));
        }
        ui::Layer::of(seen)->finish();
    }
    // None of the four cases produced an error snack, so nothing the card offered was refused by
    // the backend.
    EXPECT_FALSE(snacks.join('|').contains(QStringLiteral("Erreur")));
}

TEST_F(CardActionsTest, AFullScreenChatWithoutANameSaysSo)
{
    AppointmentCard::Services services = owner->services();
    services.followLive = false;
    // A page built directly from a map with no client name, with followLive off, falls back to the
    // unknown-client subtitle.
    AppointmentChatScreen page(QVariantMap{{"id", newId()}, {"status", "confirmed"}}, services);
    EXPECT_EQ(page.subtitle(), "Client inconnu");
}

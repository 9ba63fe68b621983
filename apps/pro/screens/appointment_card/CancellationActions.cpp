/*
 * Runs the card's cancellation and no-show flows as coroutines, started from two entry points that
 * drop the returned task. Each flow holds the card through a QPointer and checks it after every
 * await before touching it. Confirming a cancellation leads either to cancelOne, which also
 * notifies the client, or to cancelFollowing, which cancels the series' confirmed appointments
 * from the card's start and notifies only the first one's client. Success closes the card and
 * shows a snack bar through a Presenter taken before the close; failures leave the card open with
 * a danger snack bar.
 */
#include "apps/pro/screens/appointment_card/CancellationActions.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/CancelDialog.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentService.h"
#include "shared_lib/services/BookingService.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/utils/Clock.h"

namespace brisq::app {

namespace {
namespace appt = shared::tables::appointments;
using CardRef = QPointer<AppointmentCard>;

// The client hears of the cancellation: of the refund owed when the deposit was validated,
// else of the cancellation itself.
QCoro::Task<void> tellClientOfCancellation(shared::ClientNotificationService *notices,
                                           shared::AppointmentDetails d, QString note)
{
    // Without a client id there is nobody to notify, so nothing is sent.
    if (d.clientId.isEmpty())
        co_return;
    // A validated deposit turns the message into a refund notice, which carries the amount and
    // phone but not the pro's note; otherwise the client gets the cancellation with the note.
    if (d.prepaymentStatus == appt::prepayment_status::confirmed) {
        co_await notices->prepaymentRefundDue(d.clientId, d.id, d.salonName, d.serviceName, d.start,
                                              d.prepaymentAmount, d.sinpePhone);
        co_return;
    }
    co_await notices->appointmentCancelledByPro(d.clientId, d.id, d.salonName, d.serviceName,
                                                d.start, note);
}

QCoro::Task<void> cancelOne(CardRef card, QString note)
{
    // The card was checked alive just before this call, so its details and services are copied
    // before the first await.
    const shared::AppointmentDetails d = card->details();
    if (d.id.isEmpty())
        co_return;
    const AppointmentCard::Services services = card->services();
    const backend::Outcome<void> cancelled = co_await backend::outcomeOf(
        services.booking->cancelAppointment(d.id, QString(appt::cancel_reason::pro), note));
    if (!cancelled.ok()) {
        // If the card closed during the request, the failure is dropped. No log label is passed,
        // so it is not logged here.
        if (card)
            showCardFailure(card, cancelled.error());
        co_return;
    }
    // The client is notified even if the card has closed meanwhile, since d and services are local
    // copies.
    co_await tellClientOfCancellation(services.notices, d, note);
    if (!card)
        co_return;
    // The Presenter is taken from the card before closeCard, and the snack bar is shown through it
    // afterwards.
    const ui::Presenter messenger(card);
    card->closeCard();
    messenger.showSnackBar(cardtext::cancelledText());
}

// The confirmed appointments of the series from `from` on, in chunks; the client of the first
// one hears of it once, when that one was cancelled. What was cancelled before a failure is
// said together with the failure.
QCoro::Task<void> cancelFollowing(CardRef card, QString groupId, QDateTime from, QString note)
{
    const AppointmentCard::Services services = card->services();
    const backend::Outcome<QVariantList> found = co_await backend::outcomeOf(
        services.appointments->confirmedOfRecurringGroup(groupId, from.toUTC()));
    if (!card)
        co_return;
    if (!found.ok()) {
        showCardFailure(card, found.error(), QStringLiteral("AppointmentCard.cancelRecurring"));
        co_return;
    }
    // Nothing to cancel: the card closes with no message.
    if (found.value().isEmpty()) {
        card->closeCard();
        co_return;
    }
    const QDateTime now = nowUtc();
    QStringList ids;
    // All rows are read against the same now, so each id is derived at one instant.
    for (const QVariant &row : found.value())
        ids.append(shared::appointmentDetailsOf(row.toMap(), now).id);
    // The run reports the ids it cancelled and a failure, if any, so a partial run can still be
    // reported.
    const shared::CancellationRun run =
        co_await services.booking->cancelAppointments(ids, QString(appt::cancel_reason::pro), note);

    // Only the first row's client is told, once, and only if that row is among those actually
    // cancelled.
    const shared::AppointmentDetails first =
        shared::appointmentDetailsOf(found.value().first().toMap(), now);
    if (!first.clientId.isEmpty() && run.cancelled.contains(first.id))
        co_await services.notices->appointmentCancelledByPro(
            first.clientId, first.id, first.salonName, first.serviceName, first.start, note);
    if (!card)
        co_return;
    const AppLocalizations &l10n = AppLocalizationsX::l10n();
    // A failure after some cancellations prefixes their count; for example, 3 cancelled and then a
    // failure shows the count text for 3, an em dash, then the failure text, and the card stays
    // open.
    if (run.failure) {
        const QString done =
            run.cancelled.isEmpty()
                ? QString()
                : l10n.appointmentsCancelled(int(run.cancelled.size())) + QStringLiteral(" — ");
        showCardSnack(card, done + cardFailureText(run.failure), ui::SnackTone::Danger);
        co_return;
    }
    // Full success closes the card and reports how many were cancelled.
    const ui::Presenter messenger(card);
    card->closeCard();
    messenger.showSnackBar(l10n.appointmentsCancelled(int(run.cancelled.size())),
                           ui::SnackTone::Success);
}

QCoro::Task<void> confirmCancellation(CardRef card)
{
    const shared::AppointmentDetails d = card->details();
    std::optional<QString> warning;
    // The warning is built only for a validated deposit, with the amount formatted by the
    // localization layer.
    if (d.prepaymentStatus == appt::prepayment_status::confirmed)
        warning =
            refundWarningText(AppLocalizationsX::formatAmount(d.prepaymentAmount), d.sinpePhone);
    // A non-empty recurring group id adds the "this and following" choice to the dialog.
    const bool recurring = !d.recurringGroupId.isEmpty();
    auto *dialog = new CancelDialog(recurring, warning);
    const ui::DialogOptions options;
    const QVariant answer = co_await ui::Presenter(card).showDialog(dialog, options);
    // Anything but a CancelChoice, including the empty value the keep button finishes with, ends
    // the flow without any write.
    if (!card || answer.metaType() != QMetaType::fromType<CancelChoice>())
        co_return;
    const CancelChoice choice = answer.value<CancelChoice>();
    if (choice.withFollowing)
        co_await cancelFollowing(card, d.recurringGroupId, d.start, choice.reason);
    else
        co_await cancelOne(card, choice.reason);
}

QCoro::Task<void> markNoShow(CardRef card)
{
    // Without an id there is nothing to mark.
    const QString id = card->details().id;
    if (id.isEmpty())
        co_return;
    const backend::Outcome<void> marked =
        co_await backend::outcomeOf(card->services().appointments->markNoShow(id));
    if (!card)
        co_return;
    if (!marked.ok()) {
        showCardFailure(card, marked.error(), QStringLiteral("AppointmentCard.markNoShow"));
        co_return;
    }
    const ui::Presenter messenger(card);
    card->closeCard();
    // Shown with the warning tone; no client notification is sent for a no-show.
    messenger.showSnackBar(cardtext::markedNoShowText(), ui::SnackTone::Warning);
}

QCoro::Task<void> confirmNoShow(CardRef card)
{
    ui::ConfirmRequest request;
    request.title = cardtext::noShowQuestion();
    request.message = cardtext::noShowConfirmText();
    request.confirmLabel = cardtext::clientNoShowLabel();
    request.cancelLabel = common::cancelLabel();
    const bool sure = co_await ui::Presenter(card).confirm(request);
    // The card may have closed while the question was open.
    if (sure && card)
        co_await markNoShow(card);
}

} // namespace

void showCancelConfirmation(AppointmentCard *card)
{
    // The task is dropped at once; the coroutine goes on by itself, and the card it holds turns
    // null if the card is destroyed.
    [[maybe_unused]] QCoro::Task<void> asking = confirmCancellation(CardRef(card));
}

void showNoShowConfirmation(AppointmentCard *card)
{
    [[maybe_unused]] QCoro::Task<void> asking = confirmNoShow(CardRef(card));
}

} // namespace brisq::app

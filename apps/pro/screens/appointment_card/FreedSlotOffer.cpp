/*
 * offerFreedSlot is the synchronous entry point. It ignores the call while the card already has an
 * offer in progress, and otherwise starts the offer coroutine. The coroutine sets the card's
 * offering flag and awaits the relation service. It then clears the flag and reports in a snack:
 * on success, how many people were told; on failure, a message for the specific refusal. The card
 * is held through a QPointer, so the coroutine stops without touching it if the card is destroyed
 * while the request is pending.
 */
#include "apps/pro/screens/appointment_card/FreedSlotOffer.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/appointment_card/AppointmentCardTexts.h"
#include "apps/pro/l10n/relation/RelationTexts.h"
#include "apps/pro/screens/appointment_card/AppointmentCard.h"
#include "apps/pro/screens/appointment_card/CardActionSupport.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/services/RelationService.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::app {

namespace {

// Each refusal its own words; anything else the generic failure.
QString freedSlotFailureText(std::optional<shared::RelationRefusal> refusal)
{
    if (refusal == shared::RelationRefusal::AlreadyOffered)
        return cardtext::slotAlreadyOfferedText();
    if (refusal == shared::RelationRefusal::QuotaReached)
        return relation::quotaReachedText();
    return cardtext::offerNotSentText();
}

QCoro::Task<void> offer(QPointer<AppointmentCard> card)
{
    const QString id = card->details().id;
    // Without an id nothing is sent and the offering flag is never set.
    if (id.isEmpty())
        co_return;
    shared::RelationService *relations = card->services().relations;
    card->setOfferingSlot(true);
    const backend::Outcome<int> told = co_await backend::outcomeOf(relations->offerFreedSlot(id));
    // The card may have been destroyed during the request. The QPointer is then null, and nothing
    // else runs.
    if (!card)
        co_return;
    card->setOfferingSlot(false);
    if (told.ok()) {
        showCardSnack(card, AppLocalizationsX::l10n().freedSlotPeopleTold(told.value()) +
                                QLatin1Char('.'));
        co_return;
    }
    const auto *refusal = told.errorAs<shared::RelationRefusalError>();
    // Refusals are not logged, only shown to the user; any other error is logged under this tag
    // before the generic message appears.
    if (!refusal)
        logError(QStringLiteral("AppointmentCard.offerFreedSlot"), told.error());
    showCardSnack(card, freedSlotFailureText(refusal ? std::optional(refusal->refusal())
                                                     : std::nullopt),
                  ui::SnackTone::Danger);
}

} // namespace

void offerFreedSlot(AppointmentCard *card)
{
    if (card->offeringSlot())
        return;
    // The task is not awaited. The card's offeringSlot flag is what stops a second tap from
    // starting another offer while one is running.
    [[maybe_unused]] QCoro::Task<void> offering = offer(QPointer<AppointmentCard>(card));
}

} // namespace brisq::app

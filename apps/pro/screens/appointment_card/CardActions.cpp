/*
 * Wires the appointment card's hooks to the cancellation, no-show and freed-slot functions, and to
 * factories for the price, discount, session-list and deposit sections. Each assignment overwrites
 * its hook, so running this again leaves the same values.
 */
#include "apps/pro/screens/appointment_card/CardActions.h"

#include "apps/pro/screens/appointment_card/AppointmentCardHooks.h"
#include "apps/pro/screens/appointment_card/CancellationActions.h"
#include "apps/pro/screens/appointment_card/DepositSection.h"
#include "apps/pro/screens/appointment_card/DiscountSection.h"
#include "apps/pro/screens/appointment_card/FreedSlotOffer.h"
#include "apps/pro/screens/appointment_card/PriceSection.h"
#include "apps/pro/screens/appointment_card/SessionList.h"

namespace brisq::app {

void installAppointmentCardActions()
{
    AppointmentCardHooks &hooks = appointmentCardHooks();
    hooks.cancel = &showCancelConfirmation;
    hooks.noShow = &showNoShowConfirmation;
    hooks.offerFreedSlot = &offerFreedSlot;
    // Each factory makes a new section for the card it is given; placing the section is left to
    // whoever calls the hook.
    hooks.priceSection = [](AppointmentCard *card) -> QWidget * { return new PriceSection(card); };
    hooks.discountSection = [](AppointmentCard *card) -> QWidget * {
        return new DiscountSection(card);
    };
    hooks.sessionList = [](AppointmentCard *card) -> QWidget * { return new SessionList(card); };
    hooks.depositSection = [](AppointmentCard *card) -> QWidget * {
        return new DepositSection(card);
    };
}

} // namespace brisq::app

#pragma once

// Where the appointment card's actions and its money, course and deposit sections plug in.
// The card decides who sees which entry and when a section shows; what an entry does, and
// what a section holds, is given here by the feature that owns it, once at start-up:
//
//   appointmentCardHooks().cancel = [](AppointmentCard *card) { showCancelConfirmation(card); };
//   appointmentCardHooks().depositSection = [](AppointmentCard *card) {
//       return new DepositSection(card); // follows card->appointmentChanged() itself
//   };
//
// An action left unset shows disabled; a section left unset is absent. A section is made when
// it becomes visible and deleted when it stops being so.
#include <QWidget>

#include <functional>

namespace brisq::app {

class AppointmentCard;

struct AppointmentCardHooks {
    using Action = std::function<void(AppointmentCard *card)>;
    using Section = std::function<QWidget *(AppointmentCard *card)>;

    Action cancel;         // "Annuler": the cancellation confirmation
    Action noShow;         // "Client non présenté": the no-show confirmation
    Action offerFreedSlot; // "Proposer ce créneau"

    Section priceSection;    // a pending price on a confirmed appointment
    Section discountSection; // a confirmed appointment
    Section sessionList;     // a multi-session course (card->seriesRows())
    Section depositSection;  // a required deposit
};

// The process's hooks, empty until the features that fill them are linked in.
AppointmentCardHooks &appointmentCardHooks();

} // namespace brisq::app

#pragma once

// The card's actions that end an appointment: cancel it (alone, or with the following
// appointments of its repeated series) and mark the client as not present. Each asks first,
// writes, tells the client where the client must hear of it, closes the card and says what
// happened; a failure leaves the card open with its message.
namespace brisq::app {

class AppointmentCard;

// "Annuler": the confirmation with its reason, then the cancellation chosen.
void showCancelConfirmation(AppointmentCard *card);
// "Client non présenté": the confirmation, then the mark (the client is not told).
void showNoShowConfirmation(AppointmentCard *card);

} // namespace brisq::app

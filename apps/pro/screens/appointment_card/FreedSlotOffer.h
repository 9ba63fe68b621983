#pragma once

// "Proposer ce créneau": the time of a cancelled, upcoming appointment is offered to the
// salon's favourite and loyal clients (the backend chooses and tells them), once per slot.
namespace brisq::app {

class AppointmentCard;

void offerFreedSlot(AppointmentCard *card);

} // namespace brisq::app

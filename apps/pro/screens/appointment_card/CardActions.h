#pragma once

// Fills the appointment card's hooks with its actions and sections: cancellation, no-show,
// freed-slot offer, the price, discount, session-list and deposit sections. The edit sheet and
// the client record plug in on their own. Called once at start-up (and by tests); calling it
// again changes nothing.
namespace brisq::app {

void installAppointmentCardActions();

} // namespace brisq::app

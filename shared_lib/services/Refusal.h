#pragma once

// What a screen needs to know of a failed call: which refusal it was, as one value. The
// services raise their refusals as exceptions of their own kinds (BookingErrors.h, the
// catalogue's, the profile's...); refusalOf groups them, and the backend's markers the client
// sees as plain REST errors, so that a screen branches on a value and never on a text.
//
//   const backend::Outcome<void> saved = co_await backend::outcomeOf(write());
//   if (refusalOf(saved.error()) == Refusal::SlotTaken) ...
#include <exception>
#include <optional>

namespace brisq::shared {

enum class Refusal {
    SlotTaken,              // the person already holds part of that time
    GroupSlotFull,          // every place of the group slot is taken
    GroupAlreadyBooked,     // the client already holds a place in the group slot
    AppointmentNotChanged,  // no row changed: gone, or not the user's to change
    AppointmentGone,        // the appointment could not be read
    PriceNotSet,            // a discount on an appointment without a price
    DiscountOnReward,       // a discount on a loyalty reward
    DepositAlreadyDecided,  // someone validated or refused the proof first
    RefundAlreadyRecorded,  // someone recorded the refund first
    ClientNotLinked,        // the salon does not know that client
    NotSalonOwner,          // only the salon's owner may make that change
    ServiceNotWritable,     // the service is another member's, or gone
    StaffNotWritable,       // the member is not of the user's salon, or gone
    ProfileNotWritable,     // the own row could not be written
    ClientNoteNotChanged,   // the note is another's, or gone
    NotWritable,            // the backend's access rules refused the write
};

// Every kind, for tables and tests.
inline constexpr Refusal allRefusals[] = {
    Refusal::SlotTaken,          Refusal::GroupSlotFull,       Refusal::GroupAlreadyBooked,
    Refusal::AppointmentNotChanged, Refusal::AppointmentGone,  Refusal::PriceNotSet,
    Refusal::DiscountOnReward,   Refusal::DepositAlreadyDecided,
    Refusal::RefundAlreadyRecorded, Refusal::ClientNotLinked,  Refusal::NotSalonOwner,
    Refusal::ServiceNotWritable, Refusal::StaffNotWritable,    Refusal::ProfileNotWritable,
    Refusal::ClientNoteNotChanged, Refusal::NotWritable,
};

// The refusal the failure stands for; nothing for a failure that is not one (no reply, a
// fault, an argument no form should have let through) or for no failure at all.
std::optional<Refusal> refusalOf(const std::exception_ptr &failure);

} // namespace brisq::shared

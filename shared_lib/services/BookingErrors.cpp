#include "shared_lib/services/BookingErrors.h"

#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/constants/TableConventions.h"

namespace brisq::shared {

void throwBookingRefusal(const backend::RestError &error)
{
    const QString &message = error.message();
    if (message.contains(tables::booking_refusal::group_slot_full))
        throw GroupSlotFullException();
    if (message.contains(tables::booking_refusal::group_already_booked))
        throw GroupAlreadyBookedException();
    if (message.contains(tables::booking_refusal::slot_taken))
        throw SlotTakenException();
}

} // namespace brisq::shared

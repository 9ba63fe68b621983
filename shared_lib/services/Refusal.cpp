/*
 * Turns a failure held in an exception_ptr into one Refusal value by rethrowing it and catching
 * each service's refusal kind in turn. REST errors that arrive unwrapped go to accessRefusalOf,
 * which reads the message for the client-not-linked marker and then the error code. No failure, or
 * any other exception, reads as none.
 */
#include "shared_lib/services/Refusal.h"

#include "platform/backend_client/common/BackendError.h"
#include "shared_lib/availability/AvailabilityErrors.h"
#include "shared_lib/catalogue/CatalogueErrors.h"
#include "shared_lib/clients/ClientNotesService.h"
#include "shared_lib/clients/ReactivationService.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/loyalty/LoyaltySettingsService.h"
#include "shared_lib/profile/ProfileErrors.h"
#include "shared_lib/services/BookingErrors.h"
#include "shared_lib/services/StaffService.h"

namespace brisq::shared {

namespace {

// A write the backend refused by its access rules: a client the salon does not know, or any
// other row the user may not write.
std::optional<Refusal> accessRefusalOf(const backend::RestError &error)
{
    // The message marker is tried before the code, so a refusal that names an unlinked client
    // reads as ClientNotLinked even when it also carries the write-refusal code.
    if (error.message().contains(tables::client_not_linked))
        return Refusal::ClientNotLinked;
    if (error.code() == tables::writeRefusalCode)
        return Refusal::NotWritable;
    return std::nullopt;
}

} // namespace

std::optional<Refusal> refusalOf(const std::exception_ptr &failure)
{
    // std::rethrow_exception requires a non-null pointer, so having no failure at all must return
    // before the rethrow.
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const SlotTakenException &) {
        return Refusal::SlotTaken;
    } catch (const GroupSlotFullException &) {
        return Refusal::GroupSlotFull;
    } catch (const GroupAlreadyBookedException &) {
        return Refusal::GroupAlreadyBooked;
    } catch (const AppointmentNotChangedError &) {
        return Refusal::AppointmentNotChanged;
    } catch (const AppointmentGoneError &) {
        return Refusal::AppointmentGone;
    } catch (const BookingStateError &state) {
        // BookingStateError carries two kinds: PriceNotSet maps to itself, and every other kind
        // reads as DiscountOnReward.
        return state.kind() == BookingStateError::Kind::PriceNotSet ? Refusal::PriceNotSet
                                                                    : Refusal::DiscountOnReward;
    } catch (const DepositAlreadySettledError &settled) {
        // The Refund kind reads as RefundAlreadyRecorded, and every other kind as
        // DepositAlreadyDecided.
        return settled.kind() == DepositAlreadySettledError::Kind::Refund
                   ? Refusal::RefundAlreadyRecorded
                   : Refusal::DepositAlreadyDecided;
    } catch (const NotSalonOwnerError &) {
        return Refusal::NotSalonOwner;
    } catch (const LoyaltySettingsRefusedError &) {
        // NotSalonOwnerError, the loyalty settings refusal and the reactivation settings refusal
        // all read as the same NotSalonOwner value.
        return Refusal::NotSalonOwner;
    } catch (const ReactivationSettingsRefusedError &) {
        return Refusal::NotSalonOwner;
    } catch (const ServiceNotWritableError &) {
        return Refusal::ServiceNotWritable;
    } catch (const StaffNotWritableError &) {
        return Refusal::StaffNotWritable;
    } catch (const ProfileNotWritableError &) {
        return Refusal::ProfileNotWritable;
    } catch (const ClientNoteNotChangedError &) {
        return Refusal::ClientNoteNotChanged;
    } catch (const backend::RestError &error) {
        // Catch clauses are tried in order, so a REST error reaches this one only when none of the
        // kinds above matched it.
        return accessRefusalOf(error);
    } catch (...) {
        // Any other exception, a plain std::runtime_error among them, counts as no refusal.
        return std::nullopt;
    }
}

} // namespace brisq::shared

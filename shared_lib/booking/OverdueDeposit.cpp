/*
 * Decides from one appointment row whether its required deposit is overdue. It checks the
 * requirement, the status, the deadline and the deposit status in that order, and returns the
 * cancellation reason text.
 */
#include "shared_lib/booking/OverdueDeposit.h"

#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"

namespace brisq::shared {

namespace appt = tables::appointments;

std::optional<QString> overdueDepositReason(const QVariantMap &row, const QDateTime &now)
{
    if (!detail::storedTrue(row.value(appt::col::prepayment_required)))
        return std::nullopt;
    if (row.value(appt::col::status).toString() == appt::status::cancelled)
        return std::nullopt;
    const QDateTime deadline = parseStoredInstant(row.value(appt::col::prepayment_deadline));
    // A missing or unreadable deadline never triggers, and a deadline equal to now is not yet
    // overdue.
    if (!deadline.isValid() || !(deadline < now))
        return std::nullopt;
    const std::optional<QString> deposit =
        detail::storedText(row.value(appt::col::prepayment_status));
    if (deposit == appt::prepayment_status::pending)
        return QString(appt::cancel_reason::prepayment_not_submitted);
    if (deposit == appt::prepayment_status::rejected)
        return QString(appt::cancel_reason::prepayment_rejected);
    return std::nullopt;
}

} // namespace brisq::shared

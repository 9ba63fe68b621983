#pragma once

// Which of the salon's appointments the deposit screens list, and in what order. The rows are
// legacy appointment maps (rowToLegacy with the appointment renames); a value is read from the
// column first, then from its legacy key (appointmentValue).
#include "shared_lib/services/RoleInfo.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

namespace brisq::shared {

// The deposits still open: proofs to check and deposits the client has not paid yet.
struct PendingDeposits {
    QVariantList toReview;       // a proof was sent ("submitted")
    QVariantList awaitingClient; // not paid yet ("pending", or no status)

    bool isEmpty() const { return toReview.isEmpty() && awaitingClient.isEmpty(); }
};

// Keeps the appointments whose deposit is open: `prepayment_required` exactly true, status
// neither "cancelled" nor "no_show", deposit "pending" (also when missing) or "submitted".
// Each group is ordered by its key, earliest first: the deadline, else the start, else now
// (an unreadable date counts as missing). One pass and one sort.
PendingDeposits pendingDepositsOf(const QVariantList &rows, const QDateTime &now);

// The proofs that must be decided before the member can go on: "confirmed" appointments with
// a "submitted" proof starting before now + 24 h (the backend query bounds the past side),
// that the member may decide (mayActOnAppointment: the owner for the whole salon, a staff
// member for their own appointments, nobody unknown). Earliest start first.
QVariantList urgentPrepaymentsOf(const QVariantList &rows, const RoleInfo &member,
                                 const QDateTime &now);

// The "id" of each row, in order: two lists are the same when their ids are.
QStringList appointmentIdsOf(const QVariantList &rows);

} // namespace brisq::shared

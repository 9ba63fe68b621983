#pragma once

// The salon's decisions on a client's deposit: validate the proof, refuse it with a reason, or
// record that the deposit owed back after a cancellation was paid back. Each is one backend
// step (the procedure `settle_deposit`): the write on the appointment's row and the client's
// notice together, under an id of the decision made here once, so a retry after a lost reply
// finishes the decision and its notice instead of reporting it "already decided". A notice the
// backend refuses never undoes the decision: it is logged, and the row says it did not go.
// The appointment travels as the legacy map the screen holds ("id", "client_id", "date",
// "service", "salonName", "prepaymentAmount"; columns read as well).
//
// A decision is made only on a proof still "submitted", a refund only while it is "pending":
// of two people deciding at once, one wins and the other is told, and the client hears of it
// once.
//
//   co_await PrepaymentActionsService::instance().validate(appointment);
//   co_await PrepaymentActionsService::instance().reject(appointment, reason.trimmed());
//   co_await PrepaymentActionsService::instance().refund(appointment);
#include <QCoroTask>
#include <QString>
#include <QVariantMap>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class PrepaymentActionsService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit PrepaymentActionsService(backend::SupabaseClient *client = nullptr);

    static PrepaymentActionsService &instance();

    // `prepayment_status` "confirmed"; then the "prepayment_validated" notice with the amount.
    QCoro::Task<void> validate(QVariantMap appointment) const;
    // `prepayment_status` "rejected" with the note (kept as given, possibly empty) and the
    // moment; then the "prepayment_rejected" notice with the note.
    QCoro::Task<void> reject(QVariantMap appointment, QString note) const;
    // `refund_status` "done"; then the "prepayment_refunded" notice with the amount.
    QCoro::Task<void> refund(QVariantMap appointment) const;

    // All three fail before any notice: with DepositAlreadySettledError when someone settled
    // it first (the proof is no longer "submitted", the refund already "done"); with
    // AppointmentNotChangedError when the backend changed no row for another reason (gone, not
    // the user's to decide, no proof to decide); else with the backend's failure.

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

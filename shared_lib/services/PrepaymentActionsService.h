#pragma once

// The salon's decisions on a client's deposit proof: validate it, or refuse it with a reason.
// Each writes the decision on the appointment's row, then tells the client (a notice is best
// effort: its failure is logged and never undoes the decision). The appointment travels as the
// legacy map the screen holds ("id", "client_id", "date", "service", "salonName",
// "prepaymentAmount"; columns read as well).
//
//   co_await PrepaymentActionsService::instance().validate(appointment);
//   co_await PrepaymentActionsService::instance().reject(appointment, reason.trimmed());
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

    // Both fail, before any notice, with AppointmentNotChangedError when the backend changed
    // no row (gone, or not the user's to decide), else with the backend's failure.

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

#pragma once

// What the salon tells a client: one `client_notifications` row per event, written by one
// private writer through ten typed senders. A notification is best effort: every sender
// completes normally; a refused or failed insert is logged under
// "ClientNotificationService.create(<type>)" and goes no further. An empty client id writes
// nothing. Date-times travel as UTC ISO-8601 text in the payload.
//
//   co_await ClientNotificationService::instance().priceSet(clientId, id, salon, service,
//                                                            date, 25000);
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// The invitation to book the next session of a course.
struct NextSessionInvite {
    QString clientId;
    QString proId; // the salon owner; the row's `pro_id`
    QString salonName;
    QString serviceName;
    QString serviceId;
    std::optional<QString> employeeId;
    int nextSessionNumber = 0;
    int totalSessions = 0;
    QString previousAppointmentId;
    double nextSessionPrice = 0;
    int nextSessionDuration = 0;
    int nextSessionBufferTime = 0;
    std::optional<QString> note;                // written only when not empty (untrimmed)
    std::optional<QDateTime> notBookableBefore; // written only when given
};

// The proposal to move (and possibly change) an appointment.
struct RescheduleRequest {
    QString clientId;
    QString appointmentId;
    QString requestId;
    QString proId;
    QString salonName;
    QString serviceName;
    QString clientName;
    QDateTime date;
    QDateTime proposedDate;
    QString proposedService;
    int proposedDuration = 0;
    bool proposedPricePending = false;
    std::optional<double> proposedPrice;
    std::optional<double> proposedPriceMin; // written only when the proposed price is pending
    std::optional<double> proposedPriceMax;
};

class ClientNotificationService {
public:
    // client: the backend client to write through; nullptr: the process's (SupabaseConfig).
    explicit ClientNotificationService(backend::SupabaseClient *client = nullptr);

    static ClientNotificationService &instance();

    // The data of the three deposit notices, for a write that sends the notice itself
    // (PrepaymentActionsService's one-step decisions); the coroutines below send the same.
    static QVariantMap prepaymentValidatedData(const QString &appointmentId,
                                               const QString &salonName,
                                               const QString &serviceName, const QDateTime &date,
                                               double amount);
    static QVariantMap prepaymentRejectedData(const QString &appointmentId,
                                              const QString &salonName, const QString &serviceName,
                                              const QDateTime &date,
                                              const std::optional<QString> &rejectionNote);
    static QVariantMap prepaymentRefundedData(const QString &appointmentId,
                                              const QString &salonName, const QString &serviceName,
                                              const QDateTime &date, double amount);

    QCoro::Task<void> prepaymentValidated(QString clientId, QString appointmentId,
                                          QString salonName, QString serviceName, QDateTime date,
                                          double amount);
    QCoro::Task<void> prepaymentRejected(QString clientId, QString appointmentId, QString salonName,
                                         QString serviceName, QDateTime date,
                                         std::optional<QString> rejectionNote);
    QCoro::Task<void> prepaymentRefunded(QString clientId, QString appointmentId, QString salonName,
                                         QString serviceName, QDateTime date, double amount);
    QCoro::Task<void> prepaymentRefundDue(QString clientId, QString appointmentId,
                                          QString salonName, QString serviceName, QDateTime date,
                                          double amount, std::optional<QString> sinpePhone);
    QCoro::Task<void> discountApplied(QString clientId, QString appointmentId, QString salonName,
                                      QString serviceName, QDateTime date, QString discountType,
                                      double discountValue, double originalPrice, double newPrice);
    QCoro::Task<void> priceSet(QString clientId, QString appointmentId, QString salonName,
                               QString serviceName, QDateTime date, double price);
    // The note is trimmed and left out when blank.
    QCoro::Task<void> appointmentCancelledByPro(QString clientId, QString appointmentId,
                                                QString salonName, QString serviceName,
                                                QDateTime date, QString cancellationNote = {});
    QCoro::Task<void> nextSessionInvite(NextSessionInvite invite);
    // The same invitation for a caller to whom the notice is the action itself (the invitation
    // to the next session is nothing but this row): a failed insert is logged and passed on,
    // so a lost invitation is never reported as sent. An empty client id fails too.
    QCoro::Task<void> sendNextSessionInvite(NextSessionInvite invite);
    QCoro::Task<void> rescheduleRequested(RescheduleRequest request);
    // Marks the client's notices of the change request resolved (a withdrawal). Unlike the
    // senders, its failure reaches the caller; no notice matching is no failure.
    QCoro::Task<void> resolveChangeRequest(QString clientId, QString requestId);
    QCoro::Task<void> appointmentReassigned(QString clientId, QString appointmentId,
                                            QString salonName, QString serviceName, QDateTime date,
                                            QString newEmployeeName, QString newEmployeeId,
                                            QString proId);

    // The only writer: `pro_id` from the payload's "proId", else the signed-in user;
    // `appointment_id` and `resolved` from the payload when present; `data` = the payload.
    QCoro::Task<void> _write(QString clientId, QVariantMap payload);
    // The writer that passes a failure on (after logging it).
    QCoro::Task<void> _deliver(QString clientId, QVariantMap payload);

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

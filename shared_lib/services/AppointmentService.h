#pragma once

// The appointments as one appointment's card reads them: a single appointment by id, the live
// row with its course (LiveAppointment), and the card's overdue-deposit cancellation, sent at
// most once at a time per appointment in the whole process.
//
//   const std::optional<QVariantMap> appointment =
//       co_await AppointmentService::instance().getAppointment(id);
//   LiveAppointment *live = AppointmentService::instance().follow(id, seriesId, card);
#include "shared_lib/services/LiveAppointment.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

class BookingService;

class AppointmentService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit AppointmentService(backend::SupabaseClient *client = nullptr);

    static AppointmentService &instance();

    // The appointment as a legacy map; none when no row of that id can be read. Tried again
    // on network trouble; the last failure reaches the caller.
    QCoro::Task<std::optional<QVariantMap>> getAppointment(QString appointmentId) const;

    // The client's confirmed appointments of the service in the salon, as legacy maps in the
    // backend's order: the earlier sessions of a course.
    QCoro::Task<QVariantList> confirmedSessionsOf(QString ownerId, QString serviceId,
                                                  QString clientId) const;

    // The salon's private note of the appointment ("" when it has none), which the row itself
    // never shows. Tried again on network trouble; the last failure reaches the caller.
    QCoro::Task<QString> privateNoteOf(QString appointmentId) const;

    // Follows the appointment's row and, when seriesId is not empty, its course.
    LiveAppointment *follow(const QString &appointmentId, const QString &seriesId,
                            QObject *owner) const;

    // Cancels the appointment for its overdue deposit with the reason, without waiting,
    // unless a cancellation of the same appointment is already on its way (then false). The
    // id is released when the call ends, whatever its outcome; a failure is logged only.
    bool cancelOverdueDeposit(const QString &appointmentId, const QString &reason,
                              BookingService &booking);
    bool cancellationInFlight(const QString &appointmentId) const;

private:
    QCoro::Task<void> cancelAndRelease(QString appointmentId, QString reason,
                                       BookingService *booking);

    backend::SupabaseClient *m_client;
    QSet<QString> m_cancelling;
};

} // namespace brisq::shared

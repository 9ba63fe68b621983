#pragma once

// The appointments as one appointment's card reads and marks them: a single appointment by id,
// the live row with its course (LiveAppointment), the confirmed appointments of a repeated
// series from a start on, the earlier sessions of a course, the private note, and the marks of
// a no-show and a next-session invitation. The overdue-deposit rule is OverdueDepositCancels'.
// Cancellations, discounts and prices are BookingService's.
//
//   const std::optional<QVariantMap> appointment =
//       co_await AppointmentService::instance().getAppointment(id);
//   LiveAppointment *live = AppointmentService::instance().follow(id, seriesId, card);
#include "shared_lib/services/LiveAppointment.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared {

// What the card writes on the appointment that invited its client to the next session.
struct NextSessionMark {
    double price = 0;
    int durationMinutes = 0;
    std::optional<QString> note;                // written only when given
    std::optional<QDateTime> notBookableBefore; // written only when given
};

class AppointmentService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit AppointmentService(backend::SupabaseClient *client = nullptr);

    static AppointmentService &instance();

    // The appointment as a legacy map; none when no row of that id can be read. Tried again
    // on network trouble; the last failure reaches the caller.
    QCoro::Task<std::optional<QVariantMap>> getAppointment(QString appointmentId) const;

    // The "confirmed" appointments of the repeated series (recurring_group_id) starting at or
    // after `from`, as legacy maps, earliest first. Tried again on network trouble.
    QCoro::Task<QVariantList> confirmedOfRecurringGroup(QString groupId, QDateTime from) const;

    // The marks below each update the appointment's row and fail with
    // AppointmentNotChangedError when the backend changed none (gone, or not the user's to
    // change), else with the backend's failure.
    // The client did not come: "no_show", with the moment it was marked (UTC).
    QCoro::Task<void> markNoShow(QString appointmentId) const;
    // The client was invited to book the next session of the course.
    QCoro::Task<void> markNextSessionInvited(QString appointmentId, NextSessionMark mark) const;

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

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

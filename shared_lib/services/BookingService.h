#pragma once

// The booking service: the free times of a person on a salon day, the creation of one
// appointment (claim, re-check, appointment row, occupancy row), and the writes on an existing
// appointment (cancellation, manual discount, final price). It keeps no state of its own.
//
//   BookingService &booking = BookingService::instance();
//   QList<AvailableSlot> slots = co_await booking.getAvailableSlots(day, employeeId, ownerId, 45);
//   try { co_await booking.createAppointment(appointment); }
//   catch (const SlotTakenException &) { /* overlap message */ }
#include "shared_lib/booking/NewAppointmentRules.h"
#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/services/BookingErrors.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariantList>

#include <exception>
#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// What createAppointment writes. Optional values are left out of the row when absent.
struct NewAppointment {
    QString proId; // the salon owner
    QString employeeId;
    QString clientId;
    QString clientName;
    QString serviceId;
    QString serviceName;
    QDateTime date; // the start
    int duration = 0;
    int bufferTime = 0;
    double price = 0;
    bool pricePending = false;
    std::optional<double> servicePriceMin; // written only when the price is pending
    std::optional<double> servicePriceMax;
    std::optional<QString> notes;              // null when absent
    std::optional<QDateTime> responseDeadline; // given: the client must confirm ("pending")
    bool isMultiSession = false;
    std::optional<int> sessionNumber;
    std::optional<int> totalSessions;
    std::optional<QString> seriesId;
    bool serviceHasQuantityLimit = false;
};

// What cancelling several appointments did: the ids cancelled, in order, and the failure
// that stopped the run (null when every appointment was cancelled).
struct CancellationRun {
    QStringList cancelled;
    std::exception_ptr failure;
};

// A repeated series: the appointment's values at every start, written in one request. The
// response deadline and the course fields of `appointment` are not used: a series is
// confirmed at once and is no course.
struct NewSeries {
    NewAppointment appointment;
    QList<QDateTime> starts;
};

// A direct change of an appointment. Unset values are left as stored.
struct AppointmentEdit {
    std::optional<QString> privateNote; // the empty text clears the note
    // The whole appointment, only for one without a client account.
    std::optional<QString> clientName;
    std::optional<QString> serviceName;
    std::optional<QString> serviceId;
    std::optional<int> duration;
    std::optional<QDateTime> start;
    // Set when the service changed: the new service's price, which replaces the old price
    // and any discount on it.
    std::optional<PriceChoice> price;
};

// A proposal to the client to move (and possibly change) their appointment.
struct ChangeRequestDraft {
    QString appointmentId;
    QString clientId;
    QString clientName;
    QString salonName;
    QString serviceName; // the current service
    QDateTime originalDate;
    QDateTime proposedDate;
    ServiceOffer proposedService;
    int proposedDuration = 0;
    std::optional<QString> privateNote; // saved with the request; unset: left as stored
};

// The free times of a day, or the fact that they could not be read. A failed read is not an
// empty day: `failed` tells the caller to offer a retry instead of "no free time".
struct AvailableSlotsResult {
    QList<AvailableSlot> slots;
    bool failed = false;
};

class BookingService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit BookingService(backend::SupabaseClient *client = nullptr);

    // The application's one instance, on the process's client.
    static BookingService &instance();

    // The bookable starts of `day`'s calendar date in the salon's zone for an appointment that
    // holds `employeeId` for `durationMinutes` (the service and its buffer), labelled "HH:mm", in order. Reads the owner's
    // opening hours, horizon and market, the salon's rules and the person's rules (the owner's
    // own when the owner serves), and the person's confirmed booked slots of the day; nothing
    // starts before now + 30 minutes. Never fails: a failure is logged and gives an empty list.
    QCoro::Task<QList<AvailableSlot>> getAvailableSlots(QDateTime day, QString employeeId,
                                                        QString ownerId, int durationMinutes);
    // The same, telling a failed read apart from a day without free time.
    QCoro::Task<AvailableSlotsResult> readAvailableSlots(QDateTime day, QString employeeId,
                                                         QString ownerId, int durationMinutes);

    // Claims the start for three minutes, re-checks the person's confirmed bookings of the day,
    // then writes the appointment and its occupancy row (a duplicate of either, left by an
    // earlier attempt, counts as written), and records "appointment_created" without waiting.
    // Fails with SlotTakenException, GroupSlotFullException, GroupAlreadyBookedException,
    // BookingArgumentError ("invalid_pro_id") or the backend's failure. When a step after the
    // claim fails, the claim is removed first; after success it stays until it expires.
    QCoro::Task<void> createAppointment(NewAppointment appointment);

    // Whether [start, start + totalMinutes) overlaps a confirmed booked slot of the person on
    // the start's calendar day in `zone` (none: the machine's). Touching is free. The read is
    // retried on network trouble; its last failure reaches the caller.
    QCoro::Task<bool> hasSlotConflict(QString employeeId, QDateTime start, int totalMinutes,
                                      std::optional<QTimeZone> zone);
    // Writes every occurrence of the series in one request: confirmed, a shared group id, its
    // index from 0 and the count, the salon's name. The backend derives their booked slots.
    // Fails with SlotTakenException when the backend refuses one as double-booked, with
    // BookingArgumentError ("invalid_pro_id", "no_occurrence"), or with the backend's failure;
    // nothing is written then.
    QCoro::Task<void> createSeries(NewSeries series);

    // Whether [start, start + minutes) overlaps another confirmed appointment of the salon on
    // the start's calendar day in `zone`, only the person's when `employeeId` is not empty.
    QCoro::Task<bool> overlapsOtherAppointments(QString ownerId, QString employeeId,
                                                QString appointmentId, QDateTime start,
                                                int minutes, std::optional<QTimeZone> zone);
    // Writes the change and the time of the update. Fails with SlotTakenException when the
    // backend refuses the new time as held by the person, GroupSlotFullException or
    // GroupAlreadyBookedException for a group slot, AppointmentNotChangedError when no row was
    // changed, else with the backend's failure; nothing is written then.
    QCoro::Task<void> editAppointment(QString appointmentId, AppointmentEdit edit);
    // Records the request, then marks the appointment as waiting for it, then tells the client
    // ("reschedule_request"). Returns the request's id. When marking the appointment fails the
    // request is withdrawn again before the failure is passed on, so no request is left that
    // the appointment does not point to.
    QCoro::Task<QString> requestChange(ChangeRequestDraft draft);
    // Withdraws the request: marked "cancelled", the appointment's link cleared, the client's
    // notices of it resolved. Stops at the first failure, which reaches the caller.
    QCoro::Task<void> withdrawChangeRequest(QString appointmentId, QString requestId,
                                            QString clientId);

    // Cancels the appointment with the reason ("pro", "client", "prepayment_not_submitted",
    // "prepayment_rejected") and the trimmed note when not blank; marks a refund "pending"
    // when the confirmed deposit is owed back. A missing appointment writes nothing and fails
    // with AppointmentGoneError; an appointment the backend does not let the user change fails
    // with AppointmentNotChangedError. Failures are logged and passed on.
    QCoro::Task<void> cancelAppointment(QString appointmentId, QString reason,
                                        QString cancellationNote = {});
    // Cancels the appointments in order, `chunkSize` at a time: the cancellations of a chunk
    // run together and the next chunk starts once they all ended. The first chunk in which one
    // fails is the last; its other cancellations still count. Never fails: the result says what
    // was cancelled and what stopped the run.
    QCoro::Task<CancellationRun> cancelAppointments(QStringList appointmentIds, QString reason,
                                                    QString cancellationNote = {},
                                                    int chunkSize = 10);

    // Applies a manual discount ("percent" or "amount") computed on the undiscounted price, so
    // a second discount replaces the first; notifies the client of an upcoming appointment.
    // Returns the new price. Fails with BookingStateError "discount_not_allowed_on_loyalty_reward"
    // or "price_not_set" before writing anything.
    QCoro::Task<double> applyDiscount(QString appointmentId, QString type, double value);
    // Restores the undiscounted price; returns the price after removal.
    QCoro::Task<double> removeDiscount(QString appointmentId);
    // Sets the final price of an appointment whose price was pending; notifies the client.
    QCoro::Task<void> updateAppointmentPrice(QString appointmentId, double price);
    // The three above, like cancelAppointment: a missing appointment writes nothing and fails
    // with AppointmentGoneError; one the user may not change with AppointmentNotChangedError.

    // Steps of createAppointment, exposed for their own tests.
    // Inserts the three-minute claim; on a duplicate, an expired claim is replaced and a live
    // or unreadable one fails with SlotTakenException.
    QCoro::Task<void> _placeSlotLock(QString proId, QString employeeId, QString clientId,
                                     QDateTime start);
    QCoro::Task<void> _deleteSlotLock(QString proId, QString employeeId, QDateTime start);
    // Whether [start, start + totalMinutes) overlaps none of the readable booked-slot rows.
    static bool _isSlotFree(const QDateTime &start, int totalMinutes,
                            const QVariantList &bookedRows, const std::optional<QTimeZone> &zone);

private:
    backend::SupabaseClient &client() const;
    QCoro::Task<void> cancelSteps(QString appointmentId, QString reason, QString cancellationNote);
    QCoro::Task<QList<AvailableSlot>> freeSlots(QDateTime day, QString employeeId, QString ownerId,
                                                int durationMinutes);
    QCoro::Task<void> writeAppointment(NewAppointment appointment, QString id, QVariantMap salon);

    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

// BookingService: the changes of an existing appointment made from its edit sheet (a direct
// change, the overlap it is checked against) and the change requests sent to its client.
#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/AppointmentEditRules.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AppointmentWrites.h"
#include "shared_lib/services/ClientNotificationService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"

#include <QUuid>

namespace brisq::shared {

namespace {
namespace appt = tables::appointments;
namespace request = tables::appointment_change_requests;

QCoro::Task<void> updateRequest(backend::SupabaseClient &db, const QString &id,
                                const QVariantMap &values)
{
    // Returns the task without awaiting it, so the caller decides when the update runs; retried
    // repeats it on network trouble.
    return retried(db.from(request::table).update(values).eq(QString(request::col::id), id));
}

// updated_at is always written; every other column only when its optional is set. A price choice
// rewrites all the price columns together. E.g. a pending choice with minimum 20 and no maximum
// gives price 0.0, price_pending true, service_price_min 20, service_price_max null, and clears
// original_price and manual_discount_applied_at.
QVariantMap editValues(const AppointmentEdit &edit)
{
    QVariantMap values{{appt::col::updated_at, isoUtc(brisq::nowUtc())}};
    if (edit.privateNote)
        values.insert(appt::col::private_note, *edit.privateNote);
    if (edit.clientName)
        values.insert(appt::col::client_name, *edit.clientName);
    if (edit.serviceName)
        values.insert(appt::col::service_name, *edit.serviceName);
    if (edit.serviceId)
        values.insert(appt::col::service_id, *edit.serviceId);
    if (edit.duration)
        values.insert(appt::col::duration, *edit.duration);
    if (edit.start)
        values.insert(appt::col::appointment_date, isoUtc(*edit.start));
    if (edit.price) {
        const PriceChoice &price = *edit.price;
        // A default QVariant goes out as null, which clears the column.
        const QVariant none;
        values.insert(appt::col::price, price.pending ? 0.0 : price.price);
        values.insert(appt::col::price_pending, price.pending);
        values.insert(appt::col::service_price_min, price.minimum ? *price.minimum : none);
        values.insert(appt::col::service_price_max, price.maximum ? *price.maximum : none);
        values.insert(appt::col::original_price, none);
        values.insert(appt::col::manual_discount_applied_at, none);
    }
    return values;
}

QVariantMap requestRow(const ChangeRequestDraft &d, const QString &id, const QString &proId)
{
    const ServiceOffer &service = d.proposedService;
    // A proposed service without a fixed price is stored as pending with price 0.0. A fixed one
    // stores its price, or 0.0 when it has none.
    const bool pending = !service.priceIsFixed();
    QVariantMap row{{request::col::id, id},
                    {request::col::appointment_id, d.appointmentId},
                    {request::col::client_id, d.clientId},
                    {request::col::client_name, d.clientName},
                    {request::col::pro_id, proId},
                    {request::col::salon_name, d.salonName},
                    {request::col::service_name, d.serviceName},
                    {request::col::original_date, isoUtc(d.originalDate)},
                    {request::col::proposed_date, isoUtc(d.proposedDate)},
                    {request::col::proposed_service, service.name},
                    {request::col::proposed_service_id, service.id},
                    {request::col::proposed_duration, d.proposedDuration},
                    {request::col::proposed_buffer_time, service.bufferMinutes},
                    {request::col::proposed_price, pending ? 0.0 : service.price.value_or(0.0)},
                    {request::col::proposed_price_pending, pending},
                    {request::col::status, request::status::pending}};
    // The price bounds are written only for a pending price, and each one only when the service
    // has it.
    if (pending && service.priceMin)
        row.insert(request::col::proposed_price_min, *service.priceMin);
    if (pending && service.priceMax)
        row.insert(request::col::proposed_price_max, *service.priceMax);
    return row;
}

// A null requestId unlinks the appointment, as withdrawChangeRequest does. The private note is
// written only when it is given.
QVariantMap linkValues(const std::optional<QString> &privateNote, const QVariant &requestId)
{
    QVariantMap values{{appt::col::updated_at, isoUtc(brisq::nowUtc())},
                       {appt::col::pending_change_request_id, requestId}};
    if (privateNote)
        values.insert(appt::col::private_note, *privateNote);
    return values;
}

QVariantMap withdrawal()
{
    // The cancellation is stamped with the current UTC time.
    return {{request::col::status, request::status::cancelled},
            {request::col::cancelled_at, isoUtc(brisq::nowUtc())}};
}

RescheduleRequest noticeOf(const ChangeRequestDraft &d, const QString &requestId,
                           const QString &proId)
{
    const ServiceOffer &service = d.proposedService;
    RescheduleRequest notice;
    notice.clientId = d.clientId;
    notice.appointmentId = d.appointmentId;
    notice.requestId = requestId;
    notice.proId = proId;
    notice.salonName = d.salonName;
    notice.serviceName = d.serviceName;
    notice.clientName = d.clientName;
    notice.date = d.originalDate;
    notice.proposedDate = d.proposedDate;
    notice.proposedService = service.name;
    notice.proposedDuration = d.proposedDuration;
    notice.proposedPricePending = !service.priceIsFixed();
    // proposedPrice is set only for a fixed price; the minimum and maximum are copied either way,
    // as optionals.
    if (!notice.proposedPricePending)
        notice.proposedPrice = service.price.value_or(0.0);
    notice.proposedPriceMin = service.priceMin;
    notice.proposedPriceMax = service.priceMax;
    return notice;
}

// The salon's confirmed appointments of a day.
backend::SelectQuery dayAppointments(backend::SupabaseClient &db, const QString &ownerId,
                                     const UtcDayBounds &bounds)
{
    // The day window is half-open: its start is included and its end excluded, so a booking at the
    // next midnight belongs to the next day.
    return db.from(appt::table)
        .select()
        .eq(appt::col::pro_id, ownerId)
        .eq(appt::col::status, appt::status::confirmed)
        .gte(appt::col::appointment_date, bounds.start)
        .lt(appt::col::appointment_date, bounds.end);
}

} // namespace

QCoro::Task<bool> BookingService::overlapsOtherAppointments(QString ownerId, QString employeeId,
                                                            QString appointmentId, QDateTime start,
                                                            int minutes,
                                                            std::optional<QTimeZone> zone)
{
    // The start is placed in the salon's zone to choose the salon's calendar day, and that day's
    // bounds are turned into UTC for the query.
    const UtcDayBounds bounds = dayBoundsUtc(atSalon(start, zone), zone);
    const QVariantList rows = co_await retried(dayAppointments(client(), ownerId, bounds));
    co_return overlapsAnotherAppointment(rows, appointmentId, employeeId, start, minutes);
}

QCoro::Task<void> BookingService::editAppointment(QString appointmentId, AppointmentEdit edit)
{
    co_await updateAppointmentRow(client(), appointmentId, editValues(edit));
}

QCoro::Task<QString> BookingService::requestChange(ChangeRequestDraft draft)
{
    backend::SupabaseClient &db = client();
    // The id is made before the first attempt. Retried inserts therefore reuse it, and a unique
    // violation means an earlier attempt already wrote the row.
    const QString requestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString proId = signedInUserId(db);
    // The request first: an appointment never points to a request that was not written.
    const backend::Outcome<void> recorded = co_await backend::outcomeOf(
        retried(db.from(request::table).insert(requestRow(draft, requestId, proId))));
    // A duplicate key counts as written. Any other failure stops here, before the appointment is
    // touched.
    if (!recorded.ok() && !isUniqueViolation(recorded.error()))
        recorded.rethrow();

    const backend::Outcome<void> linked = co_await backend::outcomeOf(
        updateAppointmentRow(db, draft.appointmentId, linkValues(draft.privateNote, requestId)));
    // The outcome of the withdrawal is ignored: the link failure is the error rethrown.
    if (!linked.ok()) {
        // The client must not answer a request the appointment does not show.
        [[maybe_unused]] const backend::Outcome<void> withdrawn =
            co_await backend::outcomeOf(updateRequest(db, requestId, withdrawal()));
        linked.rethrow();
    }
    ClientNotificationService notices(&db);
    QCoro::Task<void> telling = notices.rescheduleRequested(noticeOf(draft, requestId, proId));
    // The notification is awaited. If it throws, the request and its link stay written, but the
    // caller does not get requestId.
    co_await std::move(telling);
    co_return requestId;
}

QCoro::Task<void> BookingService::withdrawChangeRequest(QString appointmentId, QString requestId,
                                                        QString clientId)
{
    backend::SupabaseClient &db = client();
    // The request is cancelled first; the appointment's link is then cleared to null, and its note
    // is left untouched because nullopt is passed.
    co_await updateRequest(db, requestId, withdrawal());
    co_await updateAppointmentRow(db, appointmentId, linkValues(std::nullopt, QVariant()));
    // The client is told only when both ids are non-empty.
    if (!clientId.isEmpty() && !requestId.isEmpty())
        co_await ClientNotificationService(&db).resolveChangeRequest(clientId, requestId);
}

} // namespace brisq::shared

// BookingService: the creation of one appointment and the slot claim it rests on.
#include "shared_lib/services/BookingService.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/services/AnalyticsService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/Clock.h"

#include <QUuid>

namespace brisq::shared {

namespace {
namespace salonCol = tables::professionals::col;
namespace appt = tables::appointments;
namespace booked = tables::booked_slots;
namespace locks = tables::slot_locks;

// The label is passed to salonLocation with the market text.
const QString kCreationLabel = QStringLiteral("BookingService.createAppointment");

// A missing or empty column gives the fallback.
QString textOr(const QVariantMap &row, QLatin1StringView column, QStringView fallback)
{
    const QString text = row.value(column).toString();
    return text.isEmpty() ? fallback.toString() : text;
}

// The salon's public details copied into the appointment, and the market written with it.
struct SalonCopy {
    QVariantMap row;
    QString market; // the row's, else "cr"
    // Set from salonLocation for the market text; it chooses the salon's calendar day for the
    // re-check.
    std::optional<QTimeZone> zone;
};

// The salon's public details copied into the appointment.
backend::SingleRowQuery salonQuery(backend::SupabaseClient &db, const QString &proId)
{
    // At most one row is asked for. Callers treat an absent row as an empty map, so the copied
    // details then fall back to their defaults or to empty text.
    return db.from(tables::professionals::table)
        .select(columnList({salonCol::business_name, salonCol::full_name, salonCol::full_address,
                            salonCol::google_maps_link, salonCol::instagram, salonCol::facebook,
                            salonCol::website, salonCol::photo_url, salonCol::market}))
        .eq(salonCol::id, proId)
        .maybeSingle();
}

// The person's confirmed bookings of the day, for the re-check.
backend::SelectQuery dayQuery(backend::SupabaseClient &db, const NewAppointment &a,
                              const UtcDayBounds &bounds)
{
    // Filters by salon and person, confirmed rows only, over a half-open UTC day; only the start
    // and total duration are read back.
    return db.from(booked::table)
        .select(columnList({booked::col::appointment_date, booked::col::total_duration}))
        .eq(booked::col::pro_id, a.proId)
        .eq(booked::col::employee_id, a.employeeId)
        .eq(booked::col::status, booked::status::confirmed)
        .gte(booked::col::appointment_date, bounds.start)
        .lt(booked::col::appointment_date, bounds.end);
}

QString salonNameOf(const QVariantMap &salon)
{
    // The order is business_name, then full_name, then appt::defaultSalonName. E.g. an empty
    // business_name with a full_name "X" gives "X".
    const QString fullName = salon.value(salonCol::full_name).toString();
    return textOr(salon, salonCol::business_name,
                  fullName.isEmpty() ? appt::defaultSalonName : QStringView(fullName));
}

QVariantMap appointmentRow(const NewAppointment &a, const QString &id, const SalonCopy &salon)
{
    QVariantMap row;
    row.insert(appt::col::id, id);
    row.insert(appt::col::pro_id, a.proId);
    row.insert(appt::col::employee_id, a.employeeId);
    row.insert(appt::col::client_id, a.clientId);
    row.insert(appt::col::client_name, a.clientName);
    row.insert(appt::col::service_id, a.serviceId);
    row.insert(appt::col::service_name, a.serviceName);
    row.insert(appt::col::duration, a.duration);
    row.insert(appt::col::buffer_time, a.bufferTime);
    // The buffer is part of the booked span. E.g. 45 minutes plus a 15-minute buffer gives 60.
    row.insert(appt::col::total_duration, a.duration + a.bufferTime);
    // A pending price is stored as 0.0, with its bounds written only where they are present.
    row.insert(appt::col::price, a.pricePending ? 0.0 : a.price);
    row.insert(appt::col::price_pending, a.pricePending);
    if (a.pricePending && a.servicePriceMin)
        row.insert(appt::col::service_price_min, *a.servicePriceMin);
    if (a.pricePending && a.servicePriceMax)
        row.insert(appt::col::service_price_max, *a.servicePriceMax);
    row.insert(appt::col::is_loyalty_reward, false);
    // The row is part of a series when isMultiSession is set or a session number is given.
    const bool inSeries = a.isMultiSession || a.sessionNumber.has_value();
    row.insert(appt::col::is_multi_session, inSeries);
    if (a.sessionNumber)
        row.insert(appt::col::session_number, *a.sessionNumber);
    if (a.totalSessions)
        row.insert(appt::col::total_sessions, *a.totalSessions);
    if (inSeries) {
        // The first session opens a new series; later ones join the given one.
        const bool first = !a.sessionNumber || *a.sessionNumber == 1;
        row.insert(appt::col::series_id, first || !a.seriesId ? id : *a.seriesId);
    }
    row.insert(appt::col::service_has_quantity_limit, a.serviceHasQuantityLimit);
    row.insert(appt::col::appointment_date, isoUtc(a.date));
    // Absent notes are written as null.
    row.insert(appt::col::notes, a.notes ? QVariant(*a.notes) : QVariant());
    // A response deadline makes the appointment pending until it is answered; without one it is
    // confirmed at once.
    row.insert(appt::col::status,
               a.responseDeadline ? appt::status::pending : appt::status::confirmed);
    if (a.responseDeadline)
        row.insert(appt::col::response_deadline, isoUtc(*a.responseDeadline));
    row.insert(appt::col::market, salon.market);

    const QVariantMap &s = salon.row;
    row.insert(appt::col::salon_name, salonNameOf(s));
    row.insert(appt::col::full_address, s.value(salonCol::full_address).toString());
    row.insert(appt::col::gmaps_link, s.value(salonCol::google_maps_link).toString());
    row.insert(appt::col::instagram, s.value(salonCol::instagram).toString());
    row.insert(appt::col::facebook, s.value(salonCol::facebook).toString());
    row.insert(appt::col::website, s.value(salonCol::website).toString());
    row.insert(appt::col::salon_photo_url, s.value(salonCol::photo_url).toString());
    row.insert(appt::col::professional_name,
               textOr(s, salonCol::full_name, appt::defaultProfessionalName));
    return row;
}

// The person's confirmed bookings of a day, whoever's salon: a person works in one.
backend::SelectQuery personDayQuery(backend::SupabaseClient &db, const QString &employeeId,
                                    const UtcDayBounds &bounds)
{
    // Unlike dayQuery there is no salon filter, so bookings of the person in any salon count.
    return db.from(booked::table)
        .select(columnList({booked::col::appointment_date, booked::col::total_duration}))
        .eq(booked::col::employee_id, employeeId)
        .eq(booked::col::status, booked::status::confirmed)
        .gte(booked::col::appointment_date, bounds.start)
        .lt(booked::col::appointment_date, bounds.end);
}

// One occurrence of a series: the columns of the series' own write, nothing of a course,
// an invitation or the salon copy but its name.
QVariantMap occurrenceRow(const NewAppointment &a, const QDateTime &start, const QString &groupId,
                          int index, int total, const QString &salonName)
{
    QVariantMap row;
    // Each occurrence gets its own id. The occurrences are linked by groupId, a zero-based index
    // and the total count.
    row.insert(appt::col::id, QUuid::createUuid().toString(QUuid::WithoutBraces));
    row.insert(appt::col::pro_id, a.proId);
    row.insert(appt::col::employee_id, a.employeeId);
    row.insert(appt::col::client_id, a.clientId);
    row.insert(appt::col::client_name, a.clientName);
    row.insert(appt::col::service_name, a.serviceName);
    row.insert(appt::col::service_id, a.serviceId);
    row.insert(appt::col::duration, a.duration);
    row.insert(appt::col::buffer_time, a.bufferTime);
    row.insert(appt::col::price, a.pricePending ? 0.0 : a.price);
    row.insert(appt::col::price_pending, a.pricePending);
    if (a.pricePending && a.servicePriceMin)
        row.insert(appt::col::service_price_min, *a.servicePriceMin);
    if (a.pricePending && a.servicePriceMax)
        row.insert(appt::col::service_price_max, *a.servicePriceMax);
    row.insert(appt::col::appointment_date, isoUtc(start));
    row.insert(appt::col::notes, a.notes ? QVariant(*a.notes) : QVariant());
    row.insert(appt::col::status, appt::status::confirmed);
    row.insert(appt::col::salon_name, salonName);
    row.insert(appt::col::recurring_group_id, groupId);
    row.insert(appt::col::recurring_index, index);
    row.insert(appt::col::recurring_total, total);
    return row;
}

QVariantMap bookedSlotRow(const NewAppointment &a, const QString &id)
{
    // The booked slot shares the appointment's id, and its span includes the buffer.
    return {
        {booked::col::id, id},
        {booked::col::pro_id, a.proId},
        {booked::col::employee_id, a.employeeId},
        {booked::col::service_id, a.serviceId},
        {booked::col::appointment_date, isoUtc(a.date)},
        {booked::col::total_duration, a.duration + a.bufferTime},
        {booked::col::status, booked::status::confirmed},
    };
}

// Inserts a row, or a list of rows in one statement, that an earlier attempt may already have
// written (retried on network trouble; the ids are made before the first attempt); "23505"
// counts as written. A refusal of the backend passes to `refusal` first.
QCoro::Task<void> insertOnce(backend::SupabaseClient &db, QLatin1StringView table, QVariant row,
                             void (*refusal)(const backend::RestError &))
{
    // retried may repeat the insert, so a unique violation (23505) from a later attempt is treated
    // as success.
    const backend::Outcome<void> inserted =
        co_await backend::outcomeOf(retried(db.from(table).insert(row)));
    if (inserted.ok() || isUniqueViolation(inserted.error()))
        co_return;
    // Only a RestError reaches refusal. If refusal returns instead of throwing, the original error
    // is rethrown.
    if (const backend::RestError *error = inserted.errorAs<backend::RestError>(); error && refusal)
        refusal(*error);
    inserted.rethrow();
}

QVariantMap claimRow(const QString &proId, const QString &employeeId, const QString &clientId,
                     const QDateTime &start)
{
    return {
        {locks::col::pro_id, proId},
        {locks::col::employee_id, employeeId},
        {locks::col::client_id, clientId},
        {locks::col::slot_start, isoUtc(start)},
        {locks::col::expires_at, isoUtc(brisq::nowUtc().addSecs(locks::lifetimeMinutes * 60))},
    };
}

QVariantMap expiryParameters(const QString &proId, const QString &employeeId,
                             const QDateTime &start)
{
    namespace expiry = locks::slot_lock_expiry;
    return {{expiry::p_pro_id, proId},
            {expiry::p_employee_id, employeeId.isEmpty() ? QVariant() : QVariant(employeeId)},
            {expiry::p_slot_start, isoUtc(start)}};
}

QVariantMap analyticsParameters(const NewAppointment &a)
{
    return {{appt::col::pro_id, a.proId},
            {appt::col::client_id, a.clientId},
            {QStringLiteral("service"), a.serviceName},
            {QStringLiteral("price"), a.price}};
}

// What is written once the claim holds: the person's confirmed bookings of the day are
// checked again, then the appointment and its booked slot go in.
QCoro::Task<void> writeBooking(backend::SupabaseClient &db, NewAppointment a, QString id,
                               SalonCopy salon)
{
    // The check is run again once the claim is held, because bookings may have been written since
    // the slot was offered.
    const UtcDayBounds bounds = dayBoundsUtc(atSalon(a.date, salon.zone), salon.zone);
    const QVariantList dayRows = co_await retried(dayQuery(db, a, bounds));
    // The buffer counts: the checked span is duration plus bufferTime.
    if (!BookingService::_isSlotFree(a.date, a.duration + a.bufferTime, dayRows, salon.zone))
        throw SlotTakenException();

    // The appointment goes in before its booked slot. Only the appointment insert passes refusals
    // to throwBookingRefusal.
    co_await insertOnce(db, appt::table, appointmentRow(a, id, salon), &throwBookingRefusal);
    co_await insertOnce(db, booked::table, bookedSlotRow(a, id), nullptr);
}

} // namespace

QCoro::Task<void> BookingService::createAppointment(NewAppointment a)
{
    // The id is made before any wait, so every retried insert writes the same id.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // An empty proId is rejected before any backend call.
    if (a.proId.isEmpty())
        throw BookingArgumentError(QStringLiteral("invalid_pro_id"), QStringLiteral("proId"),
                                   a.proId);
    backend::SupabaseClient &db = client();
    // A copy (it holds only the client): this service may be gone after the first wait.
    BookingService service = *this;

    const std::optional<QVariantMap> salonRow = co_await retried(salonQuery(db, a.proId));
    SalonCopy salon;
    salon.row = salonRow ? *salonRow : QVariantMap();
    const QVariant market = salon.row.value(salonCol::market);
    // A market that is not a string counts as empty text. The row then gets "cr", but
    // salonLocation still receives the empty text.
    const QString marketText =
        market.typeId() == QMetaType::QString ? market.toString() : QString();
    salon.market = marketText.isEmpty() ? QString(tables::market_id::cr) : marketText;
    salon.zone = salonLocation(marketText, kCreationLabel);

    // Throws SlotTakenException while another unexpired claim holds this start; nothing has been
    // written at that point.
    co_await service._placeSlotLock(a.proId, a.employeeId, a.clientId, a.date);

    const backend::Outcome<void> written =
        co_await backend::outcomeOf(writeBooking(db, a, id, salon));
    if (!written.ok()) {
        // The claim expires on its own: the failure that matters is the booking's.
        [[maybe_unused]] const backend::Outcome<void> released =
            co_await backend::outcomeOf(service._deleteSlotLock(a.proId, a.employeeId, a.date));
        written.rethrow();
    }
    // Not awaited: a failed analytics event does not affect the booking that was just created.
    runDetached(AnalyticsService::instance().logEvent(QStringLiteral("appointment_created"),
                                                      analyticsParameters(a)));
}

QCoro::Task<bool> BookingService::hasSlotConflict(QString employeeId, QDateTime start,
                                                  int totalMinutes, std::optional<QTimeZone> zone)
{
    const UtcDayBounds bounds = dayBoundsUtc(atSalon(start, zone), zone);
    const QVariantList dayRows = co_await retried(personDayQuery(client(), employeeId, bounds));
    // True when any confirmed booking of the person that day overlaps the span, buffer included.
    co_return !_isSlotFree(start, totalMinutes, dayRows, zone);
}

QCoro::Task<void> BookingService::createSeries(NewSeries series)
{
    const NewAppointment &a = series.appointment;
    if (a.proId.isEmpty())
        throw BookingArgumentError(QStringLiteral("invalid_pro_id"), QStringLiteral("proId"),
                                   a.proId);
    // An empty list of starts is rejected before the salon is fetched.
    if (series.starts.isEmpty())
        throw BookingArgumentError(QStringLiteral("no_occurrence"), QStringLiteral("starts"),
                                   QString());
    backend::SupabaseClient &db = client();
    const std::optional<QVariantMap> salon = co_await retried(salonQuery(db, a.proId));
    // A missing salon gives an empty map, so the name falls back to the default.
    const QString salonName = salonNameOf(salon.value_or(QVariantMap()));

    const QString groupId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int total = int(series.starts.size());
    QVariantList rows;
    for (int index = 0; index < total; ++index)
        rows.append(occurrenceRow(a, series.starts.at(index), groupId, index, total, salonName));
    // All or nothing: the rows go in one statement.
    co_await insertOnce(db, appt::table, QVariant(rows), &throwBookingRefusal);
}

QCoro::Task<void> BookingService::_placeSlotLock(QString proId, QString employeeId,
                                                 QString clientId, QDateTime start)
{
    backend::SupabaseClient &db = client();
    BookingService service = *this; // this service may be gone after the first wait
    const QVariantMap claim = claimRow(proId, employeeId, clientId, start);
    const backend::Outcome<void> claimed =
        co_await backend::outcomeOf(db.from(locks::table).insert(claim).execute());
    if (claimed.ok())
        co_return;
    if (!isUniqueViolation(claimed.error()))
        claimed.rethrow();

    // Someone holds a claim on this start: it counts until it expires.
    const QVariant expiresAt =
        co_await db.rpc(locks::slot_lock_expiry::name, expiryParameters(proId, employeeId, start));
    const QDateTime until = parseStoredInstant(expiresAt);
    // An unreadable expiry counts as held. E.g. an expiry of 10:05 at 10:03 UTC throws, while one
    // of 10:00 is stale and is replaced.
    if (!until.isValid() || until > brisq::nowUtc())
        throw SlotTakenException();
    // The stale claim is deleted and the insert is run again. If another caller claimed the start
    // in between, that insert's error propagates.
    co_await service._deleteSlotLock(proId, employeeId, start);
    co_await db.from(locks::table).insert(claim).execute();
}

QCoro::Task<void> BookingService::_deleteSlotLock(QString proId, QString employeeId,
                                                  QDateTime start)
{
    // Removes the claim matching the salon, the person and the exact UTC start.
    co_await client()
        .from(locks::table)
        .remove()
        .eq(locks::col::pro_id, proId)
        .eq(locks::col::employee_id, employeeId)
        .eq(locks::col::slot_start, isoUtc(start))
        .execute();
}

bool BookingService::_isSlotFree(const QDateTime &start, int totalMinutes,
                                 const QVariantList &bookedRows,
                                 const std::optional<QTimeZone> &zone)
{
    // The booked rows are turned into intervals, placed in the zone when one is given, before the
    // free check.
    return isSlotFree(start, totalMinutes, bookedIntervalsFromRows(bookedRows, zone));
}

} // namespace brisq::shared

#include "shared_lib/services/StatsService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/constants/CatalogueTables.h"
#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/stats/DashboardPeriods.h"
#include "shared_lib/stats/PeriodStats.h"
#include "shared_lib/stats/PeriodValues.h"

#include <QLocale>

#include <initializer_list>

namespace brisq::shared {

namespace {

namespace appt = tables::appointments;
namespace pros = tables::professionals;
namespace svc = tables::services;
namespace reviews = tables::reviews;
namespace claims = tables::loyalty_claims;

// Where a salon without a usable market is logged.
const QString kZoneLabel = QStringLiteral("Statistiques");

// What the statistics read of the owner's row.
struct Salon {
    std::optional<QVariant> openingHours; // none: no row
    std::optional<QTimeZone> zone;        // none: the machine's
    bool ownerBookable = true;            // the owner takes bookings personally
};

// The lower bound and the (excluded) upper bound of a period, as rows carry instants.
struct UtcBounds {
    QString lower;
    QString upper;
};

// The rows a period has of its own: its appointments and, for results, its reviews and claims.
struct OwnRows {
    QVariantList appointments;
    QVariantList reviews;
    QVariantList loyaltyClaims;
};

// The rows the same for every period of the salon.
struct SalonRows {
    stats::GroupServiceConfig groups;
    QStringList members;
};

// A flag that reads true unless stored false (missing and null read true).
bool unlessFalse(const QVariant &flag)
{
    return flag.typeId() != QMetaType::Bool || flag.toBool();
}

// The coroutines work on the client itself, never on the service object, so a temporary
// service may start them.

QCoro::Task<Salon> salonOn(backend::SupabaseClient &client, QString ownerId)
{
    const backend::SingleRowQuery query =
        client.from(pros::table)
            .select(columnList({pros::col::opening_hours, pros::col::market,
                                pros::col::is_bookable}))
            .eq(pros::col::id, ownerId)
            .maybeSingle();
    const std::optional<QVariantMap> row = co_await query.execute();
    Salon salon;
    if (!row)
        co_return salon;
    salon.openingHours = row->value(pros::col::opening_hours);
    salon.zone = salonLocation(row->value(pros::col::market).toString(), kZoneLabel);
    salon.ownerBookable = unlessFalse(row->value(pros::col::is_bookable));
    co_return salon;
}

QDateTime onSalonClock(QDate date, QTime time, const std::optional<QTimeZone> &zone)
{
    return zone ? QDateTime(date, time, *zone) : QDateTime(date, time, Qt::LocalTime);
}

UtcBounds boundsOf(const DateTimeRange &period, const std::optional<QTimeZone> &zone)
{
    const QDate afterLast = period.end.date().addDays(1);
    return {isoUtc(onSalonClock(period.start.date(), period.start.time(), zone)),
            isoUtc(zone ? afterLast.startOfDay(*zone) : afterLast.startOfDay())};
}

int availableMinutesOf(const Salon &salon, const DateTimeRange &period)
{
    return stats::availableMinutesOver(stats::weekdayMinutesOf(salon.openingHours),
                                       period.start.date(), period.end.date());
}

// The `employee_id` the appointments must have; none for the whole salon.
std::optional<QString> staffFilterOf(backend::SupabaseClient &client, const QString &employeeId)
{
    if (employeeId.isEmpty() || employeeId == stats::staff::all)
        return std::nullopt;
    if (employeeId == stats::staff::me)
        return signedInUserId(client);
    return employeeId;
}

QCoro::Task<QVariantList> appointmentsOn(backend::SupabaseClient &client, QString ownerId,
                                         UtcBounds bounds, std::optional<QString> staff)
{
    backend::SelectQuery query = client.from(appt::table)
                                     .select(stats::appointmentKeys().selectList())
                                     .eq(appt::col::pro_id, ownerId)
                                     .gte(appt::col::appointment_date, bounds.lower)
                                     .lt(appt::col::appointment_date, bounds.upper);
    if (staff)
        query = query.eq(appt::col::employee_id, *staff);
    // In time order, so the rows kept past the cap are the period's first, the same on every
    // read, and ties between equal figures fall the same way each time.
    co_return co_await query.order(appt::col::appointment_date, true)
        .order(appt::col::id, true)
        .limit(stats::appointmentRowCap)
        .execute();
}

// Rows of a salon-wide table whose `timeColumn` lies within the bounds; no limit.
QCoro::Task<QVariantList> periodRowsOn(backend::SupabaseClient &client, QString table,
                                       QString columns, QString ownerColumn, QString ownerId,
                                       QString timeColumn, UtcBounds bounds)
{
    co_return co_await client.from(table)
        .select(columns)
        .eq(ownerColumn, ownerId)
        .gte(timeColumn, bounds.lower)
        .lt(timeColumn, bounds.upper)
        .execute();
}

// Every staff member of the salon ("employee", "collaborator"), whatever their state: the
// members who can be booked are picked among them, and each has a catalogue of their own.
QCoro::Task<QVariantList> staffRowsOn(backend::SupabaseClient &client, QString ownerId)
{
    const QVariantList roles{QString(pros::role::employee), QString(pros::role::collaborator)};
    const QString columns =
        columnList({pros::col::id, pros::col::reservable, pros::col::archived, pros::col::active});
    co_return co_await client.from(pros::table)
        .select(columns)
        .eq(pros::col::salon_id, ownerId)
        .in(pros::col::role, roles)
        .execute();
}

// The members who can be booked: the owner unless they take no bookings personally, and the
// active staff who are neither archived nor kept from bookings; under a staff filter, that one
// member. (Whoever holds an appointment of the period counts too: the figures add them.)
QStringList membersOf(const QVariantList &staffRows, const QString &ownerId, bool ownerBookable,
                      const std::optional<QString> &staff)
{
    if (staff)
        return {*staff};
    QStringList members;
    if (ownerBookable)
        members.append(ownerId);
    for (const QVariant &value : staffRows) {
        const QVariantMap row = value.toMap();
        if (detail::storedTrue(row.value(pros::col::active)) &&
            unlessFalse(row.value(pros::col::reservable)) &&
            !detail::storedTrue(row.value(pros::col::archived)))
            members.append(row.value(pros::col::id).toString());
    }
    return members;
}

// The salon's catalogues (professional ids): the owner's and every staff member's, archived
// ones too, since the period's appointments may still name their services.
QVariantList cataloguesOf(const QVariantList &staffRows, const QString &ownerId)
{
    QVariantList catalogues{ownerId};
    for (const QVariant &row : staffRows)
        catalogues.append(row.toMap().value(pros::col::id));
    return catalogues;
}

// Throws the first failure among the reads, in the order given.
void passOnFirstFailure(std::initializer_list<const backend::OutcomeFailure *> reads)
{
    for (const backend::OutcomeFailure *read : reads) {
        if (!read->ok())
            read->rethrow();
    }
}

// No rows: the reads a forecast leaves out.
QCoro::Task<QVariantList> noRows()
{
    co_return QVariantList();
}

// The services with group booking on of the catalogues given, keyed by id: a member's own
// group service is booked by the place as the owner's is.
QCoro::Task<stats::GroupServiceConfig> groupsOn(backend::SupabaseClient &client,
                                                QVariantList catalogues)
{
    const QString columns =
        columnList({svc::col::id, svc::col::slot_capacity, svc::col::slot_capacity_overrides});
    const QVariantList rows = co_await client.from(svc::table)
                                  .select(columns)
                                  .in(QString(svc::col::pro_id), catalogues)
                                  .eq(svc::col::group_booking_enabled, true)
                                  .execute();
    stats::GroupServiceConfig groups;
    for (const QVariant &row : rows) {
        const QVariantMap service = row.toMap();
        groups.insert(service.value(svc::col::id).toString(), service);
    }
    co_return groups;
}

// The group services of every catalogue of the salon.
QCoro::Task<stats::GroupServiceConfig> salonGroupsOn(backend::SupabaseClient &client,
                                                     QString ownerId)
{
    const QVariantList staffRows = co_await staffRowsOn(client, ownerId);
    co_return co_await groupsOn(client, cataloguesOf(staffRows, ownerId));
}

// A period's own rows, all reads under way at once. Every read is awaited before the first
// failure (appointments, reviews, claims) is passed on, so none is left running unattended.
QCoro::Task<OwnRows> ownRowsOn(backend::SupabaseClient &client, QString ownerId, UtcBounds bounds,
                               std::optional<QString> staff, bool withReviewsAndClaims)
{
    QCoro::Task<QVariantList> appointmentsTask = appointmentsOn(client, ownerId, bounds, staff);
    QCoro::Task<QVariantList> reviewsTask =
        withReviewsAndClaims
            ? periodRowsOn(client, reviews::table,
                           columnList({reviews::col::appointment_id, reviews::col::rating}),
                           reviews::col::pro_id, ownerId, reviews::col::created_at, bounds)
            : noRows();
    QCoro::Task<QVariantList> claimsTask =
        withReviewsAndClaims
            ? periodRowsOn(client, claims::table,
                           columnList({claims::col::reward_type, claims::col::service_price}),
                           claims::col::pro_id, ownerId, claims::col::claimed_at, bounds)
            : noRows();
    const backend::Outcome<QVariantList> appointments =
        co_await backend::outcomeOf(std::move(appointmentsTask));
    const backend::Outcome<QVariantList> reviewRows =
        co_await backend::outcomeOf(std::move(reviewsTask));
    const backend::Outcome<QVariantList> claimRows =
        co_await backend::outcomeOf(std::move(claimsTask));
    passOnFirstFailure({&appointments, &reviewRows, &claimRows});
    co_return OwnRows{appointments.value(), reviewRows.value(), claimRows.value()};
}

// The salon's group services and members: the staff first, whose catalogues the services
// are read from.
QCoro::Task<SalonRows> salonRowsOn(backend::SupabaseClient &client, QString ownerId,
                                   bool ownerBookable, std::optional<QString> staff)
{
    const QVariantList staffRows = co_await staffRowsOn(client, ownerId);
    SalonRows rows;
    rows.groups = co_await groupsOn(client, cataloguesOf(staffRows, ownerId));
    rows.members = membersOf(staffRows, ownerId, ownerBookable, staff);
    co_return rows;
}

// The rows of a period as the figures take them.
stats::PeriodRows periodRowsOf(OwnRows own, const SalonRows &salonRows, const Salon &salon,
                               const DateTimeRange &period, const std::optional<QString> &staff,
                               const QString &ownerId, const QLocale &locale)
{
    stats::PeriodRows rows;
    rows.appointments = std::move(own.appointments);
    rows.reviews = std::move(own.reviews);
    rows.loyaltyClaims = std::move(own.loyaltyClaims);
    rows.groups = salonRows.groups;
    rows.members = salonRows.members;
    rows.unassignedMember = staff.value_or(ownerId);
    rows.availableMinutes = availableMinutesOf(salon, period);
    rows.zone = salon.zone;
    rows.locale = locale;
    return rows;
}

// The period's rows as the figures take them, all reads under way at once.
QCoro::Task<stats::PeriodRows> figureRowsOn(backend::SupabaseClient &client, QString ownerId,
                                            DateTimeRange period, QString employeeId,
                                            bool withReviewsAndClaims, QLocale locale = {})
{
    const Salon salon = co_await salonOn(client, ownerId);
    const UtcBounds bounds = boundsOf(period, salon.zone);
    const std::optional<QString> staff = staffFilterOf(client, employeeId);
    QCoro::Task<OwnRows> ownTask = ownRowsOn(client, ownerId, bounds, staff, withReviewsAndClaims);
    QCoro::Task<SalonRows> salonTask = salonRowsOn(client, ownerId, salon.ownerBookable, staff);
    const backend::Outcome<OwnRows> own = co_await backend::outcomeOf(std::move(ownTask));
    const backend::Outcome<SalonRows> salonRows = co_await backend::outcomeOf(std::move(salonTask));
    passOnFirstFailure({&own, &salonRows});
    co_return periodRowsOf(own.value(), salonRows.value(), salon, period, staff, ownerId, locale);
}

QCoro::Task<QVariantMap> statsOn(backend::SupabaseClient &client, QString ownerId,
                                 DateTimeRange period, QString employeeId, QLocale locale,
                                 stats::PeriodKind kind)
{
    const bool past = kind == stats::PeriodKind::Results;
    const stats::PeriodRows rows = co_await figureRowsOn(
        client, std::move(ownerId), std::move(period), std::move(employeeId), past, locale);
    co_return past ? stats::pastStatsOf(rows) : stats::futureStatsOf(rows);
}

// The period and the one before read together: the salon, its group services and members once
// for both, each period's own rows once (stats::previousPeriodOf ends before the period's first
// day, so no row belongs to both).
QCoro::Task<ResultsStats> resultsOn(backend::SupabaseClient &client, QString ownerId,
                                    DateTimeRange period, QString employeeId, QLocale locale)
{
    const Salon salon = co_await salonOn(client, ownerId);
    const std::optional<QString> staff = staffFilterOf(client, employeeId);
    const DateTimeRange before = stats::previousPeriodOf(period);
    QCoro::Task<OwnRows> nowTask =
        ownRowsOn(client, ownerId, boundsOf(period, salon.zone), staff, true);
    QCoro::Task<OwnRows> thenTask =
        ownRowsOn(client, ownerId, boundsOf(before, salon.zone), staff, true);
    QCoro::Task<SalonRows> salonTask = salonRowsOn(client, ownerId, salon.ownerBookable, staff);
    const backend::Outcome<OwnRows> now = co_await backend::outcomeOf(std::move(nowTask));
    const backend::Outcome<OwnRows> then = co_await backend::outcomeOf(std::move(thenTask));
    const backend::Outcome<SalonRows> salonRows = co_await backend::outcomeOf(std::move(salonTask));
    passOnFirstFailure({&now, &then, &salonRows});
    const stats::PeriodRows current =
        periodRowsOf(now.value(), salonRows.value(), salon, period, staff, ownerId, locale);
    const stats::PeriodRows previous =
        periodRowsOf(then.value(), salonRows.value(), salon, before, staff, ownerId, locale);
    ResultsStats results;
    results.figures = stats::pastStatsOf(current);
    results.previous = stats::pastStatsOf(previous);
    results.appointments.rows = current.appointments;
    results.appointments.zone = salon.zone;
    results.appointments.truncated = stats::reachedRowCap(current.appointments.size());
    co_return results;
}

QCoro::Task<PeriodOccupation> occupationOn(backend::SupabaseClient &client, QString ownerId,
                                           DateTimeRange period, QString employeeId,
                                           stats::PeriodKind kind)
{
    const stats::PeriodRows rows = co_await figureRowsOn(client, std::move(ownerId),
                                                         std::move(period), std::move(employeeId),
                                                         false);
    co_return PeriodOccupation{stats::occupationOf(rows, kind),
                               stats::reachedRowCap(rows.appointments.size())};
}

QCoro::Task<PeriodAppointments> appointmentsOfPeriodOn(backend::SupabaseClient &client,
                                                       QString ownerId, DateTimeRange period,
                                                       QString employeeId)
{
    const Salon salon = co_await salonOn(client, ownerId);
    PeriodAppointments read;
    read.zone = salon.zone;
    const UtcBounds bounds = boundsOf(period, salon.zone);
    const std::optional<QString> staff = staffFilterOf(client, employeeId);
    read.rows = co_await appointmentsOn(client, ownerId, bounds, staff);
    read.truncated = stats::reachedRowCap(read.rows.size());
    co_return read;
}

QCoro::Task<int> availableMinutesOn(backend::SupabaseClient &client, QString ownerId,
                                    DateTimeRange period)
{
    const Salon salon = co_await salonOn(client, ownerId);
    co_return availableMinutesOf(salon, period);
}

QCoro::Task<std::optional<QTimeZone>> zoneOn(backend::SupabaseClient &client, QString ownerId)
{
    const Salon salon = co_await salonOn(client, ownerId);
    co_return salon.zone;
}

} // namespace

StatsService::StatsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

StatsService &StatsService::instance()
{
    static StatsService service;
    return service;
}

QCoro::Task<QVariantMap> StatsService::calculatePastStats(QString ownerId, DateTimeRange period,
                                                          QString employeeId, QString locale) const
{
    const QLocale language(locale.isEmpty() ? QStringLiteral("es") : locale);
    return statsOn(backendClient(m_client), std::move(ownerId), std::move(period),
                   std::move(employeeId), language, stats::PeriodKind::Results);
}

QCoro::Task<ResultsStats> StatsService::calculateResultsStats(QString ownerId,
                                                             DateTimeRange period,
                                                             QString employeeId,
                                                             QString locale) const
{
    const QLocale language(locale.isEmpty() ? QStringLiteral("es") : locale);
    return resultsOn(backendClient(m_client), std::move(ownerId), std::move(period),
                     std::move(employeeId), language);
}

QCoro::Task<QVariantMap> StatsService::calculateFutureStats(QString ownerId, DateTimeRange period,
                                                            QString employeeId,
                                                            QString locale) const
{
    const QLocale language = locale.isEmpty() ? QLocale() : QLocale(locale);
    return statsOn(backendClient(m_client), std::move(ownerId), std::move(period),
                   std::move(employeeId), language, stats::PeriodKind::Forecast);
}

QCoro::Task<PeriodAppointments> StatsService::readAppointments(QString ownerId,
                                                               DateTimeRange period,
                                                               QString employeeId) const
{
    return appointmentsOfPeriodOn(backendClient(m_client), std::move(ownerId), std::move(period),
                                  std::move(employeeId));
}

QCoro::Task<PeriodOccupation> StatsService::occupation(QString ownerId, DateTimeRange period,
                                                      QString employeeId,
                                                      stats::PeriodKind kind) const
{
    return occupationOn(backendClient(m_client), std::move(ownerId), std::move(period),
                        std::move(employeeId), kind);
}

QCoro::Task<int> StatsService::computeAvailableMinutes(QString ownerId, DateTimeRange period) const
{
    return availableMinutesOn(backendClient(m_client), std::move(ownerId), std::move(period));
}

QCoro::Task<stats::GroupServiceConfig> StatsService::fetchGroupServiceConfig(QString ownerId) const
{
    return salonGroupsOn(backendClient(m_client), std::move(ownerId));
}

QCoro::Task<std::optional<QTimeZone>> StatsService::salonZone(QString ownerId) const
{
    return zoneOn(backendClient(m_client), std::move(ownerId));
}

int StatsService::weightedOccupiedMinutes(const QVariantList &rows,
                                          const stats::GroupServiceConfig &groups,
                                          const std::optional<QTimeZone> &zone,
                                          QMap<QDate, int> *byDayOut)
{
    return stats::weightedOccupiedMinutes(rows, groups, zone, byDayOut);
}

int StatsService::_resolveCapacity(const QVariantMap &service, const QDateTime &slotStart)
{
    return stats::resolveCapacity(service, slotStart);
}

} // namespace brisq::shared

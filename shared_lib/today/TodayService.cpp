/*
 * Gathers what the day screen shows for one viewer. That means the salon's confirmed appointments
 * for the salon's current day, the next one and its client's visit count, the day's opening hours
 * and the figures so far. It also offers separate counts and checks read on demand. day() resolves
 * the salon's time zone first, because the day's bounds depend on it, then creates the figures
 * task. Next it awaits the rows, the next client's visits and the hours in turn, and collects the
 * figures last. Helpers that run after a wait take the client by reference and other values by
 * copy, rather than reaching through the service.
 */
#include "shared_lib/today/TodayService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/booking/AppointmentDetails.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/AgendaService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StatsService.h"
#include "shared_lib/utils/TransientRetry.h"
#include "shared_lib/utils/VariantNumbers.h"

namespace brisq::shared {

namespace {

namespace appt = tables::appointments;
namespace pros = tables::professionals;
namespace loyalty = tables::loyalty;
namespace reactivate = tables::count_clients_to_reactivate;

backend::TransformQuery dayQuery(backend::SupabaseClient &client, const RoleInfo &viewer,
                                 const QDateTime &start, const QDateTime &end)
{
    backend::SelectQuery select = client.from(appt::table)
                                      .select()
                                      .eq(appt::col::pro_id, viewer.ownerId)
                                      .eq(appt::col::status, appt::status::confirmed)
                                      .gte(appt::col::appointment_date, isoUtc(start))
                                      .lt(appt::col::appointment_date, isoUtc(end));
    // A non-owner sees only the appointments assigned to them.
    if (!viewer.isOwner)
        select = select.eq(appt::col::employee_id, viewer.userId);
    // Ascending here, unlike the period lists, because nextAppointmentOf returns the first later
    // row it meets.
    return select.order(appt::col::appointment_date, true);
}

backend::SingleRowQuery visitsQuery(backend::SupabaseClient &client, const QString &ownerId,
                                    const QString &clientId)
{
    return client.from(loyalty::table)
        .select(columnList({loyalty::col::visit_count}))
        .eq(loyalty::col::client_id, clientId)
        .eq(loyalty::col::pro_id, ownerId)
        .maybeSingle();
}

backend::TransformQuery depositsQuery(backend::SupabaseClient &client, const QString &ownerId)
{
    // Matches every confirmed appointment with a submitted deposit, with no date bound.
    return client.from(appt::table)
        .select(columnList({appt::col::id}))
        .eq(appt::col::pro_id, ownerId)
        .eq(appt::col::prepayment_status, appt::prepayment_status::submitted)
        .eq(appt::col::status, appt::status::confirmed)
        .order(appt::col::appointment_date, true);
}

backend::SingleRowQuery ownRowQuery(backend::SupabaseClient &client, const QString &id,
                                    const QString &columns)
{
    return client.from(pros::table).select(columns).eq(pros::col::id, id).maybeSingle();
}

QVariantMap ownerParameters(const QString &ownerId)
{
    return {{reactivate::p_pro_id, ownerId}};
}

// The procedure's answer, asked again on network trouble. A plain function: a lambda made in a
// co_await statement loses its captures under GCC 12 (coroutines.md).
QCoro::Task<QVariant> reactivationCount(backend::SupabaseClient &client, QVariantMap parameters)
{
    // The lambda copies the parameters but refers to the client, which must outlive the retried
    // task.
    return retryTransient<QVariant>(
        [&client, parameters] { return client.rpc(reactivate::name, parameters); });
}

// The owner's hours of that date's weekday. A free function: day() calls it after a wait,
// when its service may be gone (coroutines.md).
QCoro::Task<DayOpening> openingOf(backend::SupabaseClient &db, QString ownerId, QDate salonDay)
{
    // Made on a line of its own: a braced list in a co_await expression (coroutines.md).
    const QString hoursColumn = columnList({pros::col::opening_hours});
    const std::optional<QVariantMap> owner =
        co_await retried(ownRowQuery(db, ownerId, hoursColumn));
    // A missing owner row passes an empty QVariant to weekFromMap; the date's weekday key then
    // picks that day's hours from the result.
    co_return weekFromMap(owner ? owner->value(pros::col::opening_hours) : QVariant())
        .value(QString(weekdayKeyOf(salonDay)));
}

} // namespace

std::optional<QVariantMap> nextAppointmentOf(const QVariantList &dayRows, const QDateTime &now)
{
    for (const QVariant &row : dayRows) {
        const QVariantMap appointment = row.toMap();
        // The test is strictly after now, so an appointment starting at this very instant is not
        // next. The first match is returned, so the rows must come in ascending start order.
        if (appointmentDetailsOf(appointment, now).start > now)
            return appointment;
    }
    return std::nullopt;
}

DayPhase dayPhaseOf(const DayOpening &opening, QTime salonTime)
{
    // An empty or reversed span, such as opening at 22:00 and closing at 02:00, counts as closed.
    if (opening.closed() || opening.closeMinutes() <= opening.openMinutes())
        return DayPhase::Closed;
    // Example with hours 09:00–18:00 (540–1080): 08:59 is 539, NotStarted; 09:00 is Open; 18:00 is
    // 1080, Over. Seconds are ignored.
    const int minute = salonTime.hour() * 60 + salonTime.minute();
    if (minute < opening.openMinutes())
        return DayPhase::NotStarted;
    return minute < opening.closeMinutes() ? DayPhase::Open : DayPhase::Over;
}

TodayService::TodayService(backend::SupabaseClient *client)
    : m_client(client)
{
}

TodayService &TodayService::instance()
{
    // One shared service on a null client, which means the process's client.
    static TodayService service;
    return service;
}

QCoro::Task<TodayDay> TodayService::day(RoleInfo viewer, QString locale, QDateTime now) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    TodayDay day;
    day.zone = co_await AgendaService(m_client).salonZoneOf(viewer.ownerId);
    // Without a known zone, the day is taken in the machine's local time.
    const QDateTime salonNow = day.zone ? now.toTimeZone(*day.zone) : now.toLocalTime();
    const QDateTime start = day.zone ? salonNow.date().startOfDay(*day.zone)
                                     : salonNow.date().startOfDay();
    // The end is the next date's start in the same zone, so a day lengthened or shortened by a
    // clock change is still covered whole.
    const QDateTime end = day.zone ? salonNow.date().addDays(1).startOfDay(*day.zone)
                                   : salonNow.date().addDays(1).startOfDay();

    // The figures are read alongside the day's rows.
    const DateTimeRange period{start, salonNow};
    // The figures run from the start of the salon's day up to now. A non-owner's figures are
    // limited to their own id, while the owner passes an empty id.
    QCoro::Task<QVariantMap> figures = StatsService(&db).calculatePastStats(
        viewer.ownerId, period, viewer.isOwner ? QString() : viewer.userId, locale);
    // The figures task was created before this wait and is awaited last, after the rows, visits
    // and hours.
    day.appointments = co_await retried(dayQuery(db, viewer, start, end));
    // now and salonNow are the same instant, so either suits this comparison.
    day.next = nextAppointmentOf(day.appointments, now);
    const QString clientId =
        day.next ? day.next->value(appt::col::client_id).toString() : QString();
    // The visit count is read only when the next appointment has a client id; otherwise it keeps
    // its default.
    if (!clientId.isEmpty()) {
        const std::optional<QVariantMap> visits =
            co_await retried(visitsQuery(db, viewer.ownerId, clientId));
        if (visits)
            day.nextVisitCount = visits->value(loyalty::col::visit_count).toInt();
    }
    day.opening = co_await openingOf(db, viewer.ownerId, salonNow.date());
    day.stats = co_await std::move(figures);
    co_return day;
}

QCoro::Task<DayOpening> TodayService::opening(QString ownerId, QDate salonDay) const
{
    backend::SupabaseClient &db = backendClient(m_client); // throws inside the task
    co_return co_await openingOf(db, std::move(ownerId), salonDay);
}

QCoro::Task<int> TodayService::depositsToValidate(QString ownerId) const
{
    const QVariantList rows = co_await retried(depositsQuery(backendClient(m_client), ownerId));
    co_return int(rows.size());
}

QCoro::Task<int> TodayService::clientsToReactivate(QString ownerId) const
{
    const QVariant value =
        co_await reactivationCount(backendClient(m_client), ownerParameters(ownerId));
    // An answer that is not a number, null included, counts as 0.
    co_return isNumber(value) ? int(value.toLongLong()) : 0;
}

QCoro::Task<bool> TodayService::positionMissing(QString ownerId) const
{
    const QString columns = columnList({pros::col::latitude, pros::col::longitude});
    const std::optional<QVariantMap> row =
        co_await retried(ownRowQuery(backendClient(m_client), ownerId, columns));
    // True when the row is missing or either coordinate is null; a stored 0 counts as present.
    co_return !row || row->value(pros::col::latitude).isNull()
        || row->value(pros::col::longitude).isNull();
}

QCoro::Task<QString> TodayService::firstName(QString professionalId) const
{
    const QString columns = columnList({pros::col::first_name});
    const std::optional<QVariantMap> row =
        co_await retried(ownRowQuery(backendClient(m_client), professionalId, columns));
    // No row gives an empty name.
    co_return row ? row->value(pros::col::first_name).toString() : QString();
}

} // namespace brisq::shared

/*
 * Builds the agenda's backend reads and runs each one as a free coroutine that holds only the
 * SupabaseClient pointer, so the service object may go away while a read is pending. The public
 * methods only pass m_client and their arguments on. Each query is built as a plain value first,
 * then awaited through retried or retryTransient. The appointment list and the deposit check both
 * start from appointmentsSelect, so they filter by the same owner, period, person and service.
 * Rows from other tables come back converted with the table's renames.
 */
#include "shared_lib/services/AgendaService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/availability/UnavailabilityRules.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/OverdueDepositCancels.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::shared {

namespace appt = tables::appointments;

// The list is built once on first call, as a function-local static, and every caller gets a
// reference to that one string.
const QString &AgendaService::appointmentColumns()
{
    static const QString columns = columnList({
        appt::col::id,
        appt::col::pro_id,
        appt::col::employee_id,
        appt::col::client_id,
        appt::col::client_name,
        appt::col::service_id,
        appt::col::service_name,
        appt::col::appointment_date,
        appt::col::duration,
        appt::col::status,
        appt::col::price,
        appt::col::price_pending,
        appt::col::is_loyalty_reward,
        appt::col::prepayment_required,
        appt::col::prepayment_amount,
        appt::col::prepayment_deadline,
        appt::col::prepayment_status,
        appt::col::pending_change_request_id,
        appt::col::is_multi_session,
        appt::col::session_number,
        appt::col::total_sessions,
        appt::col::series_id,
        appt::col::questionnaire,
        appt::col::questionnaire_answers,
        appt::col::sub_profile_name,
        appt::col::sub_profile_type,
        appt::col::sub_profile_pet_type,
        appt::col::sub_profile_notes,
    });
    return columns;
}

namespace {

// Remote procedure: how many appointments each day of a run of days holds, rows of
// {day_index, appointments} (days without any left out).
namespace day_counts {
constexpr QLatin1StringView name{"agenda_day_counts"};
constexpr QLatin1StringView p_pro_id{"p_pro_id"};
constexpr QLatin1StringView p_day_starts{"p_day_starts"};   // each day's start, then the end
constexpr QLatin1StringView p_employee_id{"p_employee_id"}; // null: every person
constexpr QLatin1StringView p_service_id{"p_service_id"};   // null: every service
constexpr QLatin1StringView day_index{"day_index"};
constexpr QLatin1StringView appointments{"appointments"};
} // namespace day_counts

// Built outside the coroutines: the query is a plain value they await.
backend::SelectQuery appointmentsSelect(backend::SupabaseClient &client, const AgendaQuery &q)
{
    // The period is half-open (at or after start, strictly before end), and both bounds go out as
    // UTC ISO text.
    backend::SelectQuery select = client.from(appt::table)
                                      .select(AgendaService::appointmentColumns())
                                      .eq(appt::col::pro_id, q.ownerId)
                                      .gte(appt::col::appointment_date, isoUtc(q.start))
                                      .lt(appt::col::appointment_date, isoUtc(q.end));
    // An empty id adds no filter, in line with AgendaQuery's empty-means-every rule.
    if (!q.employeeId.isEmpty())
        select = select.eq(appt::col::employee_id, q.employeeId);
    if (!q.serviceId.isEmpty())
        select = select.eq(appt::col::service_id, q.serviceId);
    return select;
}

backend::TransformQuery appointmentsQuery(backend::SupabaseClient &client, const AgendaQuery &q)
{
    // The true flag sorts ascending, so the earliest appointment comes first.
    return appointmentsSelect(client, q).order(appt::col::appointment_date, true);
}

// Every column of the table's rows that belong to the professional.
backend::TransformQuery ownRows(backend::SupabaseClient &client, QLatin1StringView table,
                                QLatin1StringView ownerColumn, const QString &professionalId)
{
    return client.from(table).select().eq(ownerColumn, professionalId);
}

QCoro::Task<QVariantList> legacyRows(backend::TransformQuery query, Renames renames)
{
    const QVariantList rows = co_await retried(query);
    co_return rowsToLegacy(rows, renames);
}

// The coroutine works on the client, never on the service object, which may go first.
QCoro::Task<QVariantList> appointmentsOn(backend::SupabaseClient *client, AgendaQuery query,
                                         std::optional<RoleInfo> viewer)
{
    // The query and viewer are taken by value so they stay alive across the co_await after the
    // caller's frame is gone.
    const QVariantList rows = co_await retried(appointmentsQuery(backendClient(client), query));
    if (viewer)
        OverdueDepositCancels::apply(*viewer, rows, client);
    co_return rows;
}

QCoro::Task<QList<int>> countsPerDayOn(backend::SupabaseClient *client, AgendaQuery query,
                                       QList<QDateTime> dayStarts)
{
    namespace counts = day_counts;
    // Every day start is sent, followed by the query's end, so n days give n+1 bounds. For three
    // days Mon, Tue, Wed, the four bounds are their three starts and the query's end.
    QVariantList bounds;
    for (const QDateTime &start : std::as_const(dayStarts))
        bounds.append(isoUtc(start));
    bounds.append(isoUtc(query.end));
    // An empty id is sent as a null QVariant, which the procedure treats as no filter.
    const auto idOrNull = [](const QString &id) {
        return id.isEmpty() ? QVariant() : QVariant(id);
    };
    const QVariantMap parameters{{counts::p_pro_id, query.ownerId},
                                 {counts::p_day_starts, bounds},
                                 {counts::p_employee_id, idOrNull(query.employeeId)},
                                 {counts::p_service_id, idOrNull(query.serviceId)}};
    backend::SupabaseClient *db = &backendClient(client);
    // The lambda captures the resolved client and a copy of the parameters, so each retry issues a
    // fresh rpc call.
    std::function<QCoro::Task<QVariant>()> count = [db, parameters] {
        return db->rpc(counts::name, parameters);
    };
    const QVariant answer = co_await retryTransient<QVariant>(std::move(count));
    // Days the procedure leaves out stay at zero, and an index outside 0..n-1 is ignored. For
    // seven days and a single row {day_index 2, appointments 5}, the result is [0,0,5,0,0,0,0].
    QList<int> perDay(dayStarts.size(), 0);
    for (const QVariant &entry : answer.toList()) {
        const QVariantMap row = entry.toMap();
        const qsizetype day = row.value(counts::day_index).toLongLong();
        if (day >= 0 && day < perDay.size())
            perDay[day] = row.value(counts::appointments).toInt();
    }
    co_return perDay;
}

QCoro::Task<void> overdueDepositsChecked(backend::SupabaseClient *client, AgendaQuery query,
                                         RoleInfo viewer)
{
    // The rule itself decides on the start, the deadline and the deposit's status: only the
    // rows it can never take stay on the server.
    const backend::TransformQuery withDeposits =
        appointmentsSelect(backendClient(client), query).eq(appt::col::prepayment_required, true);
    // Only rows needing a prepayment are fetched. The coroutine returns nothing, so its only
    // effect is what OverdueDepositCancels::apply does with these rows.
    const QVariantList rows = co_await retried(withDeposits);
    OverdueDepositCancels::apply(viewer, rows, client);
}

// The viewer's own rules and the owner's, read at once; of the owner's only the salon's
// closures are kept.
QCoro::Task<QVariantList> memberRulesOn(backend::SupabaseClient *client, RoleInfo viewer)
{
    namespace rules = tables::unavailabilities;
    // A single in filter fetches both the viewer's and the owner's rows in one round trip.
    const backend::TransformQuery both =
        backendClient(client)
            .from(rules::table)
            .select()
            .in(rules::col::pro_id, QVariantList{viewer.userId, viewer.ownerId});
    const QVariantList rows = co_await retried(both);
    QVariantList own;
    QVariantList owners;
    for (const QVariant &row : rows) {
        // Rows are split by pro_id. unavailabilityRulesFor sends the case userId == ownerId
        // elsewhere, so here every row that is not the viewer's belongs to the owner.
        if (row.toMap().value(rules::col::pro_id).toString() == viewer.userId)
            own.append(row);
        else
            owners.append(row);
    }
    // Of the owner's rows, only those UnavailabilityTarget::salon() lets through are appended,
    // after the viewer's own.
    own.append(UnavailabilityTarget::salon().visible(owners));
    co_return rowsToLegacy(own, renames::unavailabilities());
}

QCoro::Task<std::optional<QTimeZone>> zoneOf(backend::SingleRowQuery query)
{
    namespace pros = tables::professionals;
    const std::optional<QVariantMap> row = co_await retried(query);
    // When maybeSingle finds no row, the result is nullopt and no zone is looked up.
    if (!row)
        co_return std::nullopt;
    // The row's market column alone decides the zone.
    co_return salonLocation(row->value(pros::col::market).toString(), QStringLiteral("Agenda"));
}

} // namespace

AgendaService::AgendaService(backend::SupabaseClient *client)
    : m_client(client)
{
}

// This is a process-wide instance, built on first use with a null client.
AgendaService &AgendaService::instance()
{
    static AgendaService service;
    return service;
}

QCoro::Task<QVariantList> AgendaService::appointmentsBetween(AgendaQuery query,
                                                             std::optional<RoleInfo> viewer) const
{
    // The call forwards to the free coroutine with m_client, so the returned task holds no
    // reference to this object.
    return appointmentsOn(m_client, std::move(query), std::move(viewer));
}

QCoro::Task<QList<int>> AgendaService::appointmentsPerDay(AgendaQuery query,
                                                          QList<QDateTime> dayStarts) const
{
    return countsPerDayOn(m_client, std::move(query), std::move(dayStarts));
}

QCoro::Task<void> AgendaService::checkOverdueDeposits(AgendaQuery query, RoleInfo viewer) const
{
    return overdueDepositsChecked(m_client, std::move(query), std::move(viewer));
}

QCoro::Task<std::optional<QTimeZone>> AgendaService::salonZoneOf(QString ownerId) const
{
    namespace pros = tables::professionals;
    return zoneOf(backendClient(m_client)
                      .from(pros::table)
                      .select(columnList({pros::col::market}))
                      .eq(pros::col::id, ownerId)
                      .maybeSingle());
}

QCoro::Task<QVariantList> AgendaService::servicesOf(QString professionalId) const
{
    // A ServiceCatalogueService built on the same client does the read.
    return ServiceCatalogueService(m_client).servicesOf(std::move(professionalId));
}

QCoro::Task<QVariantList> AgendaService::unavailabilityRulesOf(QString professionalId) const
{
    namespace rules = tables::unavailabilities;
    return legacyRows(
        ownRows(backendClient(m_client), rules::table, rules::col::pro_id, professionalId),
        renames::unavailabilities());
}

QCoro::Task<QVariantList> AgendaService::unavailabilityRulesFor(RoleInfo viewer) const
{
    // An owner, or a viewer listed as their own owner, gets only their own rules. Anyone else gets
    // their own rules plus the salon's closures.
    if (viewer.isOwner || viewer.ownerId == viewer.userId)
        return unavailabilityRulesOf(viewer.userId);
    return memberRulesOn(m_client, std::move(viewer));
}

} // namespace brisq::shared

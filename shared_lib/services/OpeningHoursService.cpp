/*
 * Reads and writes the owner's opening_hours on their professionals row, and keeps the recurring
 * shop closures in step with it. Reads go through readStoredHours and writes through storeHours;
 * the week conversions and the closure plan come from the ClosureSync helpers. writeWeek,
 * syncClosures and closeWeekdays hold a SetupChangeNotice for unavailabilityChanged. Each method
 * that writes checks ownership before any backend call.
 */
#include "shared_lib/services/OpeningHoursService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/availability/AvailabilityErrors.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceSupport.h"

#include <stdexcept>

namespace brisq::shared {

namespace {

namespace pro = tables::professionals;
namespace rules = tables::unavailabilities;

void requireOwner(const RoleInfo &editor)
{
    // An owner flag without a user id is refused too, since that id is the row every read and
    // write targets.
    if (!editor.isOwner || editor.userId.isEmpty())
        throw NotSalonOwnerError();
}

QList<ClosureRule> closureRulesOf(const QVariantList &rows)
{
    QList<ClosureRule> closures;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        // Each row maps to its id and days; a row lacking days gives an empty list.
        closures.append(
            {map.value(rules::col::id).toString(), map.value(rules::col::days).toStringList()});
    }
    return closures;
}

QVariantMap newClosureRow(const QString &ownerId, const QStringList &days)
{
    // New closures are full-day recurring shop rules on the owner's row, matching the filters
    // syncClosures reads with, so the next sync finds them.
    return {{QString(rules::col::pro_id), ownerId},
            {QString(rules::col::type), QString(rules::type::recurring)},
            {QString(rules::col::scope), QString(rules::scope::shop)},
            {QString(rules::col::days), days},
            {QString(rules::col::full_day), true}};
}

} // namespace

OpeningHoursService::OpeningHoursService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<Week> OpeningHoursService::readWeek() const
{
    const QString userId = signedInUserId(backendClient(m_client));
    const QVariant stored = co_await readStoredHours(userId);
    co_return weekFromMap(stored);
}

QCoro::Task<void> OpeningHoursService::writeWeek(RoleInfo editor, Week week) const
{
    // The hours are told changed on their own too: a save whose closures never follow still
    // changed what Today and the agenda show.
    const SetupChangeNotice notice(&SalonSetupChanges::unavailabilityChanged);
    requireOwner(editor);
    // Every weekday key must be present; a partial week throws before anything is written.
    for (const QLatin1StringView key : weekdayKeys) {
        if (!week.contains(QString(key)))
            throw std::invalid_argument("incomplete_week");
    }
    co_await storeHours(editor.userId, weekToStored(week));
}

QCoro::Task<void> OpeningHoursService::syncClosures(RoleInfo editor, Week week) const
{
    const SetupChangeNotice notice(&SalonSetupChanges::unavailabilityChanged);
    requireOwner(editor);
    backend::SupabaseClient &db = backendClient(m_client);
    // Only these four columns are read, and the filters select exactly the kind of rule
    // newClosureRow creates.
    const QString columns =
        columnList({rules::col::id, rules::col::days, rules::col::full_day, rules::col::scope});
    const QVariantList rows = co_await db.from(rules::table)
                                  .select(columns)
                                  .eq(rules::col::pro_id, editor.userId)
                                  .eq(rules::col::type, rules::type::recurring)
                                  .eq(rules::col::scope, rules::scope::shop)
                                  .eq(rules::col::full_day, true)
                                  .execute();
    // closureSyncPlan compares the existing rules with the week's closed days. Its steps run in
    // order, each awaited, so a throwing write leaves the earlier steps applied.
    const QList<ClosureStep> steps = closureSyncPlan(closureRulesOf(rows), week);
    for (const ClosureStep &step : steps) {
        switch (step.kind) {
        case ClosureStep::Kind::Insert:
            co_await db.from(rules::table)
                .insert(newClosureRow(editor.userId, step.days))
                .execute();
            break;
        case ClosureStep::Kind::Update: {
            const QVariantMap days{{QString(rules::col::days), step.days}};
            // An update changes only the days; the rule keeps its id, type and scope.
            co_await db.from(rules::table).update(days).eq(rules::col::id, step.id).execute();
            break;
        }
        case ClosureStep::Kind::Delete:
            co_await db.from(rules::table).remove().eq(rules::col::id, step.id).execute();
            break;
        }
    }
}

QCoro::Task<void> OpeningHoursService::closeWeekdays(RoleInfo editor, QStringList days) const
{
    const SetupChangeNotice notice(&SalonSetupChanges::unavailabilityChanged);
    requireOwner(editor);
    // The copy carries m_client, so storeHours after the read does not go through this object.
    const OpeningHoursService service = *this; // this one may be gone after the first wait
    const QVariant stored = co_await readStoredHours(editor.userId);
    co_await service.storeHours(editor.userId, shared::closeWeekdays(stored, days));
}

QCoro::Task<void> OpeningHoursService::reopenWeekdays(RoleInfo editor, QStringList days) const
{
    requireOwner(editor);
    const OpeningHoursService service = *this; // this one may be gone after the first wait
    const QVariant stored = co_await readStoredHours(editor.userId);
    const std::optional<QVariantMap> reopened = shared::reopenWeekdays(stored, days);
    // No result means there is nothing to store, so the update is skipped.
    if (reopened)
        co_await service.storeHours(editor.userId, *reopened);
}

QCoro::Task<QVariant> OpeningHoursService::readStoredHours(QString ownerId) const
{
    const std::optional<QVariantMap> row = co_await backendClient(m_client)
                                               .from(pro::table)
                                               .select(QString(pro::col::opening_hours))
                                               .eq(pro::col::id, ownerId)
                                               .maybeSingle()
                                               .execute();
    // With no row this gives an invalid QVariant, the same as a row without the column would.
    co_return row ? row->value(pro::col::opening_hours) : QVariant();
}

QCoro::Task<void> OpeningHoursService::storeHours(QString ownerId, QVariantMap hours) const
{
    // The given map replaces the whole column; nothing is merged with what is stored.
    const QVariantMap values{{QString(pro::col::opening_hours), hours}};
    co_await backendClient(m_client)
        .from(pro::table)
        .update(values)
        .eq(pro::col::id, ownerId)
        .execute();
}

} // namespace brisq::shared

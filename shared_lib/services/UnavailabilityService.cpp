#include "shared_lib/services/UnavailabilityService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/availability/AvailabilityErrors.h"
#include "shared_lib/availability/ClosureSync.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/services/OpeningHoursService.h"
#include "shared_lib/services/SalonSetupChanges.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QUuid>

namespace brisq::shared {

namespace {

namespace rules = tables::unavailabilities;

const QString kUndoLabel = QStringLiteral("Unavailability.undoAfterFailure");

void requireAllowed(const RoleInfo &editor, const UnavailabilityTarget &target)
{
    if (editor.userId.isEmpty() || !target.allowedFor(editor.isOwner))
        throw NotSalonOwnerError();
}

bool closesSalonDays(const UnavailabilityTarget &target, const RuleDraft &draft)
{
    return target.kind() == UnavailabilityTarget::Kind::Salon && draft.recurring && draft.fullDay;
}

QList<ClosureRule> salonClosures(const QVariantList &rows)
{
    QList<ClosureRule> closures;
    for (const QVariant &row : rows) {
        const QVariantMap rule = row.toMap();
        if (isSalonClosure(rule)) {
            const RuleParts parts = partsOf(rule);
            closures.append({parts.id, parts.days});
        }
    }
    return closures;
}

} // namespace

UnavailabilityService::UnavailabilityService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QVariantList>
UnavailabilityService::readRules(RoleInfo editor, UnavailabilityTarget target, RuleKind kind) const
{
    requireAllowed(editor, target);
    const bool recurring = kind == RuleKind::Recurring;
    // Chosen before the co_await: GCC 12 destroys a conditional's temporaries twice there.
    const QLatin1StringView type = recurring ? rules::type::recurring : rules::type::punctual;
    const QString orderColumn = recurring ? rules::col::created_at : rules::col::start_date;
    const QVariantList rows = co_await backendClient(m_client)
                                  .from(rules::table)
                                  .select()
                                  .eq(rules::col::pro_id, target.proId(editor.userId))
                                  .eq(rules::col::type, type)
                                  .order(orderColumn)
                                  .execute();
    co_return target.visible(rowsToLegacy(rows, renames::unavailabilities()));
}

QCoro::Task<void> UnavailabilityService::addRule(RoleInfo editor, UnavailabilityTarget target,
                                                 RuleDraft draft) const
{
    const SetupChangeNotice notice(&SalonSetupChanges::unavailabilityChanged);
    requireAllowed(editor, target);
    if (const std::optional<RuleProblem> problem = ruleProblem(draft))
        throw RuleRefusedError(*problem);
    backend::SupabaseClient &db = backendClient(m_client);
    // The id is ours, so the rule can be taken back if closing its weekdays fails.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVariantMap row = toRow(target.withScope(draftToLegacy(draft)), renames::unavailabilities());
    row.insert(QString(rules::col::id), id);
    row.insert(QString(rules::col::pro_id), target.proId(editor.userId));
    co_await db.from(rules::table).insert(row).execute();
    if (!closesSalonDays(target, draft))
        co_return;
    // Arguments of aggregate type are passed on the line before the co_await (GCC 12).
    const OpeningHoursService hours(&db);
    QCoro::Task<void> closing = hours.closeWeekdays(editor, draft.days);
    const backend::Outcome<void> closed = co_await backend::outcomeOf(std::move(closing));
    if (closed.ok())
        co_return;
    const backend::Outcome<void> undone = co_await backend::outcomeOf(
        db.from(rules::table).remove().eq(rules::col::id, id).execute());
    if (!undone.ok())
        logError(kUndoLabel, undone.error());
    closed.rethrow();
}

QCoro::Task<void> UnavailabilityService::deleteRule(RoleInfo editor, UnavailabilityTarget target,
                                                    QVariantMap rule, QVariantList otherRules) const
{
    const SetupChangeNotice notice(&SalonSetupChanges::unavailabilityChanged);
    requireAllowed(editor, target);
    backend::SupabaseClient &db = backendClient(m_client);
    const QString id = partsOf(rule).id;
    const OpeningHoursService hours(&db);
    QStringList reopened;
    if (target.kind() == UnavailabilityTarget::Kind::Salon && isSalonClosure(rule)) {
        reopened = daysToReopen(partsOf(rule).days, salonClosures(otherRules));
        if (!reopened.isEmpty()) {
            // Arguments of aggregate type are passed on the line before the co_await (GCC 12).
            QCoro::Task<void> reopening = hours.reopenWeekdays(editor, reopened);
            co_await std::move(reopening);
        }
    }
    const backend::Outcome<void> deleted = co_await backend::outcomeOf(
        db.from(rules::table).remove().eq(rules::col::id, id).execute());
    if (deleted.ok())
        co_return;
    if (!reopened.isEmpty()) {
        QCoro::Task<void> closing = hours.closeWeekdays(editor, reopened);
        const backend::Outcome<void> undone = co_await backend::outcomeOf(std::move(closing));
        if (!undone.ok())
            logError(kUndoLabel, undone.error());
    }
    deleted.rethrow();
}

} // namespace brisq::shared

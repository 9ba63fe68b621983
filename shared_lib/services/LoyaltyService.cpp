/*
 * Resolves a professional to the salon owner's id by reading their salon_id from professionals.
 * The one-argument form forwards to the client form with the process's client.
 */
#include "shared_lib/services/LoyaltyService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"

namespace brisq::shared {

QCoro::Task<QString> LoyaltyService::resolveOwnerId(const backend::SupabaseClient &client,
                                                    QString proId)
{
    namespace pros = tables::professionals;
    const std::optional<QVariantMap> row = co_await client.from(pros::table)
                                               .select(pros::col::salon_id)
                                               .eq(pros::col::id, proId)
                                               .maybeSingle()
                                               .execute();
    const QString salonId = row ? row->value(pros::col::salon_id).toString() : QString();
    // An empty or missing salon_id falls back to the given id; an owner whose row has no salon id
    // resolves to themselves.
    co_return salonId.isEmpty() ? proId : salonId;
}

QCoro::Task<QString> LoyaltyService::resolveOwnerId(QString proId)
{
    co_return co_await resolveOwnerId(SupabaseConfig::client(), std::move(proId));
}

} // namespace brisq::shared

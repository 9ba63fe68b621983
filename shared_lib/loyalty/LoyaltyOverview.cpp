/*
 * Builds the loyalty dashboard's figures in two backend reads that must run in order.
 * ProfessionalService first gives the signed-in user's role, whose ownerId keys the second read,
 * StatsService's past statistics over the period. The reward figures are then picked out of that
 * statistics map by loyaltyRewardFiguresOf.
 */
#include "shared_lib/loyalty/LoyaltyOverview.h"

#include "shared_lib/constants/StatsKeys.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/StatsService.h"

namespace brisq::shared {

namespace key = stats::key;

LoyaltyRewardFigures loyaltyRewardFiguresOf(const QVariantMap &stats)
{
    // The appointment count wins whenever its key is present, even beside the rewards count; e.g.
    // {loyaltyAppointmentCount: 4, loyaltyRewardsCount: 7} gives rewardsUsed 4.
    const QString rewardsKey = stats.contains(key::loyaltyAppointmentCount)
                                   ? QString(key::loyaltyAppointmentCount)
                                   : QString(key::loyaltyRewardsCount);
    LoyaltyRewardFigures f;
    f.rewardsUsed = int(stats.value(rewardsKey).toDouble());
    f.discounts = int(stats.value(key::loyaltyDiscountCount).toDouble());
    f.freeServices = int(stats.value(key::loyaltyFreeServiceCount).toDouble());
    f.valueGranted = stats.value(key::loyaltySavings).toDouble();
    return f;
}

QCoro::Task<LoyaltyOverview> loadLoyaltyOverview(DateTimeRange period,
                                                 backend::SupabaseClient *client)
{
    const ProfessionalService professionals(client);
    const std::optional<RoleInfo> role = co_await professionals.getCurrentRoleInfo();
    // Without a role there is no salon: zeros would read as a salon with no reward used.
    if (!role || role->ownerId.isEmpty())
        throw NoSalonRoleError();
    const StatsService stats(client);
    const QVariantMap figures = co_await stats.calculatePastStats(role->ownerId, period);
    co_return LoyaltyOverview{role->ownerId, loyaltyRewardFiguresOf(figures)};
}

} // namespace brisq::shared

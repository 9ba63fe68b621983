#pragma once

// The loyalty dashboard's figures: the rewards used over a period and what they were worth,
// read from the salon's past statistics (StatsService) for the salon of the signed-in user.
//
//   const LoyaltyOverview overview = co_await loadLoyaltyOverview(period);
//   show(overview.ownerId, overview.figures.rewardsUsed);
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// What the rewards panel shows; every missing figure reads 0.
struct LoyaltyRewardFigures {
    int rewardsUsed = 0;  // "loyaltyAppointmentCount", else "loyaltyRewardsCount"
    int discounts = 0;    // "loyaltyDiscountCount"
    int freeServices = 0; // "loyaltyFreeServiceCount"
    double valueGranted = 0; // "loyaltySavings"
    bool operator==(const LoyaltyRewardFigures &) const = default;
};

LoyaltyRewardFigures loyaltyRewardFiguresOf(const QVariantMap &stats);

struct LoyaltyOverview {
    QString ownerId;
    LoyaltyRewardFigures figures;
};

// The signed-in user has no professional row (or nobody is signed in): there is no salon
// whose figures could be shown.
class NoSalonRoleError : public std::runtime_error {
public:
    NoSalonRoleError()
        : std::runtime_error("no professional role: no salon to show")
    {
    }
};

// The signed-in user's salon and its figures over the period, for the whole salon. Fails with
// NoSalonRoleError without a role, else with the failed read.
QCoro::Task<LoyaltyOverview> loadLoyaltyOverview(DateTimeRange period,
                                                 backend::SupabaseClient *client = nullptr);

} // namespace brisq::shared

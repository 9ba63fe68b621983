#pragma once

// The loyalty block's two reads: the clients about to earn a reward and how the clients of a
// period stand on their cards. A failure (network, refusal, malformed answer) is logged under
// the call's name and reaches the caller.
//
//   const NearRewardList near = co_await LoyaltyManagementService().getClientsNearReward(ownerId);
#include "shared_lib/loyalty/LoyaltyReach.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QCoroTask>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class LoyaltyManagementService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit LoyaltyManagementService(backend::SupabaseClient *client = nullptr);

    // The salon's clients about to earn a reward, in the backend's order; the empty list of
    // unit "visits" when the programme is off.
    QCoro::Task<NearRewardList> getClientsNearReward(QString ownerId) const;

    // How the salon's clients of the period stand on their cards; the inactive distribution
    // when the programme is off. The period is read as the statistics read it: from its start
    // to the local midnight ending its last day.
    QCoro::Task<LoyaltyDistribution> getLoyaltyDistribution(QString ownerId,
                                                            DateTimeRange period) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

#pragma once

// The loyalty dashboard's headline: the rewards used over the last 30 days on the ink panel,
// then the discounts applied, the free services given and, when above 0, the value granted.
#include "shared_lib/loyalty/LoyaltyOverview.h"

class QWidget;

namespace brisq::app::loyalty {

QWidget *rewardsPanel(const shared::LoyaltyRewardFigures &figures);

} // namespace brisq::app::loyalty

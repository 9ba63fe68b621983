#pragma once

// The loyalty block as the gallery shows it, with figures made here (no backend).
#include "apps/pro/screens/loyalty/LoyaltyManagementWidget.h"

namespace brisq::gallery {

// InactiveToMember: no programme on, as a staff member reads it (no settings link).
enum class LoyaltySample { Visits, Points, Inactive, InactiveToMember, NoClients, Failed, Loading };

app::LoyaltyManagementWidget *sampleLoyaltyBlock(LoyaltySample sample, bool settingsLink,
                                                 const shared::DateTimeRange &range);

} // namespace brisq::gallery

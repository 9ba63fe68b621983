#pragma once

// Where a statistics figure leads: each function pushes its detail screen on the navigator
// that holds `context` (nothing when there is none), for the period, salon and staff filter
// the opener holds. employeeId: empty or "all" for the whole salon, "me" for the signed-in
// member, else that member's id. isForecast picks the forecast's titles and what counts as
// booked.
//
//   openNoShowDetail(this, {period, ownerId, employeeId, false});
//   openTopRankingDetail(this, TopRanking::Hours, {period, ownerId, employeeId, forecast});
#include "apps/pro/screens/stats/StatsDetailPage.h"
#include "apps/pro/screens/stats/TopRankingScreen.h"

class QWidget;

namespace brisq::app {

void openNoShowDetail(QWidget *context, const StatsDetailArgs &args);
void openOccupationDetail(QWidget *context, const StatsDetailArgs &args);
void openTopRankingDetail(QWidget *context, TopRanking ranking, const StatsDetailArgs &args);
// The revenue and average-basket details, for the same openers.
void openRevenueDetail(QWidget *context, const StatsDetailArgs &args);
void openBasketDetail(QWidget *context, const StatsDetailArgs &args);

} // namespace brisq::app

#pragma once

// The activity dashboard's arithmetic without a screen: the periods its pills stand for in
// each mode, the previous period a result is compared with, the comparison itself (the delta)
// and its text, the staff argument its filter resolves to, and the number of cancellations a
// mode's figures hold.
//
// Periods are built on the salon's clock: `now` is the salon's wall-clock time (an instant in
// its zone), and every start and end keeps that zone, so "today" and "the end of the day" are
// the salon's whatever the machine's zone.
#include "shared_lib/services/RoleInfo.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::stats {

// Results: a period that ends now; forecast: one that starts now.
enum class DashboardMode { Results, Forecast };

// The pills: day, week, month, year, and a range the user picks.
inline constexpr int periodPillCount = 5;
inline constexpr int customPeriod = 4;
inline constexpr int defaultPeriod = 2; // the month

// The period of a pill (0-3) at `now`. Results: today's start, or now less 7, 30 or 365 days of
// 24 hours, up to now. Forecast: now up to the end (23:59:59) of today, or of the day 7, 30 or
// 365 days of 24 hours ahead. The custom pill has no computed period: `now` to `now`.
DateTimeRange dashboardPeriodOf(DashboardMode mode, int index, const QDateTime &now);

// The period a results period is compared with: the same period moved back by as many calendar
// days as it covers, its wall-clock times kept in its zone. Every period is read to the end of
// its last day (StatsService), so the one before is read as long and ends at the midnight that
// begins the period's first day, never inside it: the day pill's is yesterday; the week pill's
// (from now's time 7 days ago to the end of today, 8 days) the 8 days before; a picked range's
// the same number of whole days just before it.
DateTimeRange previousPeriodOf(const DateTimeRange &period);

// The change from `previous` to `current` in percent; none when there is nothing to compare
// with (previous 0).
std::optional<double> deltaOf(double previous, double current);

// "+12.5 %", "-3.0 %", "+0.0 %": a plus sign from 0 up, one decimal in the default locale's
// number format (the market's: "+12,5 %"), a space before the sign; empty for none.
QString deltaLabelOf(std::optional<double> delta);

// The staff argument of the figures, the detail screens and the embedded blocks: a member who
// is not the owner always sees their own appointments; the owner's "me" is the owner's own id,
// "everyone" (none) the whole salon (empty), else the chosen member's id.
QString staffArgumentOf(const RoleInfo &role, const std::optional<QString> &selected);

// The cancellations a mode's figures hold: the results' four causes summed, the forecast's own
// count.
int cancellationsOf(const QVariantMap &figures, DashboardMode mode);

} // namespace brisq::shared::stats

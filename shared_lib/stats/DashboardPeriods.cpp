/*
 * Computes the dashboard's ranges from a given "now": the pill periods, the previous period,
 * percentage deltas with their labels, the staff argument, and the cancellation total per mode.
 * sameZone rebuilds day boundaries in now's own zone or offset.
 */
#include "shared_lib/stats/DashboardPeriods.h"

#include "shared_lib/constants/StatsKeys.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace brisq::shared::stats {

namespace {

constexpr qint64 kDaySeconds = 24 * 3600;

// How many 24-hour days each of the first four pills spans (the day pill: none).
constexpr int kPillDays[] = {0, 7, 30, 365};

// The date and time in the zone (or offset) `zoneOf` is expressed in.
QDateTime sameZone(const QDate &date, const QTime &time, const QDateTime &zoneOf)
{
    // A named zone is kept so its daylight-saving rules apply to the rebuilt time. Other specs
    // reuse now's spec and UTC offset.
    if (zoneOf.timeSpec() == Qt::TimeZone)
        return QDateTime(date, time, zoneOf.timeZone());
    return QDateTime(date, time, zoneOf.timeSpec(), zoneOf.offsetFromUtc());
}

} // namespace

DateTimeRange dashboardPeriodOf(DashboardMode mode, int index, const QDateTime &now)
{
    // The custom pill and out-of-range indexes give an empty range at now.
    if (index < 0 || index >= customPeriod)
        return {now, now};
    const qint64 span = kPillDays[index] * kDaySeconds;
    if (mode == DashboardMode::Results) {
        // In results mode the day pill runs from midnight to now. The others go back a fixed span,
        // for example 604800 seconds for pill 1.
        const QDateTime start =
            index == 0 ? sameZone(now.date(), QTime(0, 0), now) : now.addSecs(-span);
        return {start, now};
    }
    // A forecast runs from now to 23:59:59 of the day the span reaches. For the day pill the span
    // is 0, so it ends tonight.
    const QDate lastDay = now.addSecs(span).date();
    return {now, sameZone(lastDay, QTime(23, 59, 59), now)};
}

DateTimeRange previousPeriodOf(const DateTimeRange &period)
{
    // The shift is the count of calendar days touched, at least 1. A Monday-to-Monday week touches
    // 8 days and moves back 8, and the day pill moves back 1.
    const qint64 days = std::max<qint64>(1, period.start.date().daysTo(period.end.date()) + 1);
    return {period.start.addDays(-days), period.end.addDays(-days)};
}

std::optional<double> deltaOf(double previous, double current)
{
    // A zero previous value gives no delta instead of dividing by zero.
    if (previous == 0)
        return std::nullopt;
    return (current - previous) / previous * 100;
}

QString deltaLabelOf(std::optional<double> delta)
{
    if (!delta)
        return {};
    const QString sign = *delta >= 0 ? QStringLiteral("+") : QString();
    // The default locale is the market's (set with the language): "+12,5 %" in its screens.
    return sign + QLocale().toString(*delta, 'f', 1) + QStringLiteral(" %");
}

QString staffArgumentOf(const RoleInfo &role, const std::optional<QString> &selected)
{
    // A non-owner always gets their own id, and the filter is ignored. For an owner, no selection
    // gives an empty string and "me" gives the owner's id.
    if (!role.isOwner)
        return role.userId;
    if (!selected)
        return {};
    if (*selected == staff::me)
        return role.userId;
    return *selected;
}

int cancellationsOf(const QVariantMap &figures, DashboardMode mode)
{
    if (mode == DashboardMode::Forecast)
        return figures.value(key::cancelledCount).toInt();
    // Results add up four separate cancellation counts, while a forecast reads a single count.
    return figures.value(key::cancelledByClient).toInt() + figures.value(key::cancelledByPro).toInt() +
           figures.value(key::cancelledPrepaymentNotSubmitted).toInt() +
           figures.value(key::cancelledPrepaymentRejected).toInt();
}

} // namespace brisq::shared::stats

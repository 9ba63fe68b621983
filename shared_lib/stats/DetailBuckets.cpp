/*
 * Picks a bucket unit from a period's length, maps each appointment's salon start to a key of that
 * unit, and folds appointments into buckets kept sorted by key as they are inserted. dayTotalsOf
 * rebuilds the key of every appointment to pick out one bucket's, so it needs the unit the buckets
 * were built with.
 */
#include "shared_lib/stats/DetailBuckets.h"

#include <QMap>

#include <algorithm>

namespace brisq::shared::stats {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

} // namespace

DetailUnit detailUnitFor(const DateTimeRange &range)
{
    // Integer division drops the part day: a 60-hour range gives 2 and stays Hour. A reversed
    // range gives a negative count and also falls to Hour.
    const qint64 days = range.start.secsTo(range.end) / kSecondsPerDay;
    if (days <= 2)
        return DetailUnit::Hour;
    if (days <= 14)
        return DetailUnit::Day;
    if (days <= 90)
        return DetailUnit::Week;
    return DetailUnit::Month;
}

DetailBucketKey detailKeyOf(const QDateTime &salonStart, DetailUnit unit)
{
    const QDate day = salonStart.date();
    switch (unit) {
    case DetailUnit::Hour:
        return {unit, salonStart.time().hour(), QDate()};
    case DetailUnit::Day:
        return {unit, 0, day};
    case DetailUnit::Week:
        // Monday (dayOfWeek 1) keeps its date; Sunday (7) moves back 6 days to its Monday.
        return {unit, 0, day.addDays(1 - day.dayOfWeek())};
    case DetailUnit::Month:
        return {unit, 0, QDate(day.year(), day.month(), 1)};
    }
    return {unit, 0, day};
}

QList<DetailBucket> detailBucketsOf(const QList<ValuedAppointment> &appointments,
                                    DetailUnit unit)
{
    QList<DetailBucket> buckets;
    for (const ValuedAppointment &appointment : appointments) {
        const DetailBucketKey key = detailKeyOf(appointment.start, unit);
        // The buckets stay sorted, so a binary search finds either the matching key or the place
        // where a new bucket keeps the order.
        auto at = std::lower_bound(
            buckets.begin(), buckets.end(), key,
            [](const DetailBucket &bucket, const DetailBucketKey &k) { return bucket.key < k; });
        if (at == buckets.end() || !(at->key == key))
            at = buckets.insert(at, DetailBucket{key});
        at->revenue += appointment.value.revenue;
        if (appointment.value.basket)
            ++at->baskets;
    }
    return buckets;
}

QList<DayTotal> dayTotalsOf(const QList<ValuedAppointment> &appointments,
                            const DetailBucketKey &key)
{
    QMap<QDate, double> byDay;
    for (const ValuedAppointment &appointment : appointments) {
        // Key equality also compares the null date of Hour keys, so every day's appointments at
        // that hour match.
        if (detailKeyOf(appointment.start, key.unit) == key)
            byDay[appointment.start.date()] += appointment.value.revenue;
    }
    QList<DayTotal> days;
    for (auto day = byDay.constBegin(); day != byDay.constEnd(); ++day)
        days.append({day.key(), day.value()});
    return days;
}

bool spansYears(const DateTimeRange &range)
{
    return range.start.date().year() != range.end.date().year();
}

} // namespace brisq::shared::stats

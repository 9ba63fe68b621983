/*
 * Turns a period's appointment rows into the trend series. Each row's stored instant is moved onto
 * the salon's clock, reduced to the first day of its day, week or month bucket, and tallied in a
 * hash keyed by that date. zeroFilled then lays the tally over every bucket of the range in time
 * order, so quiet buckets show as zeros. The granularity depends only on the range's length, so
 * the booking and revenue series built for one range share the same buckets. bookingTrendOf counts
 * rows by status, and revenueTrendOf sums the revenue that PeriodValues gives a results row.
 */
#include "shared_lib/stats/ChartBuckets.h"

#include "shared_lib/booking/SlotArithmetic.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/stats/AppointmentKeys.h"
#include "shared_lib/stats/PeriodValues.h"

#include <QHash>

namespace brisq::shared::stats {

namespace {

namespace appt = tables::appointments;

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Keys come from bucketKey, so adding 7 days keeps week keys on Mondays and adding one month from
// the 1st stays on the 1st.
QDate nextBucket(const QDate &key, ChartBucketGranularity granularity)
{
    switch (granularity) {
    case ChartBucketGranularity::Day:
        return key.addDays(1);
    case ChartBucketGranularity::Week:
        return key.addDays(7);
    case ChartBucketGranularity::Month:
        return key.addMonths(1);
    }
    // Reached only for a value outside the enum; it steps like Day.
    return key.addDays(1);
}

// The bucket of a row on the salon's clock; invalid when its date cannot be read.
QDate rowBucket(const QVariantMap &row, SalonClock &clock, ChartBucketGranularity granularity)
{
    // A row whose date cannot be parsed gets an invalid key, and the caller drops it.
    const QDateTime instant = parseStoredInstant(row.value(appointmentKeys().appointmentDate));
    return instant.isValid() ? bucketKey(clock.at(instant).date(), granularity) : QDate();
}

// The range's buckets with what `tally` gathered, or none at all when it gathered nothing.
template <typename Bucket, typename Value>
QList<Bucket> zeroFilled(const QHash<QDate, Value> &tally, const DateTimeRange &range,
                         ChartBucketGranularity granularity)
{
    QList<Bucket> buckets;
    // An empty tally gives an empty series instead of a range of zeros, as ChartBuckets.h
    // describes.
    if (tally.isEmpty())
        return buckets;
    const QList<QDate> keys = bucketRange(range, granularity);
    buckets.reserve(keys.size());
    for (const QDate &key : keys)
        buckets.append(Bucket{key, tally.value(key)});
    return buckets;
}

} // namespace

ChartBucketGranularity granularityFor(const DateTimeRange &range)
{
    // Whole days, truncated: a 31-day range gives 31 (Day), 90 gives Week, and 365 gives Month.
    const qint64 days = range.start.secsTo(range.end) / kSecondsPerDay;
    if (days > 300)
        return ChartBucketGranularity::Month;
    if (days > 62)
        return ChartBucketGranularity::Week;
    return ChartBucketGranularity::Day;
}

QDate bucketKey(const QDate &day, ChartBucketGranularity granularity)
{
    switch (granularity) {
    case ChartBucketGranularity::Day:
        return day;
    case ChartBucketGranularity::Week:
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday (3) moves back 2 days to
        // its Monday.
        return day.addDays(1 - day.dayOfWeek());
    case ChartBucketGranularity::Month:
        return QDate(day.year(), day.month(), 1);
    }
    return day;
}

QList<QDate> bucketRange(const DateTimeRange &range, ChartBucketGranularity granularity)
{
    const QDate last = bucketKey(range.end.date(), granularity);
    QList<QDate> keys;
    // The first bucket is taken from the start date and the last from the end date, without
    // converting either. A reversed range yields no keys, and the cap bounds an oversized range.
    for (QDate key = bucketKey(range.start.date(), granularity);
         key <= last && keys.size() < kMaxChartBuckets; key = nextBucket(key, granularity))
        keys.append(key);
    return keys;
}

BookingTrend bookingTrendOf(const QVariantList &rows, const DateTimeRange &range,
                            const std::optional<QTimeZone> &zone, bool truncated)
{
    BookingTrend trend;
    trend.granularity = granularityFor(range);
    trend.truncated = truncated;
    QHash<QDate, BookingCounts> tally;
    // One clock serves every row of the series.
    SalonClock clock(zone);
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // The pointer to a member selects which counter to bump. isVisit is tested first, so a
        // visit counts as confirmed whatever its status. Rows matching none of the tests leave it
        // null and are skipped.
        int BookingCounts::*counter = nullptr;
        if (isVisit(row))
            counter = &BookingCounts::confirmed;
        else if (appointmentStatusOf(row) == appt::status::cancelled)
            counter = &BookingCounts::cancelled;
        else if (appointmentStatusOf(row) == appt::status::no_show)
            counter = &BookingCounts::noShow;
        if (!counter)
            continue;
        const QDate key = rowBucket(row, clock, trend.granularity);
        if (key.isValid())
            ++(tally[key].*counter);
    }
    trend.buckets = zeroFilled<BookingBucket>(tally, range, trend.granularity);
    return trend;
}

RevenueTrend revenueTrendOf(const QVariantList &rows, const DateTimeRange &range,
                            const std::optional<QTimeZone> &zone, bool truncated)
{
    RevenueTrend trend;
    trend.granularity = granularityFor(range);
    trend.truncated = truncated;
    QHash<QDate, double> tally;
    SalonClock clock(zone);
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        // Rows that appointmentValueOf does not count are skipped. A counted row with zero revenue
        // still inserts its key, which keeps the series from being empty.
        const std::optional<AppointmentValue> counted =
            appointmentValueOf(row, PeriodKind::Results);
        if (!counted)
            continue;
        const QDate key = rowBucket(row, clock, trend.granularity);
        if (key.isValid())
            tally[key] += counted->revenue;
    }
    trend.buckets = zeroFilled<RevenueBucket>(tally, range, trend.granularity);
    return trend;
}

} // namespace brisq::shared::stats

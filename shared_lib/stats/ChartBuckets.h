#pragma once

// The series of the dashboard's trend charts, bucketed on the salon's clock: appointments per
// status and revenue per day, week or month of a period, one bucket per step of the period in
// time order. Pure: the rows are given (StatsService::readAppointments reads them), so the
// bucketing is checked on hand-made rows and timed alone.
#include "shared_lib/utils/DateTimeRange.h"

#include <QDate>
#include <QList>
#include <QTimeZone>
#include <QVariantList>

#include <optional>

namespace brisq::shared::stats {

enum class ChartBucketGranularity { Day, Week, Month };

// Whole days from the range's start to its end (truncated): above 300 months, above 62 weeks,
// else days.
ChartBucketGranularity granularityFor(const DateTimeRange &range);

// The first day of the bucket holding `day`: the day itself, the Monday of its week, or the
// first of its month.
QDate bucketKey(const QDate &day, ChartBucketGranularity granularity);

// Every bucket from the one holding the range's start day to the one holding its end day
// (the dates as they stand, read as the salon's calendar days), at most kMaxChartBuckets.
inline constexpr int kMaxChartBuckets = 1000;
QList<QDate> bucketRange(const DateTimeRange &range, ChartBucketGranularity granularity);

struct BookingCounts {
    int confirmed = 0; // visits that took place or stand: "confirmed", "completed"
    int cancelled = 0;
    int noShow = 0;
    int total() const { return confirmed + cancelled + noShow; }
    bool operator==(const BookingCounts &) const = default;
};

struct BookingBucket {
    QDate start;
    BookingCounts counts;
};

struct RevenueBucket {
    QDate start;
    double revenue = 0;
};

// A series is empty when no row counted; otherwise it holds every bucket of the range, zeros
// where nothing happened. `truncated`: the read stopped at the row cap, so the series misses
// the period's latest appointments.
struct BookingTrend {
    ChartBucketGranularity granularity = ChartBucketGranularity::Day;
    QList<BookingBucket> buckets;
    bool truncated = false;
};

struct RevenueTrend {
    ChartBucketGranularity granularity = ChartBucketGranularity::Day;
    QList<RevenueBucket> buckets;
    bool truncated = false;
};

// Appointments counted by status ("pending" and other statuses count nowhere).
BookingTrend bookingTrendOf(const QVariantList &rows, const DateTimeRange &range,
                            const std::optional<QTimeZone> &zone, bool truncated);

// The revenue of a results period (PeriodValues: visits' prices and kept deposits); a visit
// without a price still makes its bucket.
RevenueTrend revenueTrendOf(const QVariantList &rows, const DateTimeRange &range,
                            const std::optional<QTimeZone> &zone, bool truncated);

} // namespace brisq::shared::stats

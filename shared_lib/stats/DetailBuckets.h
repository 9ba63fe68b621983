#pragma once

// The buckets of the revenue and average-basket detail screens: by hour for a period of up to
// 2 days, by day up to 14, by week (from Monday) up to 90, by month beyond, each with the
// revenue and baskets of its appointments (PeriodValues). Buckets come in time order, hours
// by hour. Pure; labels are the screens' (they depend on the language).
#include "shared_lib/stats/PeriodValues.h"
#include "shared_lib/utils/DateTimeRange.h"

#include <QDate>
#include <QList>

namespace brisq::shared::stats {

enum class DetailUnit { Hour, Day, Week, Month };

// By the whole days from the range's start to its end (truncated).
DetailUnit detailUnitFor(const DateTimeRange &range);

// Where an appointment falls: its hour of the day (the same hour of every day of the period
// shares one bucket), or the first day of its day, week or month.
struct DetailBucketKey {
    DetailUnit unit = DetailUnit::Day;
    int hour = 0;  // Hour buckets
    QDate start;   // other buckets
    bool operator==(const DetailBucketKey &) const = default;
    bool operator<(const DetailBucketKey &other) const
    {
        return unit == DetailUnit::Hour ? hour < other.hour : start < other.start;
    }
};

DetailBucketKey detailKeyOf(const QDateTime &salonStart, DetailUnit unit);

struct DetailBucket {
    DetailBucketKey key;
    double revenue = 0;
    int baskets = 0;
    double average() const { return averageBasket(revenue, baskets); }
};

// The buckets of the counted appointments, in time order.
QList<DetailBucket> detailBucketsOf(const QList<ValuedAppointment> &appointments,
                                    DetailUnit unit);

struct DayTotal {
    QDate day;
    double revenue = 0;
};

// The revenue of each calendar day inside one bucket, in time order; days without a counted
// appointment are left out.
QList<DayTotal> dayTotalsOf(const QList<ValuedAppointment> &appointments,
                            const DetailBucketKey &key);

// Whether the range's start and end lie in different calendar years (month labels then carry
// the year).
bool spansYears(const DateTimeRange &range);

} // namespace brisq::shared::stats

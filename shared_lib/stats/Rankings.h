#pragma once

// The busiest weekdays, hours and services of a period's appointments, ranked by count with
// each entry's share of the ranked total. Pure: the rows and the salon's zone are given; the
// screens write the labels.
#include "shared_lib/stats/PeriodValues.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::shared::stats {

enum class RankedBy { Weekday, Hour, Service };

// What an appointment is counted under. Weekday: `order` 1 (Monday) to 7. Hour: `order` 0 to
// 23 on the salon's clock. Service: `name` the stored service name (an empty name is a name
// of its own) with `order` 0, or `order` 1 and no name when the row has none.
struct RankKey {
    int order = 0;
    QString name;

    bool operator==(const RankKey &) const = default;
};

struct RankEntry {
    RankKey key;
    int count = 0;
    double share = 0; // count ÷ the sum of the counts × 100
};

// The key of a row that starts at `start` (on the salon's clock).
RankKey rankKeyOf(RankedBy by, const QVariantMap &row, const QDateTime &start);

// The keys counted and ranked: by count, highest first; equal counts in the keys' own order
// (weekdays from Monday, hours from midnight, service names in code-point order with the
// unnamed last).
QList<RankEntry> rankingOf(const QList<RankKey> &keys);

// The period's appointments ranked: the visits of a results period, every appointment not
// "cancelled" of a forecast (as the dashboard's busiest day, hour and service count them).
// Rows without a readable date are left out.
QList<RankEntry> periodRankingOf(const QVariantList &rows, RankedBy by, PeriodKind kind,
                                 const std::optional<QTimeZone> &zone);

} // namespace brisq::shared::stats

/*
 * Counts a period's appointments under weekday, hour or service keys and ranks them.
 * periodRankingOf filters rows with counted, places each one with salonStartOfRow, and keys it
 * with rankKeyOf. rankingOf then merges equal keys, sorts the entries, and sets each share against
 * the number of keys.
 */
#include "shared_lib/stats/Rankings.h"

#include "shared_lib/booking/StoredValues.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/stats/AppointmentKeys.h"

#include <QHash>

#include <algorithm>

namespace brisq::shared::stats {

namespace {

namespace appt = tables::appointments;

bool keyOrder(const RankKey &a, const RankKey &b)
{
    // Breaks ties between equal counts. Weekdays run 1 to 7 and hours 0 to 23. Named services
    // (order 0) come before the unnamed one (order 1), and names are ordered by QString
    // comparison.
    if (a.order != b.order)
        return a.order < b.order;
    return a.name < b.name;
}

bool counted(const QVariantMap &row, PeriodKind kind)
{
    // The same filter as appointmentValueOf, except that a no-show with a kept deposit brings
    // revenue there but is never ranked here.
    return kind == PeriodKind::Results ? isVisit(row)
                                       : appointmentStatusOf(row) != appt::status::cancelled;
}

} // namespace

RankKey rankKeyOf(RankedBy by, const QVariantMap &row, const QDateTime &start)
{
    switch (by) {
    case RankedBy::Weekday:
        // Both the date and the hour come from `start`, which is already on the salon's clock.
        return {start.date().dayOfWeek(), {}};
    case RankedBy::Hour:
        return {start.time().hour(), {}};
    case RankedBy::Service:
        break;
    }
    const std::optional<QString> name = detail::storedText(row.value(appointmentKeys().serviceName));
    return name ? RankKey{0, name->isNull() ? QStringLiteral("") : *name} : RankKey{1, QString()};
}

QList<RankEntry> rankingOf(const QList<RankKey> &keys)
{
    QList<RankEntry> entries;
    // The id joins the order and the name with '|', e.g. "0|Coupe" or "14|". The order is a plain
    // number, so the first '|' always ends it, and a '|' inside a name cannot cause a collision.
    QHash<QString, qsizetype> index; // order and name as one text
    for (const RankKey &key : keys) {
        const QString id = QString::number(key.order) + QLatin1Char('|') + key.name;
        const auto known = index.constFind(id);
        if (known != index.constEnd()) {
            // An existing entry keeps its place of first appearance and only gains a count.
            ++entries[*known].count;
            continue;
        }
        index.insert(id, entries.size());
        entries.append({key, 1, 0});
    }
    // std::sort is not stable, but the ids are unique after merging, so count and then key order
    // decide every pair and the result is the same on every run.
    std::sort(entries.begin(), entries.end(), [](const RankEntry &a, const RankEntry &b) {
        return a.count != b.count ? a.count > b.count : keyOrder(a.key, b.key);
    });
    const qsizetype total = keys.size();
    for (RankEntry &entry : entries)
        entry.share = double(entry.count) / double(total) * 100;
    return entries;
}

QList<RankEntry> periodRankingOf(const QVariantList &rows, RankedBy by, PeriodKind kind,
                                 const std::optional<QTimeZone> &zone)
{
    QList<RankKey> keys;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        if (!counted(row, kind))
            continue;
        const QDateTime start = salonStartOfRow(row, zone);
        // Rows without a readable date are left out before keying, so they are not part of the
        // total either.
        if (start.isValid())
            keys.append(rankKeyOf(by, row, start));
    }
    return rankingOf(keys);
}

} // namespace brisq::shared::stats

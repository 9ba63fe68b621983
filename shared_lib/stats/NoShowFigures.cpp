/*
 * Makes one pass over the rows. It skips rows without a salon start, counts every dated row in the
 * loss counts, and keeps each no-show with its start and its service, weekday and hour rank keys.
 * The no-shows are then sorted and each dimension is ranked.
 */
#include "shared_lib/stats/NoShowFigures.h"

#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/stats/AppointmentKeys.h"

#include <algorithm>

namespace brisq::shared::stats {

NoShowFigures noShowFiguresOf(const QVariantList &rows, const std::optional<QTimeZone> &zone)
{
    struct Dated {
        QDateTime start;
        QVariantMap row;
    };
    NoShowFigures figures;
    QList<Dated> noShows;
    QList<RankKey> services, weekdays, hours;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        const QDateTime start = salonStartOfRow(row, zone);
        if (!start.isValid())
            continue;
        // This runs before the no-show filter, so the rate's denominator includes visits and
        // cancellations too.
        figures.counts.add(row);
        if (appointmentStatusOf(row) != tables::appointments::status::no_show)
            continue;
        noShows.append({start, row});
        services.append(rankKeyOf(RankedBy::Service, row, start));
        weekdays.append(rankKeyOf(RankedBy::Weekday, row, start));
        hours.append(rankKeyOf(RankedBy::Hour, row, start));
    }
    const QString &id = appointmentKeys().id;
    // Latest start first; equal starts fall back to the id text, so the order does not depend on
    // the input order.
    std::sort(noShows.begin(), noShows.end(), [&id](const Dated &a, const Dated &b) {
        if (a.start != b.start)
            return a.start > b.start;
        return a.row.value(id).toString() < b.row.value(id).toString();
    });
    for (const Dated &noShow : noShows)
        figures.noShows.append(noShow.row);
    figures.byService = rankingOf(services);
    figures.byWeekday = rankingOf(weekdays);
    figures.byHour = rankingOf(hours);
    return figures;
}

} // namespace brisq::shared::stats

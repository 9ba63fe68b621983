#include "shared_lib/utils/PeriodBounds.h"

#include <QTimeZone>

namespace brisq::shared {

namespace {

QString utcText(const QDateTime &instant)
{
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

// The first valid instant of a day in the zone (or offset) of zoneOf: midnight, or the first
// instant after a transition that skips midnight (zones that change their clocks at 00:00).
QDateTime startOfDay(const QDate &day, const QDateTime &zoneOf)
{
    switch (zoneOf.timeSpec()) {
    case Qt::TimeZone:
        return day.startOfDay(zoneOf.timeZone());
    case Qt::OffsetFromUTC:
        return day.startOfDay(Qt::OffsetFromUTC, zoneOf.offsetFromUtc());
    case Qt::LocalTime:
    case Qt::UTC:
        break;
    }
    return day.startOfDay(zoneOf.timeSpec());
}

} // namespace

QPair<QString, QString> periodBoundsUtc(const DateTimeRange &range)
{
    const QDateTime endOfLastDay = startOfDay(range.end.date().addDays(1), range.end);
    return {utcText(range.start), utcText(endOfLastDay)};
}

} // namespace brisq::shared

#include "apps/pro/utils/PeriodBounds.h"

namespace brisq::app {

namespace {

QString utcText(const QDateTime &instant)
{
    return instant.toUTC().toString(Qt::ISODateWithMs);
}

// The first valid instant of a local day: midnight, or the first instant after a transition
// that skips midnight (zones that change their clocks at 00:00).
QDateTime startOfDay(const QDate &day, const QDateTime &zoneOf)
{
    QDateTime midnight = zoneOf;
    midnight.setDate(day);
    midnight.setTime(QTime(0, 0));
    if (midnight.isValid() && midnight.date() == day)
        return midnight;
    // The local clock jumped over midnight: walk forward minute by minute within the gap.
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        QDateTime candidate = zoneOf;
        candidate.setDate(day);
        candidate.setTime(QTime(0, 0).addSecs(minute * 60));
        if (candidate.isValid() && candidate.date() == day &&
            candidate.time() == QTime(0, 0).addSecs(minute * 60))
            return candidate;
    }
    return midnight;
}

} // namespace

QPair<QString, QString> periodBoundsUtc(const DateTimeRange &range)
{
    const QDateTime endOfLastDay = startOfDay(range.end.date().addDays(1), range.end);
    return {utcText(range.start), utcText(endOfLastDay)};
}

} // namespace brisq::app

#pragma once

// The salon's time zone, chosen by its market, and the two conversions every day query
// uses. Zones come from the system's tz database through QTimeZone. "None" (an empty
// optional) stands for the machine's own zone.
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace brisq::shared {

// The market id trimmed and lower-cased: "ci" gives "Africa/Abidjan"; anything else
// (including "cr", an unknown id or an empty text) gives "America/Costa_Rica".
QString marketTimezoneName(const QString &marketId);

// Whether the zone database can serve the market zones. Qt reads the system's tz data on
// demand, so there is nothing to load; false means the system has no tz data.
bool ensureTimeZonesLoaded();

// The salon's zone for a market id. A missing or blank market is logged under `where` and
// gives none (callers then work in the machine's zone); a zone the system cannot serve is
// logged under where + " : fuseau du salon" and gives none. Never fails.
std::optional<QTimeZone> salonLocation(const QString &market, const QString &where);

// Midnight of the date's calendar day in the zone: the year, month and day fields of `date`
// as they stand (no conversion first). Without a zone, local midnight of that date.
QDateTime calendarDayIn(const QDateTime &date, const std::optional<QTimeZone> &zone);

// The same instant expressed in the zone, so that its fields read as the salon's wall-clock
// time. Without a zone, in the machine's zone.
QDateTime atSalon(const QDateTime &instant, const std::optional<QTimeZone> &zone);

// The zone a date-time is expressed in: its time zone, its fixed offset or UTC; none for local
// time (the machine's zone). A rule given "now on the salon's clock" reads its other instants
// on that same clock through it: atSalon(instant, zoneOf(now)).
std::optional<QTimeZone> zoneOf(const QDateTime &clock);

// atSalon for many instants in a row: the zone's offset is read once per stretch between two of
// its transitions, not once per instant, so a period's rows convert at the cost of arithmetic.
// The result is the same instant at the salon's offset (its fields are the salon's wall-clock
// time).
class SalonClock {
public:
    explicit SalonClock(const std::optional<QTimeZone> &zone);
    QDateTime at(const QDateTime &instant);

private:
    QTimeZone m_zone;
    qint64 m_from = 0;  // the stretch where m_offset holds, in ms since the epoch [from, until)
    qint64 m_until = 0;
    int m_offset = 0;   // seconds east of UTC
};

} // namespace brisq::shared

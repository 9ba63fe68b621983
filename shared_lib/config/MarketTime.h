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

} // namespace brisq::shared

#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace brisq::app {

// The salon's zone, from the market in force (Côte d'Ivoire's, else Costa Rica's); none (the
// machine's zone) only when the system cannot serve it, logged under `where`.
std::optional<QTimeZone> salonZone(const QString &where);

// The instant on the salon's clock: the same instant in the salon's zone, so that its date and
// time fields are the salon's whatever the machine's zone. Every date or time of a stored
// moment that a person reads is taken through here (AppLocalizationsX::formatInstant writes
// one).
QDateTime salonTime(const QDateTime &instant);

// Now on the salon's clock, by the application's clock: what a screen passes as "now" to the
// rules that count days or build periods on the salon's calendar.
QDateTime salonNow();

} // namespace brisq::app

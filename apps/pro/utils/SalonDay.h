#pragma once

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace brisq::app {

// The salon's zone, from the market in force (Côte d'Ivoire's, else Costa Rica's); none (the
// machine's zone) only when the system cannot serve it, logged under `where`.
std::optional<QTimeZone> marketSalonZone(const QString &where);

// Today on the salon's calendar by the application's clock: a date picker's first day, since a
// day already gone at the salon cannot be booked even when the machine's zone is behind.
QDate salonToday(const QString &where);

} // namespace brisq::app

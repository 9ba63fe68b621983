#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>

namespace brisq::app {

// The salon's zone, from the market in force (Côte d'Ivoire's, else Costa Rica's); none (the
// machine's zone) only when the system cannot serve it, logged under `where`.
std::optional<QTimeZone> salonZone(const QString &where);

} // namespace brisq::app

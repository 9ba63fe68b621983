#pragma once

#include <QDateTime>
#include <QString>

namespace brisq::app {

// "il y a 5 minutes" / "hace 5 minutos": how long ago (or how far ahead) a moment is from now,
// in French or Spanish ("fr", "es"), in the largest unit that fits: under a minute "now",
// then minutes, hours, days, months (30 days) and years (365 days).
QString relativeTime(const QDateTime &moment, const QDateTime &now, const QString &language);

// The same in the language in force, from the current time.
QString relativeTimeFromNow(const QDateTime &moment);

} // namespace brisq::app

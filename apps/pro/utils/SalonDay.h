#pragma once

#include <QDate>
#include <QString>

namespace brisq::app {

// Today on the salon's calendar by the application's clock: a date picker's first day, since a
// day already gone at the salon cannot be booked even when the machine's zone is behind. The
// zone is `salonZone(where)` (apps/pro/utils/SalonZone.h).
QDate salonToday(const QString &where);

} // namespace brisq::app

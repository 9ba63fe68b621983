#pragma once

#include "shared_lib/utils/DateTimeRange.h"

#include <QPair>
#include <QString>

namespace brisq::shared {

// The UTC bounds with which period screens filter timestamp columns: keep the instants at or
// after first and strictly before second. first is the range's start as it is (callers pass
// the local midnight of the first day); second is the local midnight that ends the range's
// last day, in the end's own zone, so the last day is always included whole, also on a day
// that a daylight-saving change makes 23 or 25 hours long. Both are ISO-8601 UTC texts with
// a trailing "Z" ("2024-03-01T00:00:00.000Z").
QPair<QString, QString> periodBoundsUtc(const DateTimeRange &range);

} // namespace brisq::shared

#pragma once

#include <QDateTime>

namespace brisq::shared {

// A period chosen on screen: two instants in the time zone the user picks dates in. Readers
// say whether `end` stands for its instant or for its whole calendar day.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;
};

} // namespace brisq::shared

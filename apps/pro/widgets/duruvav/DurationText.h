#pragma once

#include <QString>

namespace brisq::app {

// A duration in whole minutes as a short text, the same in both languages: "" for 0 or less,
// "45 min", "2 h", "1 h 05".
QString formatDurationShort(int minutes);

} // namespace brisq::app

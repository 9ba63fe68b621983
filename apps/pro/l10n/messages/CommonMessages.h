#pragma once

#include "apps/pro/l10n/MessageScope.h"

namespace brisq::app {

// Durations, shared by every screen that shows one.
class CommonMessages : public virtual MessageScope {
public:
    QString durationMinutes(int minutes) const;
    QString durationHours(int hours) const;
    QString durationHoursMinutes(int hours, int minutes) const; // "1 h 05"
};

} // namespace brisq::app

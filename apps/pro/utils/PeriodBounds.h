#pragma once

// The period screens' UTC bounds live in the shared core, where the services that filter by
// them can reach them too.
#include "shared_lib/today/PeriodLists.h"
#include "shared_lib/utils/PeriodBounds.h"

namespace brisq::app {

using shared::DateTimeRange;
using shared::periodBoundsUtc;

// The period's UTC bounds as the period lists read them (periodBoundsUtc: the last day whole).
inline shared::PeriodBoundsText periodBoundsOf(const shared::DateTimeRange &range)
{
    const QPair<QString, QString> bounds = periodBoundsUtc(range);
    return {bounds.first, bounds.second};
}

} // namespace brisq::app

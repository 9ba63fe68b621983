#pragma once

// The period screens' UTC bounds live in the shared core, where the services that filter by
// them can reach them too.
#include "shared_lib/utils/PeriodBounds.h"

namespace brisq::app {

using shared::DateTimeRange;
using shared::periodBoundsUtc;

} // namespace brisq::app

#pragma once

#include "platform/backend_client/common/Clock.h"

namespace brisq {

// The application's clock: "now" and waits come from here, so tests can replace both
// (backend::Clock::setInstance with a manual clock).
using Clock = backend::Clock;

// Now, in UTC, from the process-wide clock.
inline QDateTime nowUtc()
{
    return Clock::instance().now();
}

} // namespace brisq

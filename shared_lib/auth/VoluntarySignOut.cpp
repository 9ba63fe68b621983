#include "shared_lib/auth/VoluntarySignOut.h"

#include <atomic>

namespace brisq::shared {

namespace {
std::atomic_bool flag{false};
} // namespace

bool voluntarySignOut()
{
    return flag.load();
}

void raiseVoluntarySignOut()
{
    flag.store(true);
}

void lowerVoluntarySignOut()
{
    flag.store(false);
}

} // namespace brisq::shared

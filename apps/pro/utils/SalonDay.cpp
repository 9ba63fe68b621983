#include "apps/pro/utils/SalonDay.h"

#include "apps/pro/utils/SalonZone.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/utils/Clock.h"

namespace brisq::app {

QDate salonToday(const QString &where)
{
    return shared::atSalon(nowUtc(), salonZone(where)).date();
}

} // namespace brisq::app

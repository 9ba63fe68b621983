#include "apps/pro/utils/SalonZone.h"

#include "apps/pro/providers/AppProviders.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/config/MarketTime.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/utils/Clock.h"

namespace brisq::app {

std::optional<QTimeZone> salonZone(const QString &where)
{
    namespace market_id = shared::tables::market_id;
    const shared::MarketProvider *market = AppProviders::market();
    const bool ivoryCoast = market && market->currentMarket().marketId == market_id::ci;
    return shared::salonLocation(QString(ivoryCoast ? market_id::ci : market_id::cr), where);
}

QDateTime salonTime(const QDateTime &instant)
{
    if (!instant.isValid())
        return instant;
    return shared::atSalon(instant, salonZone(QStringLiteral("Heure du salon")));
}

QDateTime salonNow()
{
    return salonTime(nowUtc());
}

} // namespace brisq::app

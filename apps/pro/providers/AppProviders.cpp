/*
 * Keeps the installed market holder in a static guarded pointer and, on install, ties the
 * interface language, the market's regions and the account's market to it.
 */
#include "apps/pro/providers/AppProviders.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "shared_lib/auth/AuthEmailMetadata.h"
#include "shared_lib/providers/MarketProvider.h"
#include "shared_lib/regions/GeoRegionsService.h"

#include <QPointer>

namespace brisq::app {

namespace {
QPointer<shared::MarketProvider> &installedMarket()
{
    // A QPointer: it turns null when the holder is destroyed, and market() then returns null.
    static QPointer<shared::MarketProvider> market;
    return market;
}

void followLanguage(shared::MarketProvider &market)
{
    const auto apply = [&market]() {
        AppLanguage::instance()->setMarketId(market.currentMarket().marketId.toString());
    };
    apply();
    // The market is the context, so the connection ends with it.
    QObject::connect(&market, &shared::MarketProvider::changed, &market, apply);
}
} // namespace

shared::MarketProvider *AppProviders::market()
{
    return installedMarket();
}

void AppProviders::installMarket(shared::MarketProvider *market)
{
    if (installedMarket() == market)
        return;
    installedMarket() = market;
    if (!market)
        return;
    followLanguage(*market);
    shared::GeoRegionsService::followMarket(*market);
    shared::AuthEmailMetadata::followMarket(*market);
}

} // namespace brisq::app

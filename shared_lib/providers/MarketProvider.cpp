/*
 * Holds the app's current market, created by load from stored preferences and the local time-zone
 * offset. The market id and a confirmed flag live in the platform Preferences plugin, which
 * preferences() looks up on each call and throws without. setMarket switches and persists the id
 * without confirming it; confirmMarket persists the current id and sets the flag. Listeners follow
 * changes through the changed, regionsWanted and accountMarketChanged signals.
 */
#include "shared_lib/providers/MarketProvider.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/Preferences.h"
#include "shared_lib/constants/PreferenceKeys.h"
#include "shared_lib/constants/TableConventions.h"

#include <QDateTime>

#include <stdexcept>

namespace brisq::shared {

MarketProvider::MarketProvider(const MarketConfig &current, bool confirmed, QString detectedId,
                               QObject *parent)
    : QObject(parent)
    , m_current(&current)
    , m_confirmed(confirmed)
    , m_detectedId(std::move(detectedId))
{
}

platform::Preferences &MarketProvider::preferences()
{
    auto *registry = platform::PluginRegistry::active();
    auto *prefs = registry ? registry->find<platform::Preferences>() : nullptr;
    if (!prefs)
        throw std::runtime_error("MarketProvider : aucune préférence enregistrée");
    return *prefs;
}

QString MarketProvider::detectMarketIdForOffset(int offsetSeconds)
{
    // Truncation toward zero means -3:30 (-12600 s) gives -3 and cr, while -2:30 (-9000 s) gives
    // -2 and ci; every offset above -3 hours, positive ones included, gives ci.
    const int hours = offsetSeconds / 3600; // truncates toward zero
    return hours <= -3 ? QString(tables::market_id::cr) : QString(tables::market_id::ci);
}

QString MarketProvider::detectMarketId()
{
    return detectMarketIdForOffset(QDateTime::currentDateTime().offsetFromUtc());
}

QCoro::Task<MarketProvider *> MarketProvider::load(QObject *parent)
{
    platform::Preferences &prefs = preferences();
    const QString storedId = prefs.getString(prefs::market_id);
    const bool storedConfirmed = prefs.getBool(prefs::market_confirmed, false);
    const QString detectedId = detectMarketId();
    const MarketConfig &detected = *marketById(detectedId);

    // With no stored id the detected one is written, and the market starts unconfirmed whatever
    // the stored flag says.
    if (storedId.isEmpty()) {
        prefs.setString(prefs::market_id, detectedId);
        co_return new MarketProvider(detected, false, detectedId, parent);
    }
    const MarketConfig *stored = marketById(storedId);
    // An unknown stored id falls back to the detected config but keeps the stored flag and leaves
    // the preference as it was.
    co_return new MarketProvider(stored ? *stored : detected, storedConfirmed, detectedId, parent);
}

QCoro::Task<QString> MarketProvider::persistedLanguageCode()
{
    // Reads the preference directly, needing no provider; an unknown or empty id falls back to
    // detection.
    const MarketConfig *market = marketById(preferences().getString(prefs::market_id));
    if (!market)
        market = marketById(detectMarketId());
    co_return market->languageCode();
}

const MarketConfig &MarketProvider::detectedMarket() const
{
    const MarketConfig *market = marketById(m_detectedId);
    return market ? *market : *marketById(detectMarketId());
}

const QList<const MarketConfig *> &MarketProvider::availableMarkets() const
{
    return shared::availableMarkets();
}

QCoro::Task<void> MarketProvider::setMarket(QString marketId)
{
    const MarketConfig *market = marketById(marketId);
    // Unknown ids and the current market are ignored, with no write and no signal.
    if (!market || market == m_current)
        co_return;
    m_current = market;
    // regionsWanted fires before the preference write and changed; the confirmed flag is left as
    // it was.
    Q_EMIT regionsWanted(marketId);
    preferences().setString(prefs::market_id, marketId);
    Q_EMIT changed();
    Q_EMIT accountMarketChanged(marketId);
}

QCoro::Task<void> MarketProvider::confirmMarket()
{
    m_confirmed = true;
    platform::Preferences &prefs = preferences();
    // The current id is written along with the flag, so both stored values agree.
    prefs.setString(prefs::market_id, m_current->marketId.toString());
    prefs.setBool(prefs::market_confirmed, true);
    Q_EMIT changed();
    co_return;
}

} // namespace brisq::shared

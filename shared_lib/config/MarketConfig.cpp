/*
 * Gives MarketConfig its behaviour by delegating to the amount formatter and the built-in region
 * trees, and keeps the fixed list of markets used to look one up by id. The region lookups prefer
 * a tree loaded from the backend and fall back to the built-in one only when the loaded tree is
 * empty.
 */
#include "shared_lib/config/MarketConfig.h"

#include "shared_lib/config/AmountFormat.h"
#include "shared_lib/config/BuiltInRegions.h"

namespace brisq::shared {

QString MarketConfig::languageCode() const
{
    // Qt gives the two-letter code for French and Spanish, so the two markets give "fr" and "es".
    return QLocale::languageToCode(language);
}

QString MarketConfig::formatAmount(double amount) const
{
    // The number locale of both markets is their date locale ("fr_FR", "es_CR").
    return formatCurrencyAmount(amount, dateLocale, currencyCode, currencySymbol);
}

const RegionTree &MarketConfig::geoData() const
{
    return builtInRegions(marketId);
}

QStringList MarketConfig::level2For(const QString &level1, const RegionTree &loaded) const
{
    // Both branches are const RegionTree lvalues, so the conditional binds to one of them by
    // reference and copies no tree. A default, empty `loaded` always selects geoData().
    return (loaded.isEmpty() ? geoData() : loaded).level2For(level1);
}

QStringList MarketConfig::level3For(const QString &level1, const QString &level2,
                                    const RegionTree &loaded) const
{
    return (loaded.isEmpty() ? geoData() : loaded).level3For(level1, level2);
}

const QList<const MarketConfig *> &availableMarkets()
{
    // Built once; the pointers refer to the two constexpr instances, so they stay valid for the
    // program's lifetime.
    static const QList<const MarketConfig *> markets{&CostaRicaMarket, &CoteDIvoireMarket};
    return markets;
}

const MarketConfig *marketById(QStringView marketId)
{
    for (const MarketConfig *market : availableMarkets()) {
        // The comparison is exact and case-sensitive, so "CR" finds no market and gives nullptr.
        if (market->marketId == marketId)
            return market;
    }
    return nullptr;
}

} // namespace brisq::shared

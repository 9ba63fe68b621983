/*
 * Words prices in the market in force. It reads the market from AppProviders, with Costa Rica when
 * there is no holder. From and Range prices are built from whole digits plus the currency mark. A
 * Fixed price uses the market's own amount format.
 */
#include "apps/pro/l10n/PriceTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/providers/AppProviders.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/providers/MarketProvider.h"

#include <cmath>

namespace brisq::app {

namespace {

// The whole part of an amount as plain digits, "0" when it is missing.
QString wholeDigits(std::optional<double> amount)
{
    // Missing, NaN or infinite gives "0"; fractions are cut toward zero with no grouping: 4999.9 →
    // "4999", −2.5 → "-2".
    const double value = amount.value_or(0);
    return QString::number(std::isfinite(value) ? std::trunc(value) : 0, 'f', 0);
}

} // namespace

const shared::MarketConfig &marketInForce()
{
    // Costa Rica's configuration when there is no market holder.
    if (shared::MarketProvider *market = AppProviders::market())
        return market->currentMarket();
    return shared::CostaRicaMarket;
}

QString currencyMark()
{
    return marketInForce().currencySymbol.toString();
}

QString servicePriceText(PriceKind kind, std::optional<double> price,
                         std::optional<double> minimum, std::optional<double> maximum)
{
    switch (kind) {
    case PriceKind::From:
        // The minimum is preferred over the price; if both are missing the line reads "Desde 0 ₡".
        return pickText(QStringLiteral("À partir de "), QStringLiteral("Desde ")) +
               wholeDigits(minimum ? minimum : price) + QLatin1Char(' ') + currencyMark();
    case PriceKind::Range:
        return wholeDigits(minimum) + QStringLiteral(" – ") + wholeDigits(maximum) +
               QLatin1Char(' ') + currencyMark();
    case PriceKind::Fixed:
        break;
    }
    // Fixed falls through to here; a missing price is formatted as 0.
    return marketInForce().formatAmount(price.value_or(0));
}

} // namespace brisq::app

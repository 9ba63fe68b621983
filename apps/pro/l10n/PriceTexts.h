#pragma once

// Money wording of the market in force, shared by every screen that shows a service's price.
#include <QString>

#include <optional>

namespace brisq::shared {
class MarketConfig;
}

namespace brisq::app {

// The market in force (Costa Rica without a market holder).
const shared::MarketConfig &marketInForce();

// The market's currency mark: "FCFA" for Côte d'Ivoire, "₡" for Costa Rica.
QString currencyMark();

enum class PriceKind { Fixed, From, Range };

// The price line of a service: "À partir de 5000 FCFA" / "Desde 5000 ₡" (the minimum, else the
// price), "5000 – 8000 FCFA" (whole numbers, 0 when missing), or the fixed price in the
// market's amount format.
QString servicePriceText(PriceKind kind, std::optional<double> price,
                         std::optional<double> minimum, std::optional<double> maximum);

} // namespace brisq::app

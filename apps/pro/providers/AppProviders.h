#pragma once

namespace brisq::shared {
class MarketProvider;
}

namespace brisq::app {

// The market holder the start-up sequence loaded, reachable from every screen once the root
// has installed it (the authentication and theme holders have their own instance()).
//
//   AppProviders::installMarket(loaded);                  // once start-up succeeded
//   shared::MarketProvider *market = AppProviders::market();
class AppProviders {
public:
    // Null before start-up has succeeded.
    static shared::MarketProvider *market();
    // Installs the holder (it must outlive every screen) and makes the application follow it:
    // the interface language at once and on every change, the regions of the market, the
    // signed-in account's market. Installing the same holder again does nothing more.
    static void installMarket(shared::MarketProvider *market);
};

} // namespace brisq::app

#pragma once

// Each market's region tree, read from the backend's `geo_regions` once per session and kept
// in the preferences ("geo_regions_" + market id) for the sessions that cannot reach it.
// Callers fall back on the market's built-in tree while dataFor() is empty.
//
//   GeoRegionsService::followMarket(*marketProvider);        // once, at start-up
//   co_await GeoRegionsService::instance().ensureLoaded(QStringLiteral("cr"));
//   QStringList cantons = market.level2For(province, GeoRegionsService::instance().dataFor("cr"));
#include "shared_lib/config/RegionTree.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

class MarketProvider;

class GeoRegionsService {
public:
    // With no client, the process's client (SupabaseConfig) at each load.
    explicit GeoRegionsService(backend::SupabaseClient *client = nullptr);

    // The application's service, living as long as the process.
    static GeoRegionsService &instance();

    // Reads the market's regions from the backend, unless that already succeeded in this
    // session, and stores them. When the read fails, the stored copy (if any) is used and the
    // next call tries the backend again. Never fails.
    QCoro::Task<void> ensureLoaded(QString marketId);

    // The tree in memory for the market; empty when none was loaded or restored.
    RegionTree dataFor(const QString &marketId) const;

    // Loads the regions of every market the holder switches to, on the application's service,
    // without waiting.
    static void followMarket(MarketProvider &market);

private:
    // What a load writes when it ends: shared with the loads still waiting, as the service may
    // be gone by then.
    struct Cache {
        QHash<QString, RegionTree> trees;
        QSet<QString> loadedFromBackend;
    };
    QCoro::Task<RegionTree> readFromBackend(QString marketId);
    static void restore(Cache &cache, const QString &marketId);

    backend::SupabaseClient *m_client;
    std::shared_ptr<Cache> m_cache = std::make_shared<Cache>();
};

} // namespace brisq::shared

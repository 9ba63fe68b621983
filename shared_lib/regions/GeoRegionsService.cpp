/*
 * Keeps one region tree per market in a Cache held through a shared_ptr. ensureLoaded reads the
 * market's rows from the backend, fills the cache and writes a JSON copy to the preferences; a
 * failed read falls back on restore() from that copy. dataFor() only reads the cache. followMarket
 * links a MarketProvider's regionsWanted signal to ensureLoaded on the process-wide instance, so
 * region loading follows market changes.
 */
#include "shared_lib/regions/GeoRegionsService.h"

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/Preferences.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/PreferenceKeys.h"
#include "shared_lib/providers/MarketProvider.h"

#include <stdexcept>

namespace brisq::shared {

namespace {

QString storageKey(const QString &marketId)
{
    // For market "cr" this is the prefix followed by "cr"; ensureLoaded writes this key and
    // restore reads it.
    return prefs::geo_regions_prefix + marketId;
}

} // namespace

GeoRegionsService::GeoRegionsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

GeoRegionsService &GeoRegionsService::instance()
{
    static GeoRegionsService service;
    return service;
}

RegionTree GeoRegionsService::dataFor(const QString &marketId) const
{
    // QHash::value gives a default-constructed tree for an unknown market, which callers see as
    // empty.
    return m_cache->trees.value(marketId);
}

QCoro::Task<RegionTree> GeoRegionsService::readFromBackend(QString marketId)
{
    namespace geo = tables::geo_regions;
    // The client is resolved at each read rather than in the constructor, so the default instance
    // uses whatever client SupabaseConfig holds at that moment.
    backend::SupabaseClient &client = m_client ? *m_client : SupabaseConfig::client();
    // Ascending: the ids follow the order the regions are offered in.
    const QVariantList rows =
        co_await client.from(geo::table)
            .select(QStringLiteral("%1, %2, %3")
                        .arg(geo::col::level1, geo::col::level2, geo::col::level3))
            .eq(geo::col::market, marketId)
            .order(geo::col::id, true)
            .execute();
    QList<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const QVariant &row : rows) {
        // A single non-object row fails the whole read instead of giving a partial tree.
        if (row.typeId() != QMetaType::QVariantMap)
            throw std::runtime_error("geo_regions: a row is not an object");
        maps.append(row.toMap());
    }
    co_return RegionTree::fromRows(maps);
}

QCoro::Task<void> GeoRegionsService::ensureLoaded(QString marketId)
{
    // The local copy keeps the cache alive across the co_await below, and every write after the
    // read goes through it.
    const std::shared_ptr<Cache> cache = m_cache;
    if (cache->loadedFromBackend.contains(marketId))
        co_return;
    const backend::Outcome<RegionTree> read = co_await backend::outcomeOf(readFromBackend(marketId));
    if (!read.ok()) {
        // Nothing is marked loaded here, so the next call tries the backend again.
        restore(*cache, marketId);
        co_return;
    }
    const RegionTree &tree = read.value();
    // An empty result leaves the tree in memory and the stored copy as they were, and leaves the
    // market unmarked so it is read again.
    if (tree.isEmpty())
        co_return;
    cache->trees.insert(marketId, tree);
    cache->loadedFromBackend.insert(marketId);
    try {
        platform::Plugins::preferences()->setString(storageKey(marketId),
                                                    QString::fromUtf8(tree.toJson()));
    } catch (...) {
        // The copy only serves a later session without the backend.
    }
}

void GeoRegionsService::restore(Cache &cache, const QString &marketId)
{
    const QString stored = platform::Plugins::preferences()->getString(storageKey(marketId));
    if (stored.isEmpty())
        return;
    // A copy that does not parse, or that holds an empty tree, leaves the cache unchanged.
    std::optional<RegionTree> tree = RegionTree::fromJson(stored.toUtf8());
    if (tree && !tree->isEmpty())
        cache.trees.insert(marketId, *tree);
}

void GeoRegionsService::followMarket(MarketProvider &market)
{
    // The market is the connection's context, so the link ends when the provider is destroyed.
    QObject::connect(&market, &MarketProvider::regionsWanted, &market, [](const QString &marketId) {
        instance().ensureLoaded(marketId); // runs on by itself
    });
}

} // namespace brisq::shared

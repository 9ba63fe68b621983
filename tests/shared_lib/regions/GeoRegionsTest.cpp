/*
 * Checks GeoRegionsService against the shared gateway process and the test database.
 * ensureLoaded(market) reads that market's geo_regions rows into a RegionTree, which dataFor
 * returns, and stores its JSON in the preference "geo_regions_<market>". While the backend is
 * offline, a stored copy is restored, but the next ensureLoaded tries the read again. After a
 * successful read, the market is not read again in that session. Each test seeds and reads
 * preferences through a test::ScopedPreferences. The last test hooks the singleton instance to a
 * MarketProvider and waits for it to load the new market.
 */
#include "shared_lib/regions/GeoRegionsService.h"

#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/config/BuiltInRegions.h"
#include "shared_lib/providers/MarketProvider.h"
#include "tests/shared_lib/auth/TestKit.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;
using brisq::test::GatewayProcess;

namespace {

// The checks count GET requests on this path to tell whether a read was attempted.
const QString kRegionsPath = QStringLiteral("/rest/v1/geo_regions");

} // namespace

// The seeded table gives each market the built-in tree, every level in the order offered.
TEST(GeoRegionsTest, SeededTreesAreReadInTheirOwnOrder)
{
    test::ScopedPreferences plugins;
    test::GatewayClient c(GatewayProcess::shared());
    GeoRegionsService service(c.client.get());
    for (const QString &market : {QStringLiteral("ci"), QStringLiteral("cr")}) {
        await(service.ensureLoaded(market));
        const RegionTree tree = service.dataFor(market);
        EXPECT_EQ(tree, builtInRegions(market)) << market.toStdString();
        EXPECT_EQ(tree.level1Names().first(), market == "ci" ? "Abidjan" : "San José");
        // After a successful read, the stored preference is exactly the tree's JSON.
        EXPECT_EQ(plugins.prefs->getString("geo_regions_" + market).toUtf8(), tree.toJson());
    }
    // The third level keeps the order offered, so "El Carmen" comes first under San José / San
    // José.
    EXPECT_EQ(service.dataFor(QStringLiteral("cr")).level3For("San José", "San José").first(),
              "El Carmen");
}

TEST(GeoRegionsTest, ReadOncePerSessionAndRestoredWhileTheBackendIsDown)
{
    test::ScopedPreferences plugins;
    RegionTree previous;
    previous.add(QStringLiteral("Stored"), QStringLiteral("Copy"), QStringLiteral("Only"));
    plugins.prefs->setString(QStringLiteral("geo_regions_cr"),
                             QString::fromUtf8(previous.toJson()));
    // A stored copy that is not a tree restores nothing.
    plugins.prefs->setString(QStringLiteral("geo_regions_ci"), QStringLiteral("not a tree"));

    test::GatewayClient c(GatewayProcess::shared());
    GeoRegionsService service(c.client.get());
    auto reads = [&] { return c.transport->count("GET", kRegionsPath); };

    c.transport->offline = true;
    await(service.ensureLoaded(QStringLiteral("cr")));
    EXPECT_EQ(service.dataFor(QStringLiteral("cr")), previous);
    await(service.ensureLoaded(QStringLiteral("cr")));
    // Both offline attempts are counted as GETs, so a restored copy does not mark the market as
    // loaded.
    EXPECT_EQ(reads(), 2) << "a restored copy does not stop the next try";
    await(service.ensureLoaded(QStringLiteral("ci")));
    EXPECT_TRUE(service.dataFor(QStringLiteral("ci")).isEmpty()) << "unreadable copy";

    c.transport->offline = false;
    await(service.ensureLoaded(QStringLiteral("cr")));
    // Once online, the read replaces the restored copy and overwrites the stored preference.
    EXPECT_EQ(service.dataFor(QStringLiteral("cr")), builtInRegions(u"cr"));
    EXPECT_EQ(plugins.prefs->getString("geo_regions_cr").toUtf8(), builtInRegions(u"cr").toJson());
    const int afterLoad = reads();
    await(service.ensureLoaded(QStringLiteral("cr")));
    EXPECT_EQ(reads(), afterLoad) << "read once per session";
    // A market that was never loaded gives an empty tree.
    EXPECT_TRUE(service.dataFor(QStringLiteral("zz")).isEmpty());
}

TEST(GeoRegionsTest, RowsWithMissingLevelsBuildTheTreeAsMet)
{
    test::ScopedPreferences plugins;
    // Rows with an empty or null first level are dropped. A null second level becomes the entry
    // "", and a null third level adds no third-level name. Names keep the order in which they are
    // met, so Norte gets {"", "Centro"}.
    test::TestDatabase::instance().exec(
        QStringLiteral("insert into public.geo_regions (market, level1, level2, level3) values "
                       "('zz', 'Norte', null, null), ('zz', 'Norte', 'Centro', 'Uno'), "
                       "('zz', '', 'Ignored', 'Row'), ('zz', null, 'Ignored', 'Row'), "
                       "('zz', 'Sur', 'Playa', null), ('zz', 'Norte', 'Centro', 'Dos')"));
    test::GatewayClient c(GatewayProcess::shared());
    GeoRegionsService service(c.client.get());
    await(service.ensureLoaded(QStringLiteral("zz")));
    const RegionTree tree = service.dataFor(QStringLiteral("zz"));
    EXPECT_EQ(tree.level1Names(), QStringList({"Norte", "Sur"}));
    EXPECT_EQ(tree.level2For("Norte"), QStringList({"", "Centro"}));
    EXPECT_EQ(tree.level3For("Norte", ""), QStringList());
    EXPECT_EQ(tree.level3For("Norte", "Centro"), QStringList({"Uno", "Dos"}));
    EXPECT_EQ(tree.level2For("Sur"), QStringList({"Playa"}));
    EXPECT_EQ(tree.level3For("Sur", "Playa"), QStringList());
    EXPECT_EQ(tree.level3For("Norte", "Oeste"), QStringList());
    // The 'zz' rows are removed so that later tests on the shared database do not see them.
    test::TestDatabase::instance().exec(
        QStringLiteral("delete from public.geo_regions where market = 'zz'"));
}

// The application's service follows the market holder on the process's client.
TEST(GeoRegionsTest, FollowsTheMarketHolder)
{
    test::ScopedPreferences plugins;
    plugins.prefs->setString(QStringLiteral("market_id"), QStringLiteral("cr"));
    GatewayProcess &gateway = GatewayProcess::shared();
    // The configuration is reset and pointed at the gateway before init, and reset again at the
    // end so that later tests do not inherit this project.
    SupabaseConfig::resetForTests();
    SupabaseConfig::setProject({gateway.url(), gateway.anonKey()});
    await(SupabaseConfig::init());

    std::unique_ptr<MarketProvider> market(await(MarketProvider::load()));
    GeoRegionsService::followMarket(*market);
    await(market->setMarket(QStringLiteral("ci")));
    // The singleton loads after the market change without being awaited here, so the test polls
    // until the "ci" tree is non-empty.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !GeoRegionsService::instance().dataFor(QStringLiteral("ci")).isEmpty(); }));
    EXPECT_TRUE(plugins.prefs->contains(QStringLiteral("geo_regions_ci")));
    SupabaseConfig::resetForTests();
}

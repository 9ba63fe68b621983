/*
 * Tests how MarketProvider picks a market: the id guessed from the machine's UTC offset, how
 * load() combines stored preferences with that guess, and the signals and preference writes that
 * setMarket and confirmMarket produce. It also tests the language code read without loading a
 * provider. Most tests install TestPlugins, so preferences live in an in-memory map whose writes
 * list keeps keys in write order. ScopedMachineZone sets TZ so that detection sees a chosen zone.
 * Every asynchronous call runs to completion through await.
 */
#include "shared_lib/providers/MarketProvider.h"

#include "tests/shared_lib/core/TestDoubles.h"
#include "tests/support/Async.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace brisq::shared;
using brisq::test::await;
using brisq::test::ScopedMachineZone;
using brisq::test::TestPlugins;

namespace {

// The table pins the boundary. Offsets at or below minus three hours give "cr", such as -3h, -3h30
// and -10h. One second later, -3h+1s, already gives "ci", and so does everything above it up to
// +14h.
TEST(MarketProvider, DetectionFromTheUtcOffset)
{
    struct Case {
        int offsetSeconds;
        const char *market;
    };
    const Case cases[] = {
        {-6 * 3600, "cr"},  {-3 * 3600, "cr"},     {-3 * 3600 - 1800, "cr"},
        {-10 * 3600, "cr"}, {-3 * 3600 + 1, "ci"}, {-2 * 3600 - 1800, "ci"},
        {0, "ci"},          {3600, "ci"},          {5 * 3600 + 1800, "ci"},
        {14 * 3600, "ci"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MarketProvider::detectMarketIdForOffset(c.offsetSeconds), c.market)
            << c.offsetSeconds;
}

// Each case sets the machine zone and optional stored keys, then checks the current market, the
// flag and what market_id holds afterwards. Without a stored id, the guess is written and the
// provider starts unconfirmed, even when market_confirmed is stored as true (the Mexico City row).
// With an unrecognised id the stored text is left as it is, yet the flag is still read. "CR"
// counts as unrecognised, so ids are matched case-sensitively.
TEST(MarketProvider, LoadReadsOrGuessesTheMarket)
{
    struct Case {
        const char *machineZone;
        // An invalid QVariant means the key is not inserted at all, which is different from
        // storing a null value.
        QVariant storedId;        // invalid: absent
        QVariant storedConfirmed; // invalid: absent
        const char *current;
        bool confirmed;
        const char *storedAfter;
    };
    const Case cases[] = {
        // first start: the guess is stored and the holder starts unconfirmed
        {"America/Costa_Rica", {}, {}, "cr", false, "cr"},
        {"UTC", {}, {}, "ci", false, "ci"},
        {"America/Mexico_City", {}, true, "cr", false, "cr"},
        // a stored id is kept, with its confirmation flag
        {"America/Costa_Rica", "ci", {}, "ci", false, "ci"},
        {"UTC", "cr", true, "cr", true, "cr"},
        // an unknown stored id keeps the detected market and the stored flag
        {"America/Costa_Rica", "zz", true, "cr", true, "zz"},
        {"Africa/Abidjan", "CR", false, "ci", false, "CR"},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE tags every failure in the loop with the zone and the stored id.
        SCOPED_TRACE(std::string(c.machineZone) + " " + c.storedId.toString().toStdString());
        ScopedMachineZone machine(c.machineZone);
        TestPlugins plugins;
        if (c.storedId.isValid())
            plugins.prefs->values.insert("market_id", c.storedId);
        if (c.storedConfirmed.isValid())
            plugins.prefs->values.insert("market_confirmed", c.storedConfirmed);

        // load() yields a pointer that the test owns through unique_ptr.
        std::unique_ptr<MarketProvider> market(await(MarketProvider::load()));
        ASSERT_TRUE(market);
        EXPECT_EQ(market->currentMarket().marketId, QLatin1StringView(c.current));
        EXPECT_EQ(market->isConfirmed(), c.confirmed);
        EXPECT_EQ(plugins.prefs->values.value("market_id"), c.storedAfter);
        // The detected market is read again under the same zone, to show it does not depend on
        // what was stored.
        const QString detected = MarketProvider::detectMarketId();
        EXPECT_EQ(market->detectedMarketId(), detected);
        EXPECT_EQ(market->detectedMarket().marketId, detected);
    }
}

TEST(MarketProvider, LoadWithoutPreferencesFails)
{
    // The registry has no Preferences plug-in, so load() throws std::runtime_error, and await
    // passes it on.
    brisq::platform::PluginRegistry empty;
    brisq::platform::PluginRegistry::setActive(&empty);
    EXPECT_THROW(await(MarketProvider::load()), std::runtime_error);
}

// Spies on the three signals that a market switch can emit, so a test can count every emission at
// once.
struct Signals {
    explicit Signals(MarketProvider *market)
        : changed(market, &MarketProvider::changed)
        , regions(market, &MarketProvider::regionsWanted)
        , account(market, &MarketProvider::accountMarketChanged)
    {
    }
    QSignalSpy changed, regions, account;
};

TEST(MarketProvider, SetMarket)
{
    TestPlugins plugins;
    plugins.prefs->values = {{"market_id", "cr"}, {"market_confirmed", true}};
    std::unique_ptr<MarketProvider> market(await(MarketProvider::load()));
    Signals spy(market.get());

    // the current market or an unknown id: nothing changes, nothing is written
    for (const char *id : {"cr", "xx", "", "CI"}) {
        await(market->setMarket(QString::fromLatin1(id)));
        // Markets are compared by address, since each market is a single object such as
        // CostaRicaMarket.
        EXPECT_EQ(&market->currentMarket(), &CostaRicaMarket) << id;
    }
    EXPECT_TRUE(plugins.prefs->writes.isEmpty());
    EXPECT_EQ(spy.changed.count() + spy.regions.count() + spy.account.count(), 0);

    // a switch: regions first, then the stored id, listeners, and the account's metadata
    QStringList order;
    QObject watching; // the slots' context: gone before `order`
    // Each slot records the market_id that preferences hold at the moment of emission, which shows
    // where the write falls among the signals.
    QObject::connect(
        market.get(), &MarketProvider::regionsWanted, &watching, [&](const QString &id) {
            order << "regions:" + id +
                         " stored:" + plugins.prefs->values.value("market_id").toString();
        });
    QObject::connect(market.get(), &MarketProvider::changed, &watching, [&] {
        order << "changed:" + market->currentMarket().marketId.toString() +
                     " stored:" + plugins.prefs->values.value("market_id").toString();
    });
    QObject::connect(market.get(), &MarketProvider::accountMarketChanged, &watching,
                     [&](const QString &id) { order << "account:" + id; });
    await(market->setMarket(QStringLiteral("ci")));
    // regionsWanted fires while "cr" is still stored, the id is written before changed, and
    // accountMarketChanged comes last.
    EXPECT_EQ(order, QStringList({"regions:ci stored:cr", "changed:ci stored:ci", "account:ci"}));
    EXPECT_EQ(&market->currentMarket(), &CoteDIvoireMarket);
    // Only market_id is written. A switch never touches market_confirmed.
    EXPECT_EQ(plugins.prefs->writes, QStringList({"market_id"}));
    EXPECT_TRUE(market->isConfirmed()); // confirmation is untouched
}

// Under the Costa Rica zone, load() starts on an unconfirmed "cr", and the switch to "ci" happens
// before the spies exist. Clearing writes leaves only confirmMarket's own writes to check. It
// writes market_id again and then market_confirmed, emitting changed once. A second load() reads
// both keys back.
TEST(MarketProvider, ConfirmMarket)
{
    ScopedMachineZone machine("America/Costa_Rica");
    TestPlugins plugins;
    std::unique_ptr<MarketProvider> market(await(MarketProvider::load()));
    await(market->setMarket(QStringLiteral("ci")));
    plugins.prefs->writes.clear();
    Signals spy(market.get());

    await(market->confirmMarket());
    EXPECT_TRUE(market->isConfirmed());
    EXPECT_EQ(spy.changed.count(), 1);
    EXPECT_EQ(plugins.prefs->writes, QStringList({"market_id", "market_confirmed"}));
    EXPECT_EQ(plugins.prefs->values.value("market_id"), "ci");
    EXPECT_EQ(plugins.prefs->values.value("market_confirmed"), true);

    // a later start keeps the confirmed choice
    std::unique_ptr<MarketProvider> again(await(MarketProvider::load()));
    EXPECT_EQ(&again->currentMarket(), &CoteDIvoireMarket);
    EXPECT_TRUE(again->isConfirmed());
}

// The language follows the stored id when it is known ("ci" gives fr, "cr" gives es). Otherwise it
// follows the market detected from the zone, as with "zz" under UTC, which gives fr. Unlike a
// first load(), reading it never writes the guess.
TEST(MarketProvider, PersistedLanguageCode)
{
    struct Case {
        const char *machineZone;
        QVariant storedId;
        const char *language;
    };
    const Case cases[] = {
        {"America/Costa_Rica", "ci", "fr"},
        {"UTC", "cr", "es"},
        {"America/Costa_Rica", {}, "es"},
        {"UTC", {}, "fr"},
        {"UTC", "zz", "fr"},
    };
    for (const auto &c : cases) {
        ScopedMachineZone machine(c.machineZone);
        TestPlugins plugins;
        if (c.storedId.isValid())
            plugins.prefs->values.insert("market_id", c.storedId);
        EXPECT_EQ(await(MarketProvider::persistedLanguageCode()), c.language)
            << c.machineZone << " " << c.storedId.toString().toStdString();
        EXPECT_TRUE(plugins.prefs->writes.isEmpty());
    }
}

} // namespace

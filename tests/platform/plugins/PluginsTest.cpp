/*
 * Checks that the Plugins accessors go through PluginRegistry::active(). When no registry is
 * active, they return fallback objects that are never null: preferences keeps values in memory,
 * while notifications, badge and URL launching report failure. A destroyed registry is no longer
 * active, and the accessors return to those fallbacks.
 */
#include "platform/plugins/Plugins.h"
#include "platform/plugins/LauncherBadge.h"
#include "platform/plugins/LocalNotifications.h"
#include "platform/plugins/Preferences.h"
#include "platform/plugins/UrlLauncher.h"
#include "platform/plugins/preferences/MemoryPreferences.h"

#include <gtest/gtest.h>

using namespace brisq::platform;

TEST(Plugins, ReachesTheActiveRegistryOrAWorkingStandIn)
{
    // Clears any registry left active so that the fallback path is taken.
    PluginRegistry::setActive(nullptr);
    Preferences *standIn = Plugins::preferences();
    ASSERT_NE(standIn, nullptr);
    standIn->setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
    EXPECT_EQ(Plugins::preferences()->getString(QStringLiteral("theme_mode")),
              QStringLiteral("dark"));
    // get returns only a registered plug-in, so it gives null here even though preferences() does
    // not.
    EXPECT_EQ(Plugins::get<Preferences>(), nullptr);
    EXPECT_FALSE(Plugins::notifications()->isAvailable());
    EXPECT_FALSE(Plugins::notifications()->show(1, QStringLiteral("t"), QStringLiteral("b")));
    // Facilities that are absent say so rather than pretend.
    EXPECT_FALSE(Plugins::badge()->setCount(2));
    EXPECT_FALSE(Plugins::urlLauncher()->launch(QUrl(QStringLiteral("https://example.org"))));

    {
        PluginRegistry registry;
        auto *memory = new MemoryPreferences;
        registry.registerPlugin(QStringLiteral("MemoryPreferences"), memory);
        PluginRegistry::setActive(&registry);
        EXPECT_EQ(Plugins::preferences(), memory);
        // The registered plug-in is a separate object, so the value set on the fallback is not
        // visible through it.
        EXPECT_FALSE(Plugins::preferences()->contains(QStringLiteral("theme_mode")));
    }
    // The registry is gone: back to the stand-in, not a dangling plug-in.
    EXPECT_EQ(PluginRegistry::active(), nullptr);
    // The same fallback object comes back, still holding the value set earlier.
    EXPECT_EQ(Plugins::preferences(), standIn);
}

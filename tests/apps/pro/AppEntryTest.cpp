/*
 * Checks that appMain, given an empty content widget and a plugin registry, places a Bootstrap
 * widget inside it.
 */
#include "apps/pro/main/AppEntry.h"
#include "apps/pro/main/Bootstrap.h"
#include "platform/plugins/PluginRegistry.h"

#include <QWidget>

#include <gtest/gtest.h>

TEST(AppEntry, FillsTheContentWithTheStartUp)
{
    QWidget content;
    brisq::platform::PluginRegistry registry;
    brisq::app::appMain(&content, registry);
    EXPECT_NE(content.findChild<brisq::app::Bootstrap *>(), nullptr);
}

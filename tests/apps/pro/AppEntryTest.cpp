#include "apps/pro/main/AppEntry.h"
#include "platform/plugins/PluginRegistry.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(AppEntry, FillsTheContentWithTheStartPage)
{
    QWidget content;
    brisq::platform::PluginRegistry registry;
    brisq::app::appMain(&content, registry);
    auto *page = content.findChild<QLabel *>(QStringLiteral("placeholderPage"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text(), QStringLiteral("Brisqueval Pro"));
}

#include "host/AppDelegate.h"
#include "host/MainFlutterWindow.h"
#include "host/PlatformPluginList.h"
#include "platform/plugins/Analytics.h"
#include "platform/plugins/AppCheck.h"
#include "platform/plugins/CrashReporter.h"
#include "platform/plugins/FilePanels.h"
#include "platform/plugins/Geolocation.h"
#include "platform/plugins/ImageDiskCache.h"
#include "platform/plugins/LauncherBadge.h"
#include "platform/plugins/LocalNotifications.h"
#include "platform/plugins/PlatformCore.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/Preferences.h"
#include "platform/plugins/PushMessaging.h"
#include "platform/plugins/ShareSheet.h"
#include "platform/plugins/TimeZones.h"
#include "platform/plugins/UrlLauncher.h"
#include "platform/plugins/VideoPlayback.h"

#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using brisq::host::MainFlutterWindow;
using brisq::platform::PluginRegistry;

namespace {

class HostWindow : public ::testing::Test {
protected:
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("host.ini")); }

    // A window as the program builds it, with an application module that does nothing.
    std::unique_ptr<MainFlutterWindow> launch()
    {
        auto window =
            std::make_unique<MainFlutterWindow>(settingsPath(), [](QWidget *, PluginRegistry &) {});
        window->awakeFromNib();
        window->show();
        return window;
    }

    QTemporaryDir m_dir;
};

// Centred on the screen, give or take the window frame the platform adds.
bool isCentred(const QWidget &window)
{
    const QPoint offset =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 8;
}

} // namespace

TEST_F(HostWindow, FirstLaunchSizesAndCentresOnceThenRestoresTheLastFrame)
{
    {
        auto first = launch();
        EXPECT_EQ(first->content()->size(), QSize(1440, 900));
        EXPECT_EQ(first->size(), QSize(1440, 900));
        EXPECT_TRUE(isCentred(*first));
        EXPECT_TRUE(QSettings(settingsPath(), QSettings::IniFormat)
                        .value(MainFlutterWindow::hasLaunchedBeforeKey)
                        .toBool());
        // The user makes it smaller and moves it, then quits.
        first->setGeometry(40, 30, 1000, 700);
        first->close();
    }
    auto second = launch();
    EXPECT_EQ(second->size(), QSize(1000, 700));
    EXPECT_FALSE(isCentred(*second));
}

TEST_F(HostWindow, LaterLaunchWithoutASavedFrameNeitherResizesNorCentres)
{
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(MainFlutterWindow::hasLaunchedBeforeKey, true);
    }
    MainFlutterWindow reference(settingsPath(), [](QWidget *, PluginRegistry &) {});
    reference.setMinimumSize(MainFlutterWindow::minimumContentSize);

    auto window = launch();
    EXPECT_EQ(window->pos(), reference.pos());
    EXPECT_EQ(window->size(), reference.size());
    EXPECT_NE(window->size(), QSize(1440, 900));
}

TEST_F(HostWindow, CannotBeShrunkBelowTheMinimumSize)
{
    auto window = launch();
    EXPECT_EQ(window->minimumSize(), QSize(900, 640));
    window->resize(500, 300);
    EXPECT_EQ(window->size(), QSize(900, 640));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Brisqueval Pro"));
}

TEST_F(HostWindow, RegistersEveryPluginBeforeTheApplicationRuns)
{
    QStringList keysSeenByTheApplication;
    QWidget *contentSeen = nullptr;
    MainFlutterWindow window(settingsPath(), [&](QWidget *content, PluginRegistry &registry) {
        contentSeen = content;
        keysSeenByTheApplication = registry.keys();
        EXPECT_EQ(PluginRegistry::active(), &registry);
    });
    window.awakeFromNib();

    const QStringList expected{
        "DbusLauncherBadge",      "CommandLineDeepLinks",    "SystemDeviceInfo",
        "DialogFilePanels",       "FileAnalytics",           "DesktopAppCheck",
        "LocalPlatformCore",      "LocalCrashReporter",      "DesktopPushMessaging",
        "DbusNotifications",      "SystemTimeZones",         "QtGeolocation",
        "ApplicationPackageInfo", "UnsupportedPasskeys",     "SaveCopyShareSheet",
        "SettingsPreferences",    "SqliteImageCache",        "SystemUserAgentHints",
        "DesktopUrlLauncher",     "MultimediaVideoPlayback",
    };
    EXPECT_EQ(keysSeenByTheApplication, expected);
    EXPECT_EQ(contentSeen, window.content());
    EXPECT_EQ(window.centralWidget(), window.content());

    // Each kind the application uses is reachable through its interface.
    using namespace brisq::platform;
    const PluginRegistry &r = *window.registry();
    EXPECT_EQ(r.find<LauncherBadge>(), r.plugin("DbusLauncherBadge"));
    EXPECT_EQ(r.find<FilePanels>(), r.plugin("DialogFilePanels"));
    EXPECT_EQ(r.find<Analytics>(), r.plugin("FileAnalytics"));
    EXPECT_EQ(r.find<AppCheck>(), r.plugin("DesktopAppCheck"));
    EXPECT_EQ(r.find<PlatformCore>(), r.plugin("LocalPlatformCore"));
    EXPECT_EQ(r.find<CrashReporter>(), r.plugin("LocalCrashReporter"));
    EXPECT_EQ(r.find<PushMessaging>(), r.plugin("DesktopPushMessaging"));
    EXPECT_EQ(r.find<LocalNotifications>(), r.plugin("DbusNotifications"));
    EXPECT_EQ(r.find<TimeZones>(), r.plugin("SystemTimeZones"));
    EXPECT_EQ(r.find<Geolocation>(), r.plugin("QtGeolocation"));
    EXPECT_EQ(r.find<ShareSheet>(), r.plugin("SaveCopyShareSheet"));
    EXPECT_EQ(r.find<Preferences>(), r.plugin("SettingsPreferences"));
    EXPECT_EQ(r.find<ImageDiskCache>(), r.plugin("SqliteImageCache"));
    EXPECT_EQ(r.find<UrlLauncher>(), r.plugin("DesktopUrlLauncher"));
    EXPECT_EQ(r.find<VideoPlayback>(), r.plugin("MultimediaVideoPlayback"));
}

TEST(HostProgram, ClosingTheWindowQuits)
{
    QProcess probe;
    probe.start(QStringLiteral(BRISQ_HOST_CLOSE_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(60000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
}

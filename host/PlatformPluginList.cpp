#include "host/PlatformPluginList.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/analytics/FileAnalytics.h"
#include "platform/plugins/badge/DbusLauncherBadge.h"
#include "platform/plugins/crash/LocalCrashReporter.h"
#include "platform/plugins/geolocation/QtGeolocation.h"
#include "platform/plugins/imagecache/SqliteImageCache.h"
#include "platform/plugins/launcher/DesktopUrlLauncher.h"
#include "platform/plugins/notifications/DbusNotifications.h"
#include "platform/plugins/preferences/SettingsPreferences.h"
#include "platform/plugins/push/DesktopPushMessaging.h"
#include "platform/plugins/services/DesktopAppCheck.h"
#include "platform/plugins/services/LocalPlatformCore.h"
#include "platform/plugins/system/DeepLinks.h"
#include "platform/plugins/system/DeviceInfo.h"
#include "platform/plugins/system/PackageInfo.h"
#include "platform/plugins/system/Passkeys.h"
#include "platform/plugins/system/UserAgentHints.h"
#include "platform/plugins/timezones/SystemTimeZones.h"
#include "platform/plugins/ui/DialogFilePanels.h"
#include "platform/plugins/ui/MultimediaVideoPlayback.h"
#include "platform/plugins/ui/SaveCopyShareSheet.h"

#include <QCoreApplication>

namespace brisq::host {

namespace {

// The key is the class name without its namespace.
template <typename T> QString classKey()
{
    const QString name = QString::fromLatin1(T::staticMetaObject.className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

template <typename T> PluginFactory plugin()
{
    return {classKey<T>(), [] { return static_cast<QObject *>(new T); }};
}

template <typename T, typename Make> PluginFactory plugin(Make make)
{
    return {classKey<T>(), [make] { return static_cast<QObject *>(make()); }};
}

} // namespace

QList<PluginFactory> platformPlugins()
{
    using namespace brisq::platform;
    return {
        plugin<DbusLauncherBadge>(),
        plugin<CommandLineDeepLinks>(
            [] { return new CommandLineDeepLinks(QCoreApplication::arguments()); }),
        plugin<SystemDeviceInfo>(),
        plugin<DialogFilePanels>(),
        plugin<FileAnalytics>(),
        plugin<DesktopAppCheck>(),
        plugin<LocalPlatformCore>(),
        plugin<LocalCrashReporter>(),
        plugin<DesktopPushMessaging>(),
        plugin<DbusNotifications>(),
        plugin<SystemTimeZones>(),
        plugin<QtGeolocation>(),
        plugin<ApplicationPackageInfo>(),
        plugin<UnsupportedPasskeys>(),
        plugin<SaveCopyShareSheet>(),
        plugin<SettingsPreferences>(),
        plugin<SqliteImageCache>(),
        plugin<SystemUserAgentHints>(),
        plugin<DesktopUrlLauncher>(),
        plugin<MultimediaVideoPlayback>(),
    };
}

void registerPlatformPlugins(platform::PluginRegistry &registry)
{
    for (const PluginFactory &factory : platformPlugins())
        registry.registerPlugin(factory.key, factory.create());
}

} // namespace brisq::host

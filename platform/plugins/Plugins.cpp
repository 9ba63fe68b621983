/*
 * Implements the named accessors through resolve, which looks for a plug-in of the wanted
 * interface in the active registry and otherwise returns a fallback object built once by the given
 * factory. The notification, badge and URL launcher fallbacks have available cleared. The image
 * cache fallback is a local class that stores nothing.
 */
#include "platform/plugins/Plugins.h"

#include "platform/plugins/ImageDiskCache.h"
#include "platform/plugins/analytics/MemoryAnalytics.h"
#include "platform/plugins/badge/MemoryLauncherBadge.h"
#include "platform/plugins/crash/MemoryCrashReporter.h"
#include "platform/plugins/geolocation/QtGeolocation.h"
#include "platform/plugins/launcher/MemoryUrlLauncher.h"
#include "platform/plugins/notifications/MemoryNotifications.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "platform/plugins/push/DesktopPushMessaging.h"
#include "platform/plugins/services/DesktopAppCheck.h"
#include "platform/plugins/services/LocalPlatformCore.h"
#include "platform/plugins/timezones/SystemTimeZones.h"

#include <QPointer>

namespace brisq::platform {

namespace {

// The registered plug-in, else the stand-in (made on first use, never freed: it must outlive
// every caller).
template <typename T, typename StandIn, typename Make> T *resolve(const char *kind, Make make)
{
    // The registry is consulted on every call, so a plug-in registered, or a registry made active,
    // after the fallback was built still takes precedence.
    if (T *plugin = Plugins::get<T>())
        return plugin;
    // The static belongs to each instantiation of this template, one per interface, fallback type
    // and factory, and C++ initialises it once even across threads, so the warning prints once and
    // every later call shares the same object.
    static StandIn *standIn = [&] {
        qWarning("Plugins: no %s plug-in registered; using a stand-in", kind);
        return make();
    }();
    return standIn;
}

template <typename T, typename StandIn> T *resolve(const char *kind)
{
    // The default factory builds the fallback with its default constructor.
    return resolve<T, StandIn>(kind, [] { return new StandIn; });
}

} // namespace

Preferences *Plugins::preferences()
{
    return resolve<Preferences, MemoryPreferences>("preferences");
}

LocalNotifications *Plugins::notifications()
{
    return resolve<LocalNotifications, MemoryNotifications>("notifications", [] {
        auto *n = new MemoryNotifications;
        n->available = false;
        return n;
    });
}

LauncherBadge *Plugins::badge()
{
    return resolve<LauncherBadge, MemoryLauncherBadge>("badge", [] {
        auto *b = new MemoryLauncherBadge;
        b->available = false;
        return b;
    });
}

PushMessaging *Plugins::push()
{
    return resolve<PushMessaging, DesktopPushMessaging>("push messaging");
}

Analytics *Plugins::analytics()
{
    return resolve<Analytics, MemoryAnalytics>("analytics");
}

CrashReporter *Plugins::crashReporter()
{
    return resolve<CrashReporter, MemoryCrashReporter>("crash reporting");
}

AppCheck *Plugins::appCheck()
{
    return resolve<AppCheck, DesktopAppCheck>("App Check");
}

PlatformCore *Plugins::platformCore()
{
    return resolve<PlatformCore, LocalPlatformCore>("platform core");
}

TimeZones *Plugins::timeZones()
{
    return resolve<TimeZones, SystemTimeZones>("time zones");
}

Geolocation *Plugins::geolocation()
{
    return resolve<Geolocation, QtGeolocation>(
        "geolocation", [] { return new QtGeolocation(QtGeolocation::SourceFactory{}); });
}

UrlLauncher *Plugins::urlLauncher()
{
    return resolve<UrlLauncher, MemoryUrlLauncher>("URL launching", [] {
        auto *l = new MemoryUrlLauncher;
        l->available = false;
        return l;
    });
}

ImageDiskCache *Plugins::imageCache()
{
    // No cache at all: an unavailable SQLite cache would still create a file.
    class NoImageCache : public ImageDiskCache {
    public:
        // Every operation is a no-op: gets miss, puts fail, clear does nothing, and no file is
        // ever created.
        bool isAvailable() const override { return false; }
        std::optional<QByteArray> get(const QString &) override { return std::nullopt; }
        bool put(const QString &, const QByteArray &) override { return false; }
        void clear() override {}
    };
    return resolve<ImageDiskCache, NoImageCache>("image cache");
}

} // namespace brisq::platform

#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace brisq::platform {
class PluginRegistry;
}

namespace brisq::host {

struct PluginFactory {
    QString key; // the plug-in's class name
    std::function<QObject *()> create;
};

// The platform plug-ins in their fixed registration order, one per kind: badge, deep links,
// device information, file panels, analytics, App Check, platform core, crash reporting, push
// messaging, local notifications, time zones, geolocation, package information, passkeys,
// share, preferences, SQLite image cache, user-agent hints, URL launching, video playback.
QList<PluginFactory> platformPlugins();

// Creates every plug-in of platformPlugins() into the registry, in order.
void registerPlatformPlugins(platform::PluginRegistry &registry);

} // namespace brisq::host

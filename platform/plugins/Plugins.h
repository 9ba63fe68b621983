#pragma once

#include "platform/plugins/PluginRegistry.h"

namespace brisq::platform {

class Analytics;
class AppCheck;
class CrashReporter;
class Geolocation;
class ImageDiskCache;
class LauncherBadge;
class LocalNotifications;
class PlatformCore;
class Preferences;
class PushMessaging;
class TimeZones;
class UrlLauncher;

// Reaches the active registry's plug-ins from services that have no widget at hand.
//
// get<T>() answers nullptr when no active registry holds a T. The named accessors never
// answer nullptr: with nothing registered they hand out a process-wide stand-in that keeps
// the caller working without the facility (preferences in memory; notifications, badge and
// link opening unavailable; no position; no push token; events and crash reports kept in
// memory...), and warn once. Tests install their substitutes in a registry made active.
class Plugins {
public:
    template <typename T> static T *get()
    {
        PluginRegistry *registry = PluginRegistry::active();
        return registry ? registry->find<T>() : nullptr;
    }

    static Preferences *preferences();
    static LocalNotifications *notifications();
    static LauncherBadge *badge();
    static PushMessaging *push();
    static Analytics *analytics();
    static CrashReporter *crashReporter();
    static AppCheck *appCheck();
    static PlatformCore *platformCore();
    static TimeZones *timeZones();
    static Geolocation *geolocation();
    static UrlLauncher *urlLauncher();
    static ImageDiskCache *imageCache();
};

} // namespace brisq::platform

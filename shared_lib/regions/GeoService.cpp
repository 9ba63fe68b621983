/*
 * Wraps the geolocation plug-in. getCurrentPosition checks that the service is on, asks for
 * permission only when it is merely denied, then waits up to kTimeLimit for a position, and turns
 * any exception into none.
 */
#include "shared_lib/regions/GeoService.h"

#include "platform/plugins/Plugins.h"

namespace brisq::shared {

QCoro::Task<std::optional<platform::GeoPosition>> GeoService::getCurrentPosition()
{
    using platform::LocationPermission;
    try {
        platform::Geolocation *geo = platform::Plugins::geolocation();
        if (!geo->isServiceEnabled())
            co_return std::nullopt;
        LocationPermission permission = geo->checkPermission();
        // DeniedForever skips the request and falls straight to none below.
        if (permission == LocationPermission::Denied)
            permission = co_await geo->requestPermission();
        if (permission == LocationPermission::Denied ||
            permission == LocationPermission::DeniedForever)
            co_return std::nullopt;
        const platform::PositionResult result = co_await geo->currentPosition(kTimeLimit);
        co_return result.position;
    } catch (...) {
        co_return std::nullopt;
    }
}

bool GeoService::isDeniedForever()
{
    return platform::Plugins::geolocation()->checkPermission()
           == platform::LocationPermission::DeniedForever;
}

bool GeoService::openLocationSettings()
{
    return platform::Plugins::geolocation()->openLocationSettings();
}

} // namespace brisq::shared

#pragma once

// The machine's position for the salon's map point, through the geolocation plug-in.
//
//   if (auto here = co_await GeoService::getCurrentPosition()) use(here->latitude,
//   here->longitude);
#include "platform/plugins/Geolocation.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace brisq::shared {

class GeoService {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{10'000};

    // None when the location service is off, when access is refused (asked once when it is
    // merely denied), when no position comes within the time limit, or on any failure. Never
    // fails.
    static QCoro::Task<std::optional<platform::GeoPosition>> getCurrentPosition();

    // Whether location access is refused for good (only the system's settings can give it).
    static bool isDeniedForever();

    // Opens the system's location settings; false when this desktop has none to open.
    static bool openLocationSettings();
};

} // namespace brisq::shared

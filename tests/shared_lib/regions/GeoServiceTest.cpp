/*
 * Checks that GeoService::getCurrentPosition turns every outcome of the geolocation plug-in into a
 * position or none, never an exception. For each case in kCases, a fresh PluginRegistry with a
 * ScriptedGeolocation is made active. The plug-in answers with the configured service state,
 * permission and result, and counts permission and position requests. Each case states whether a
 * position must come back and how many permission requests are expected. Whenever a position is
 * asked for, the time limit given to the plug-in is also checked.
 */
#include "shared_lib/regions/GeoService.h"

#include "platform/plugins/PluginRegistry.h"
#include "tests/support/Async.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brisq;
using brisq::platform::LocationPermission;
using brisq::test::await;

namespace {

// The geolocation plug-in's substitute: answers as configured and counts the calls.
class ScriptedGeolocation : public platform::Geolocation {
    Q_OBJECT
public:
    bool isServiceEnabled() override { return enabled; }
    LocationPermission checkPermission() override { return permission; }
    // Asking for permission counts the request and switches the current permission to
    // afterRequest, which is what the caller receives.
    QCoro::Task<LocationPermission> requestPermission() override
    {
        ++permissionRequests;
        permission = afterRequest;
        co_return permission;
    }
    QCoro::Task<platform::PositionResult>
    currentPosition(std::chrono::milliseconds timeLimit) override
    {
        ++positionRequests;
        lastTimeLimit = timeLimit;
        // The throw happens inside the coroutine, so it surfaces when the task is awaited.
        if (fails)
            throw std::runtime_error("location service crashed");
        co_return result;
    }
    bool openLocationSettings() override { return false; }

    bool enabled = true;
    LocationPermission permission = LocationPermission::WhileInUse;
    LocationPermission afterRequest = LocationPermission::WhileInUse;
    platform::PositionResult result{platform::GeoPosition{5.3364, -4.0267, 12, {}}, {}};
    bool fails = false;
    int permissionRequests = 0;
    int positionRequests = 0;
    // The time limit passed on the last position request, checked against ten seconds.
    std::chrono::milliseconds lastTimeLimit{0};
};

struct Case {
    const char *name;
    bool enabled;
    LocationPermission permission;
    LocationPermission afterRequest;
    // Replaces the plug-in's result with no position and an error text, instead of a position.
    bool noFix; // the plug-in gives up (time limit) with an error
    bool fails;
    bool expectPosition;
    int expectRequests;
};

// Trace of "denied, then allowed when asked": Denied leads to one request, which returns Always,
// and a position comes back. With DeniedForever, no request is made and no position is returned.
const Case kCases[] = {
    {"service off", false, LocationPermission::WhileInUse, LocationPermission::WhileInUse, false,
     false, false, 0},
    {"allowed", true, LocationPermission::WhileInUse, LocationPermission::WhileInUse, false, false,
     true, 0},
    {"denied, then allowed when asked", true, LocationPermission::Denied,
     LocationPermission::Always, false, false, true, 1},
    {"denied, refused when asked", true, LocationPermission::Denied, LocationPermission::Denied,
     false, false, false, 1},
    {"denied, refused for ever when asked", true, LocationPermission::Denied,
     LocationPermission::DeniedForever, false, false, false, 1},
    {"denied for ever: not asked", true, LocationPermission::DeniedForever,
     LocationPermission::Always, false, false, false, 0},
    {"no fix in time", true, LocationPermission::Always, LocationPermission::Always, true, false,
     false, 0},
    {"plug-in failure", true, LocationPermission::Always, LocationPermission::Always, false, true,
     false, 0},
};

} // namespace

TEST(GeoServiceTest, PositionOrNoneNeverAFailure)
{
    for (const Case &k : kCases) {
        platform::PluginRegistry registry;
        auto *geo = new ScriptedGeolocation;
        registry.registerPlugin(QStringLiteral("ScriptedGeolocation"), geo);
        // The registry lives only for this loop pass, so it is made inactive again at the end of
        // the pass.
        platform::PluginRegistry::setActive(&registry);
        geo->enabled = k.enabled;
        geo->permission = k.permission;
        geo->afterRequest = k.afterRequest;
        geo->fails = k.fails;
        if (k.noFix)
            geo->result = {std::nullopt, QStringLiteral("no position within the time limit")};

        std::optional<platform::GeoPosition> position;
        // The assignment sits inside EXPECT_NO_THROW, so a plug-in exception escaping
        // getCurrentPosition fails the case.
        EXPECT_NO_THROW(position = await(shared::GeoService::getCurrentPosition())) << k.name;
        EXPECT_EQ(position.has_value(), k.expectPosition) << k.name;
        if (position) {
            EXPECT_DOUBLE_EQ(position->latitude, 5.3364) << k.name;
            EXPECT_DOUBLE_EQ(position->longitude, -4.0267) << k.name;
        }
        EXPECT_EQ(geo->permissionRequests, k.expectRequests) << k.name;
        if (geo->positionRequests > 0) {
            // Only cases that actually asked for a position check the ten-second limit.
            EXPECT_EQ(geo->lastTimeLimit, std::chrono::seconds(10)) << k.name;
        }
        platform::PluginRegistry::setActive(nullptr);
    }
}

#include "GeoServiceTest.moc"

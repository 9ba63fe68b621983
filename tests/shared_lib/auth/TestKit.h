#pragma once

// For the shared core's tests against the gateway: a client over the real network with every
// request noted and the network switchable off, and in-memory preferences made active.
#include "platform/backend_client/SupabaseClient.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "shared_lib/backend/PreferencesSessionStorage.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"

#include <memory>

namespace brisq::test {

class GatewayProcess;

// The client as the program makes it (anonymous key, session kept in preferences), without
// the refresh tick.
struct GatewayClient {
    explicit GatewayClient(GatewayProcess &gateway);

    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
    platform::MemoryPreferences storage;
    PreferencesSessionStorage sessions{storage};
    std::unique_ptr<backend::SupabaseClient> client;
};

// A registry of the test's own holding in-memory preferences, active for the scope.
struct ScopedPreferences {
    ScopedPreferences();
    ~ScopedPreferences();
    ScopedPreferences(const ScopedPreferences &) = delete;
    ScopedPreferences &operator=(const ScopedPreferences &) = delete;

    platform::PluginRegistry registry;
    platform::MemoryPreferences *prefs = new platform::MemoryPreferences;
};

} // namespace brisq::test

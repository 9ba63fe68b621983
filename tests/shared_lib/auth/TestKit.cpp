/*
 * Builds the gateway client used by the shared-core tests, and installs in-memory preferences as
 * the active plugin registry for the lifetime of a ScopedPreferences.
 */
#include "tests/shared_lib/auth/TestKit.h"

#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"

namespace brisq::test {

GatewayClient::GatewayClient(GatewayProcess &gateway)
{
    backend::AuthOptions auth;
    // Sessions are stored through the struct's own PreferencesSessionStorage, so they live in its
    // MemoryPreferences.
    auth.storage = &sessions;
    client = makeClient(gateway.url(), gateway.anonKey(), auth, transport);
    // The constructor waits for initialize, so the client is ready before any test uses it.
    await(client->initialize());
}

ScopedPreferences::ScopedPreferences()
{
    registry.registerPlugin(QStringLiteral("MemoryPreferences"), prefs);
    platform::PluginRegistry::setActive(&registry);
}

ScopedPreferences::~ScopedPreferences()
{
    // Deactivating on destruction keeps the registry from outliving the test's scope.
    platform::PluginRegistry::setActive(nullptr);
}

} // namespace brisq::test

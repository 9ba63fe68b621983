/*
 * Signs a salon owner into the program's own client on the benchmark's backend, with preferences
 * kept in memory.
 */
#include "bench/support/ProcessClient.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/preferences/MemoryPreferences.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "tests/support/Async.h"

namespace brisq::bench {

BenchUser signInProcessOwner(const BenchBackend &backend, platform::PluginRegistry &registry,
                             const QString &email)
{
    registry.registerPlugin(QStringLiteral("MemoryPreferences"), new platform::MemoryPreferences);
    // The registry is made active and the project set before init is awaited, so init runs with
    // both in place.
    platform::PluginRegistry::setActive(&registry);
    SupabaseConfig::setProject({backend.url(), backend.anonKey()});
    test::await(SupabaseConfig::init());
    return signUp(SupabaseConfig::client(), email,
                  {{QStringLiteral("account_type"), QStringLiteral("pro")},
                   {QStringLiteral("role"), QStringLiteral("owner")},
                   {QStringLiteral("market"), QStringLiteral("ci")}});
}

} // namespace brisq::bench

#pragma once

#include "bench/support/BenchBackend.h"
#include "bench/support/BenchClient.h"

#include <QString>

namespace brisq::platform {
class PluginRegistry;
}

namespace brisq::bench {

// The program's own client (SupabaseConfig) on the benchmark's backend, as the screens reach
// it: preferences in memory through `registry` (made active), then a salon owner of market
// "ci" signed up, and so signed in, with `email`. Throws std::runtime_error on failure.
BenchUser signInProcessOwner(const BenchBackend &backend, platform::PluginRegistry &registry,
                             const QString &email);

} // namespace brisq::bench

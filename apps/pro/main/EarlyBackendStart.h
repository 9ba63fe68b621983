#pragma once

#include "platform/backend_client/BuildProject.h"
#include "platform/backend_client/common/Deferred.h"

#include <QPointer>

#include <optional>

namespace brisq::platform {
class LocalBackendLauncher;
}

namespace brisq::app {

// Starts the local backend as soon as the application object exists, so that the backend makes
// or starts its database while the window, the plug-ins, the fonts and the loading screen are
// set up. The host calls it once, right after making the application object; it does nothing
// when the build (or the environment) names a hosted project. Without it the start-up sequence
// starts the backend itself, after all of those.
__attribute__((visibility("default"))) void startLocalBackendEarly();

// The early start, handed over once to the start-up sequence: its launcher, which the taker
// adopts (the backend is left when the launcher goes), and the start's outcome.
struct EarlyBackendStart {
    QPointer<platform::LocalBackendLauncher> launcher;
    backend::Deferred<backend::ProjectConfig> started;
};

// Empty when no early start was made, or it was taken already.
std::optional<EarlyBackendStart> takeEarlyBackendStart();

} // namespace brisq::app

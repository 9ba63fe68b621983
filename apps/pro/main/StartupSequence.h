#pragma once

#include "platform/backend_client/BuildProject.h"

#include <QCoroTask>
#include <QVariantMap>

#include <functional>

class QObject;

namespace brisq::shared {
class MarketProvider;
}

namespace brisq::app {

// What a successful start-up hands to the root: the loaded market holder.
struct BootstrapData {
    shared::MarketProvider *market = nullptr;
};

// Gives the backend project when the build names no hosted project (the local backend's
// address and key once it runs). Only asked while no backend client exists.
using LocalProjectSource = std::function<QCoro::Task<backend::ProjectConfig>()>;

// The start-up sequence, each step awaited before the next; the first failure ends it and
// reaches the caller. Every step may run again after a failed run without harm: the platform
// core and the backend client initialise once, App Check and the error handlers are
// re-applied idempotently.
//   1. the platform core with the project's options (once);
//   2. crash collection on, framework and uncaught errors routed to fatal reports;
//   3. the backend client (the local backend started first when the build names no project);
//   4. App Check;
//   5. the market holder (made a child of `owner`);
//   6. the date data of every available market's date locale;
//   7. the French and Spanish relative-time texts.
QCoro::Task<BootstrapData> initApp(LocalProjectSource localProject, QObject *owner);

// The project options the platform core is initialised with (configuration of the build).
QVariantMap platformCoreOptions();

} // namespace brisq::app

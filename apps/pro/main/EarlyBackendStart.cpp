#include "apps/pro/main/EarlyBackendStart.h"

#include "apps/pro/main/Bootstrap.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/local_backend/LocalBackendLauncher.h"

#include <QCoreApplication>

namespace brisq::app {

namespace {

std::optional<EarlyBackendStart> &earlyStart()
{
    static std::optional<EarlyBackendStart> pending;
    return pending;
}

// Detached: the outcome waits in `started` until the start-up sequence asks for it.
QCoro::Task<void> settle(QCoro::Task<backend::ProjectConfig> start,
                         backend::Deferred<backend::ProjectConfig> started)
{
    const backend::Outcome<backend::ProjectConfig> run =
        co_await backend::outcomeOf(std::move(start));
    if (run.ok())
        started.resolve(run.value());
    else
        started.reject(run.error());
}

} // namespace

void startLocalBackendEarly()
{
    if (earlyStart() || backend::buildProject())
        return;
    // The application object holds it until the start-up sequence adopts it.
    auto *launcher = new platform::LocalBackendLauncher({}, QCoreApplication::instance());
    const EarlyBackendStart early{launcher, {}};
    earlyStart() = early;
    // On a first start the backend is spawned before this returns; only its wait is left.
    settle(launcher->start(Bootstrap::kTimeLimit), early.started);
}

std::optional<EarlyBackendStart> takeEarlyBackendStart()
{
    return std::exchange(earlyStart(), std::nullopt);
}

} // namespace brisq::app

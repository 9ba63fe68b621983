/*
 * Holds the process's one backend client in a function-local State, created by init() and handed
 * out by client(). init() returns at once, joins the running attempt through its Deferred, or
 * starts initialise(). initialise() builds the client, waits for it to restore its session, then
 * publishes it. resetForTests() empties State so init() starts over.
 */
#include "shared_lib/backend/SupabaseConfig.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Deferred.h"
#include "platform/plugins/Plugins.h"
#include "shared_lib/backend/PreferencesSessionStorage.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <stdexcept>

namespace brisq {

namespace {

struct State {
    // Owned by the application object, so it goes before Qt shuts down.
    QPointer<backend::SupabaseClient> client;
    bool initialized = false;
    // Set while an attempt runs, so later callers wait on it instead of starting another.
    std::optional<backend::Deferred<void>> running;
    std::optional<backend::ProjectConfig> project;
};

State &state()
{
    static State s;
    return s;
}

QCoro::Task<void> initialise(backend::Deferred<void> done)
{
    State &s = state();
    try {
        const std::optional<backend::ProjectConfig> project = SupabaseConfig::project();
        if (!project)
            throw backend::BackendError(
                QStringLiteral("No backend project: the build names none and the local "
                               "backend has not given its address"),
                0, QStringLiteral("no_project"));
        backend::SupabaseOptions options;
        options.url = project->url;
        options.anonKey = project->anonKey;
        options.auth.autoRefreshToken = true;
        options.auth.persistSession = true;
        options.auth.detectSessionInUrl = true;
        // The storage stays in a unique_ptr until the client exists, so an earlier exception frees
        // it; afterwards it is a child of the client.
        auto sessions =
            std::make_unique<PreferencesSessionStorage>(*platform::Plugins::preferences());
        options.auth.storage = sessions.get();
        QPointer<backend::SupabaseClient> client =
            new backend::SupabaseClient(std::move(options), QCoreApplication::instance());
        sessions.release()->setParent(client); // lives as long as the client
        try {
            // If restoring fails, the client is deleted together with its storage child, and the
            // error reaches the outer handler.
            co_await client->initialize();
        } catch (...) {
            delete client.data();
            throw;
        }
        // Null when the client was destroyed while this coroutine was suspended.
        if (!client)
            throw backend::BackendError(QStringLiteral("The backend client was destroyed"));
        s.client = client;
        s.initialized = true;
    } catch (...) {
        // Cleared before the deferred settles, so an init() made after that starts a fresh
        // attempt; the rethrow also fails this caller.
        s.running.reset();
        done.reject(std::current_exception());
        throw;
    }
    s.running.reset();
    done.resolve();
}

} // namespace

QCoro::Task<void> SupabaseConfig::init()
{
    State &s = state();
    if (s.initialized)
        co_return;
    if (s.running) {
        // A copy is awaited because initialise resets s.running before settling the deferred.
        const backend::Deferred<void> shared = *s.running;
        co_await shared.wait();
        co_return;
    }
    backend::Deferred<void> done;
    s.running = done;
    co_await initialise(done);
}

bool SupabaseConfig::isInitialized()
{
    return state().initialized;
}

backend::SupabaseClient &SupabaseConfig::client()
{
    State &s = state();
    // Also throws when the client has been destroyed since init(), which the QPointer shows.
    if (!s.initialized || !s.client)
        throw std::logic_error("SupabaseConfig::client() before SupabaseConfig::init()");
    return *s.client;
}

void SupabaseConfig::setProject(const backend::ProjectConfig &project)
{
    state().project = project;
}

std::optional<backend::ProjectConfig> SupabaseConfig::project()
{
    // A project named by the build always wins over one given to setProject().
    if (auto built = backend::buildProject())
        return built;
    return state().project;
}

void SupabaseConfig::resetForTests()
{
    State &s = state();
    // Services hold the client by reference across their suspensions, as the application's
    // client lives as long as the process. A test's closed screens may still have such tasks
    // waiting, so the client is silenced and left to the application object, never deleted
    // under them.
    if (backend::SupabaseClient *retired = s.client.data()) {
        retired->auth().stopAutoRefresh();
        retired->realtime().disconnectSocket();
    }
    s.client.clear();
    s.initialized = false;
    s.running.reset();
    s.project.reset();
}

} // namespace brisq

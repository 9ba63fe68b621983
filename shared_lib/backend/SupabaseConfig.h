#pragma once

#include "platform/backend_client/BuildProject.h"
#include "platform/backend_client/SupabaseClient.h"

#include <QCoroTask>

#include <optional>

namespace brisq {

// The single backend client of the process.
//
// init() creates it once, for the project named by the build or, when the build names none,
// for the project given with setProject() (the local backend's address and key once it
// runs), with implicit flow, automatic refresh, detection of a session in an opened link,
// and the session kept in the preferences plug-in under the client's own key; it waits for
// the stored session to be restored. Concurrent calls share one initialisation; a failure
// reaches every caller and leaves the next call free to try again.
//
//   co_await SupabaseConfig::init();
//   backend::SupabaseClient &db = SupabaseConfig::client();
class SupabaseConfig {
public:
    static QCoro::Task<void> init();
    static bool isInitialized();
    // The client; init() must have completed (otherwise a std::logic_error).
    static backend::SupabaseClient &client();

    // The project to use when the build names none.
    static void setProject(const backend::ProjectConfig &project);
    // The project init() would use: the build's, else the one set; none when neither.
    static std::optional<backend::ProjectConfig> project();

    // Tests only: forget the client and the project, so init() runs again. The forgotten
    // client stays alive, quiet, until the application object goes.
    static void resetForTests();
};

} // namespace brisq

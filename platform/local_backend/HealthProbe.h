#pragma once

#include "platform/backend_client/BuildProject.h"

#include <QCoroTask>

#include <chrono>

namespace brisq::platform {

// Whether a backend answers at the project's address and accepts its key, with its database
// up: a GET of one row of a table anyone may read (`geo_regions`), answered 200. A port
// reused by some other program, or a backend of another data folder (another key), fails.
QCoro::Task<bool> backendAnswers(backend::ProjectConfig project, std::chrono::milliseconds limit);

} // namespace brisq::platform

#pragma once

#include "platform/backend_client/BuildProject.h"

#include <QString>

#include <optional>

namespace brisq::platform {

// What the launcher that started a backend records for the others: its address, its key and
// the process to stop when the last program leaves. The file is written whole or not at all,
// readable by its owner only.
struct BackendState {
    backend::ProjectConfig project;
    qint64 pid = 0;
};

// None when the file is missing, unreadable or not a valid record (then it is stale: the next
// start replaces it).
std::optional<BackendState> readBackendState(const QString &path);
// A LocalBackendError when it cannot be written; nothing is left half-written.
void writeBackendState(const QString &path, const BackendState &state);
void removeBackendState(const QString &path);

} // namespace brisq::platform

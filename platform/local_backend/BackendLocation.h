#pragma once

#include <QString>
#include <QStringList>

namespace brisq::platform {

// Where the local backend program is: the path in BRISQ_BACKEND_PROGRAM when set (for
// development), else beside the running program (installed) or in the build tree
// (<build>/host/.. -> <build>/backend/gateway). The first candidate that is an executable
// file; empty when none is, with the places looked at in *lookedAt.
QString findBackendProgram(QStringList *lookedAt = nullptr);

// The local backend's data folder: "backend" in the user's data folder of the application.
QString defaultBackendDataDir();

} // namespace brisq::platform

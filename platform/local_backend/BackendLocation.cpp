/*
 * Collects the candidate paths for the backend program, hands the list to the caller when asked,
 * and returns the first one that is an executable regular file. The data folder is derived from
 * Qt's per-application writable location.
 */
#include "platform/local_backend/BackendLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brisq::platform {

namespace {

constexpr char kProgramName[] = "brisqueval-backend";

} // namespace

QString findBackendProgram(QStringList *lookedAt)
{
    QStringList candidates;
    // When the variable is set, its value is the only candidate, so a wrong value gives an empty
    // result even if an installed program exists.
    const QString overridden = qEnvironmentVariable("BRISQ_BACKEND_PROGRAM");
    if (!overridden.isEmpty()) {
        candidates.append(overridden);
    } else {
        const QDir here(QCoreApplication::applicationDirPath());
        candidates.append(here.filePath(QLatin1String(kProgramName)));
        candidates.append(QDir::cleanPath(here.filePath(
            QStringLiteral("../backend/gateway/%1").arg(QLatin1String(kProgramName)))));
    }
    // The list is filled before any check, so it holds every candidate whether or not one is
    // found.
    if (lookedAt)
        *lookedAt = candidates;
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

QString defaultBackendDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/backend");
}

} // namespace brisq::platform

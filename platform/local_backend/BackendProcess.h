#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace brisq::platform {

// Starts `program --data DATA --port 0 [extraArguments]` detached from this program (its own
// session, not our child), so it can outlive the instance that started it while other
// instances still use it. Its output goes to outPath, its errors to logPath (both made
// owner-only). Returns its process id; a LocalBackendError when it cannot be started.
qint64 spawnBackend(const QString &program, const QString &dataDir, const QString &outPath,
                    const QString &logPath, const QStringList &extraArguments = {});

// Running (a finished process not yet reaped counts as gone).
bool processAlive(qint64 pid);
// Running and started with `--data DATA`: the check before signalling a recorded id, which
// may have been reused by an unrelated process since.
bool isBackendOf(qint64 pid, const QString &dataDir);

// Every process serving this data folder, recorded or not (one left by an instance that
// crashed while starting it included).
QList<qint64> runningBackendsOf(const QString &dataDir);

// SIGTERM, then SIGKILL when it is still running after the grace period; returns once it is
// gone (or shortly after the kill). The blocking form is for the program's exit.
QCoro::Task<void> terminateProcess(qint64 pid, std::chrono::milliseconds grace);
void terminateProcessBlocking(qint64 pid, std::chrono::milliseconds grace);

// The last lines of a log file, joined with " / ", for an error message.
QString tailOfLog(const QString &path, int lines = 4);

} // namespace brisq::platform

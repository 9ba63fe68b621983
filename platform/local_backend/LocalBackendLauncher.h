#pragma once

#include "platform/backend_client/BuildProject.h"
#include "platform/local_backend/FileLock.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>

namespace brisq::platform {

struct LocalBackendOptions {
    // The backend program; empty: findBackendProgram().
    QString program;
    // Its data folder; empty: defaultBackendDataDir().
    QString dataDir;
    // How long a stopping backend may take before it is killed.
    std::chrono::milliseconds stopGrace{10000};
};

// The local backend the program runs against when the build names no hosted project.
//
// start() joins the backend already serving the data folder (another instance of the
// program started it) or starts one, and returns its address and key. Every program using
// it holds a lease; stop() (or the destructor) gives the lease back, and the last one to
// leave stops the backend. The files in the data folder:
//   launcher.lock   held while an instance joins or leaves, so those never interleave
//   leases.lock     shared-locked by every instance using the backend
//   launcher.json   address, key and process id of the running backend (owner-only)
//   backend.out, backend.log   the backend's output and errors
//
//   LocalBackendLauncher launcher;
//   backend::ProjectConfig project = co_await launcher.start(std::chrono::seconds(30));
class LocalBackendLauncher : public QObject {
    Q_OBJECT
public:
    explicit LocalBackendLauncher(LocalBackendOptions options = {}, QObject *parent = nullptr);
    // Leaves as stop() does, blocking (for the program's exit).
    ~LocalBackendLauncher() override;

    // Within `limit`, waiting for another instance that is starting or stopping it included.
    // A LocalBackendError with the reason otherwise (the program is missing, the backend
    // failed or did not report in time); nothing it started is then left running. Once
    // started, later calls return the same project.
    QCoro::Task<backend::ProjectConfig> start(std::chrono::milliseconds limit);
    QCoro::Task<void> stop();
    void stopBlocking();

    bool isRunning() const { return m_lease.isHeld(); }
    // Whether this launcher started the backend (rather than joining a running one).
    bool startedBackend() const { return m_startedBackend; }
    qint64 backendPid() const { return m_pid; }
    QString dataDir() const { return m_dataDir; }

private:
    QCoro::Task<backend::ProjectConfig> join(QString program, Deadline deadline);
    QCoro::Task<backend::ProjectConfig> launch(QString program, Deadline deadline);
    QString file(const char *name) const;

    LocalBackendOptions m_options;
    QString m_dataDir;
    FileLock m_lease;
    backend::ProjectConfig m_project;
    qint64 m_pid = 0;
    // A backend started by start() that has not reported yet: stopped if we go first.
    qint64 m_pendingPid = 0;
    bool m_startedBackend = false;
    bool m_starting = false;
};

} // namespace brisq::platform

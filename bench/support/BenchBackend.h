#pragma once

#include "backend/db/DbConnection.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace brisq::bench {

// A throw-away `brisqueval-backend` in a temporary folder, for benchmarks that measure
// through a real gateway and database. Stopped (SIGTERM, then waited for) on destruction.
//
// With BRISQ_BENCH_SERVER_ALLOCATOR=glibc in the environment, the database server runs with
// the C library's own allocator behaviour instead of the settings the gateway starts it with:
// start() then stops the new backend, starts its cluster through pg_ctl without them, and
// starts the gateway again, which adopts that server. For comparing the two, run after run.
// BRISQ_BENCH_GATEWAY names another gateway program to start (an earlier build, for before
// and after figures from one benchmark).
class BenchBackend {
public:
    BenchBackend() = default;
    ~BenchBackend();
    BenchBackend(const BenchBackend &) = delete;
    BenchBackend &operator=(const BenchBackend &) = delete;

    // Starts the program and reads its ready line; throws std::runtime_error on failure.
    void start();

    QUrl url() const { return m_url; }
    QString anonKey() const { return m_anonKey; }
    // The signing secret from the folder's key file (stays on this machine).
    QByteArray jwtSecret() const;
    // Opens `db` as the database owner on the backend's socket; throws on failure.
    void openDatabase(server::DbConnection &db) const;
    // The gateway process's resident memory, in bytes (0 when unknown).
    qint64 residentBytes() const;
    // The most the gateway process has held resident since it started or since the last
    // resetPeakResident(), in bytes (VmHWM; 0 when unknown).
    qint64 peakResidentBytes() const;
    // Starts the peak above again from what is resident now; false when the kernel refuses.
    bool resetPeakResident() const;
    // Lets the database server take `connections` sessions (its own setting, kept in the
    // folder), restarting the backend for it; throws on failure.
    void allowConnections(int connections);

private:
    // Starts the program and reads its ready line.
    void launch();
    // Stops the program (and so the cluster it started); throws when it does not stop.
    void stop();
    // Stops the program (and the cluster it started), then starts the cluster alone with our
    // own environment.
    void restartClusterWithOwnEnvironment();

    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_url;
    QString m_anonKey;
};

} // namespace brisq::bench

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

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QUrl m_url;
    QString m_anonKey;
};

} // namespace brisq::bench

#pragma once

#include "backend/db/DbConnection.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

namespace brisq::server {

class ChildServer;

// A private PostgreSQL 15 cluster inside a data folder:
//   <root>/pg      the server's data folder (owned by the server user, 0700)
//   <root>/socket  its unix socket folder (owned by the server user, 0700); no TCP listener
// Only our own OS user can connect: the socket folder admits no one else, and peer
// authentication maps only our OS user to the database superuser `postgres`.
// As root, when the `postgres` OS user cannot pass through the folders above <root> (a data
// folder under /root), the two server folders live in /var/lib/brisqueval/<hash of root>.
class Cluster {
public:
    struct Options {
        QString root;
        // Off for throw-away test clusters: no fsync, no full-page writes.
        bool durable = true;
        // The server start() starts is this process's child and shuts down (fast) when the
        // process ends, however it ends, or when this object goes. Off: started through
        // pg_ctl, detached, for a cluster that must outlive its starter (the test fixture).
        // A server adopted by start() is never tied.
        bool stopsWithThisProcess = false;
    };

    explicit Cluster(Options options);
    ~Cluster();
    Cluster(Cluster &&) noexcept;
    Cluster &operator=(Cluster &&) noexcept;

    QString root() const { return m_options.root; }
    // Where the server's folders live: <root>, or the fallback described above.
    QString serverBase() const { return m_serverBase; }
    QString dataDir() const;
    QString socketDir() const;
    static constexpr int kPort = 5432;
    static constexpr const char *kSuperuser = "postgres";

    // Connection parameters for `dbname` as the superuser.
    DbConnectParams connectParams(const QString &dbname = QStringLiteral("postgres")) const;

    bool isCreated() const;
    // How a new cluster's files are written to the disk (durable clusters only).
    enum class Sync {
        // Before ensureCreated() returns.
        Now,
        // On a thread of its own while the caller starts the server and makes its database;
        // the caller then calls finishCreation() before it serves anything.
        InBackground,
    };
    // Creates the cluster when the data folder has none; else the reason, and a failed
    // creation leaves no half-made cluster behind.
    Expected<void, QString> ensureCreated(Sync sync = Sync::Now);
    // Waits for the write begun by ensureCreated(Sync::InBackground); nothing to wait for
    // otherwise. When that write failed, the new cluster is stopped and removed (it may not
    // be whole on the disk) and the reason returned.
    Expected<void, QString> finishCreation();
    // Starts the server, or adopts one already running on this data folder (left by a run
    // that crashed) instead of starting a second; else the reason.
    Expected<void, QString> start();
    // Stops the server (fast shutdown: open sessions are ended); else the reason.
    Expected<void, QString> stop();
    bool isRunning() const;
    // A cheap look at the server process named by its pid file: false when there is none or it
    // has died (for a watch every second; isRunning() asks pg_ctl).
    bool serverProcessAlive() const;
    // True when start() found the server already running.
    bool wasAdopted() const { return m_adopted; }

private:
    // initdb and our access files, on a data folder made empty.
    Expected<void, QString> initialiseDataDir(const QStringList &initArguments);
    Expected<void, QString> writeSettings();
    Expected<void, QString> prepareSocketDir();
    Expected<void, QString> startDetached();
    Expected<void, QString> startTied();
    // Why the server did not start, with the tail of its log.
    QString startFailure(const QString &why) const;

    Options m_options;
    QString m_serverBase;
    bool m_adopted = false;
    std::unique_ptr<ChildServer> m_child; // the tied server, once one was started
    // The failure of a new cluster's write to the disk under way, empty when it succeeded.
    std::future<QString> m_pendingSync;
};

} // namespace brisq::server

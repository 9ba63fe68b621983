#pragma once

#include "backend/cluster/Cluster.h"
#include "backend/gateway/auth/AuthThrottle.h"
#include "backend/gateway/server/ServerLimits.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace brisq::server {

struct GatewayOptions {
    // The data folder: cluster, keys, outbox.
    QString dataDir;
    // Attach to the running cluster of dataDir and serve this database as it is (tests): the
    // cluster is neither started, migrated nor stopped. Empty: own the cluster.
    QString attachDatabase;
    quint16 port = 0;
    QString outboxDir;  // default <dataDir>/outbox
    QString storageDir; // stored objects' bytes; default <dataDir>/storage
    bool requireEmailConfirmation = false;
    QStringList allowedRedirects;
    // Database workers; 0: as many as fit the machine (DbWorkers::threadsForMachine).
    int workerThreads = 0;
    ServerLimits limits;
    // Sign-in failures, sign-ups and mails accepted per client address and per account.
    auth::AuthLimits authLimits;
    std::chrono::milliseconds maintenanceInterval{60000};
};

// The whole backend program: cluster (own or attached), keys, HTTP server, database workers,
// scheduled upkeep. start() prints the ready line; stop() ends cleanly.
class Gateway : public QObject {
    Q_OBJECT
public:
    explicit Gateway(GatewayOptions options, QObject *parent = nullptr);
    ~Gateway() override;

    // Serves, else the reason (nothing is left running then).
    Expected<void, QString> start();
    // Stops serving, waits for running database work, stops an owned cluster.
    Expected<void, QString> stop();

    // The database the gateway serves when it owns the cluster.
    static constexpr const char *kDatabase = "brisqueval";

private:
    struct Parts;
    Expected<void, QString> prepareDatabase();

    GatewayOptions m_options;
    Cluster m_cluster;
    bool m_ownsCluster = false;
    std::unique_ptr<Parts> d;
};

} // namespace brisq::server

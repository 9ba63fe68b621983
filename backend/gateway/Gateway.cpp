/*
 * Runs the whole backend. start() either owns the cluster in the data folder (creating and
 * starting it, then making and migrating its database) or attaches to a running one. It then loads
 * the keys, opens the database workers and a loopback HTTP server, and mounts the auth, REST,
 * storage, functions and realtime routes. The route objects are held in Parts and share the
 * workers, the JWT secret and one auth throttle. Upkeep and a supervisor run only for an owned
 * cluster. stop() tears everything down so that running database work finishes first, and start()
 * calls it itself on any failure.
 */
#include "backend/gateway/Gateway.h"

#include "backend/cluster/ClusterSupervisor.h"
#include "backend/cluster/Migrations.h"
#include "backend/gateway/RestRoutes.h"
#include "backend/gateway/auth/AuthRoutes.h"
#include "backend/gateway/functions/FunctionRoutes.h"
#include "backend/gateway/keys/KeyStore.h"
#include "backend/gateway/maintenance/Maintenance.h"
#include "backend/gateway/realtime/RealtimeServer.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"
#include "backend/gateway/storage/StorageRoutes.h"

#include <QDebug>
#include <QDir>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTextStream>

#include <cstdio>

namespace brisq::server {

// Owns everything start() builds. Each member stays empty until start() reaches it, so stop() can
// run after a failure at any step and resets only what exists.
struct Gateway::Parts {
    std::optional<Keys> keys;
    std::unique_ptr<DbWorkers> workers;
    std::unique_ptr<HttpServer> server;
    std::unique_ptr<auth::AuthThrottle> throttle;
    std::unique_ptr<auth::AuthService> authService;
    std::unique_ptr<auth::AuthRoutes> authRoutes;
    std::unique_ptr<RestRoutes> restRoutes;
    std::unique_ptr<storage::StorageRoutes> storageRoutes;
    std::unique_ptr<functions::FunctionRoutes> functionRoutes;
    std::unique_ptr<Maintenance> maintenance;
    std::unique_ptr<realtime::RealtimeServer> realtime;
    std::unique_ptr<ClusterSupervisor> supervisor;
};

// m_options is declared before m_cluster, so the options are already moved in when the cluster's
// root is read from m_options.dataDir.
Gateway::Gateway(GatewayOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_cluster({.root = m_options.dataDir, .durable = true, .stopsWithThisProcess = true})
    , d(std::make_unique<Parts>())
{
    // Empty folders default to places under the data folder: dataDir "/srv/data" gives outbox
    // "/srv/data/outbox" and storage "/srv/data/storage".
    if (m_options.outboxDir.isEmpty())
        m_options.outboxDir = m_options.dataDir + QStringLiteral("/outbox");
    if (m_options.storageDir.isEmpty())
        m_options.storageDir = m_options.dataDir + QStringLiteral("/storage");
}

// After an explicit stop(), every part is already reset and m_ownsCluster is false, so this second
// call stops nothing and its result is dropped.
Gateway::~Gateway()
{
    // Whoever wants to hear how stopping went calls stop() first; then this has nothing to do.
    static_cast<void>(stop());
}

// Connects to the cluster's default database and creates kDatabase if pg_database has no row for
// it. It then connects to that database and applies the bundled migrations. Each failure returns
// its message at once, so later steps never run on a half-made database.
Expected<void, QString> Gateway::prepareDatabase()
{
    DbConnection admin;
    if (Expected<void, DbError> opened = admin.open(m_cluster.connectParams()); !opened.ok())
        return opened.error().message;
    const DbResult exists =
        admin.exec(QStringLiteral("select 1 from pg_database where datname = $1"),
                   {QString::fromLatin1(kDatabase)});
    if (!exists.ok())
        return exists.error().message;
    // CREATE DATABASE takes no bind parameters, so the name goes into the statement text; here it
    // is the fixed kDatabase constant.
    if (exists.rowCount() == 0) {
        const DbResult made =
            admin.exec(QStringLiteral("create database %1").arg(QString::fromLatin1(kDatabase)));
        if (!made.ok())
            return made.error().message;
    }
    DbConnection db;
    if (Expected<void, DbError> opened =
            db.open(m_cluster.connectParams(QString::fromLatin1(kDatabase)));
        !opened.ok())
        return opened.error().message;
    // A migration error carries both a message and a detail, and both are put into the returned
    // text.
    if (Expected<void, DbError> migrated = applyMigrations(db, bundledMigrations(true));
        !migrated.ok())
        return QStringLiteral("migration failed: %1 %2")
            .arg(migrated.error().message, migrated.error().detail);
    return {};
}

Expected<void, QString> Gateway::start()
{
    // Everything else is derived from the data folder: the cluster's root, keys.json and the
    // default outbox and storage folders.
    if (m_options.dataDir.isEmpty())
        return QStringLiteral("no data folder given");
    // When attaching, only a probe connection is made and m_ownsCluster stays false. Neither
    // upkeep nor the supervisor is created, and stop() leaves the attached cluster running.
    QString database = m_options.attachDatabase;
    if (database.isEmpty()) {
        // A new cluster is written to the disk while its server starts and its database is
        // made; nothing is served before that write is done.
        if (Expected<void, QString> created = m_cluster.ensureCreated(Cluster::Sync::InBackground);
            !created.ok())
            return created;
        Expected<void, QString> prepared = m_cluster.start();
        if (prepared.ok()) {
            // Set as soon as the server runs, so the stop() of any later failure also stops this
            // cluster.
            m_ownsCluster = true;
            prepared = prepareDatabase();
        }
        // Waited for on every road: a cluster left behind is whole on the disk, or removed.
        if (Expected<void, QString> durable = m_cluster.finishCreation(); prepared.ok())
            prepared = durable;
        // finishCreation() is called whatever happened before it. Its result replaces prepared
        // only when every earlier step succeeded, so the earliest error is the one reported.
        if (!prepared.ok()) {
            static_cast<void>(stop()); // the failure to report is the first one
            return prepared;
        }
        database = QString::fromLatin1(kDatabase);
    } else {
        // Opened only to check that the named database can be reached before anything is served;
        // no other work uses this connection.
        DbConnection probe;
        if (Expected<void, DbError> opened = probe.open(m_cluster.connectParams(database));
            !opened.ok())
            return QStringLiteral("cannot attach to database %1: %2")
                .arg(database, opened.error().message);
    }

    // From this point on, every failure path must also call stop(), because an owned cluster is
    // already running.
    Expected<Keys, QString> keys =
        Keys::loadOrCreate(m_options.dataDir + QStringLiteral("/keys.json"));
    if (!keys.ok()) {
        static_cast<void>(stop()); // the failure to report is the first one
        return keys.error();
    }
    d->keys = std::move(keys).value();

    // Zero or a negative value falls back to threadsForMachine(). The same count is given to the
    // realtime server as its number of parallel reads.
    const int workerThreads =
        m_options.workerThreads > 0 ? m_options.workerThreads : DbWorkers::threadsForMachine();
    d->workers = std::make_unique<DbWorkers>(m_cluster.connectParams(database), workerThreads);
    d->server = std::make_unique<HttpServer>(m_options.limits);
    const quint16 port = d->server->listenLocal(m_options.port);
    if (port == 0) {
        static_cast<void>(stop()); // the failure to report is the first one
        return QStringLiteral("cannot listen on 127.0.0.1:%1").arg(m_options.port);
    }
    QUrl publicUrl;
    publicUrl.setScheme(QStringLiteral("http"));
    publicUrl.setHost(QStringLiteral("127.0.0.1"));
    publicUrl.setPort(port);

    // One throttle object is handed both to the auth service and to the account functions below.
    d->throttle = std::make_unique<auth::AuthThrottle>(m_options.authLimits);
    d->authService = std::make_unique<auth::AuthService>(
        auth::AuthSettings{d->keys->jwtSecret, publicUrl, m_options.requireEmailConfirmation,
                           m_options.allowedRedirects, 3600},
        Outbox(m_options.outboxDir), *d->throttle);
    d->authRoutes =
        std::make_unique<auth::AuthRoutes>(*d->authService, *d->workers, d->keys->jwtSecret);
    // The route lambdas hold raw pointers to the auth, REST, storage and functions route objects.
    // stop() destroys the HTTP server before any of these objects.
    auth::AuthRoutes *authRoutes = d->authRoutes.get();
    d->server->route(QStringLiteral("/auth/v1/"),
                     [authRoutes](const QHttpServerRequest &request, const PendingReplyPtr &reply) {
                         authRoutes->handle(request, reply);
                     });
    d->restRoutes = std::make_unique<RestRoutes>(*d->workers, d->keys->jwtSecret,
                                                 m_options.limits.writeStallTimeout);
    RestRoutes *restRoutes = d->restRoutes.get();
    d->server->route(QStringLiteral("/rest/v1/"),
                     [restRoutes](const QHttpServerRequest &request, const PendingReplyPtr &reply) {
                         restRoutes->handle(request, reply);
                     });
    d->storageRoutes = std::make_unique<storage::StorageRoutes>(*d->workers, d->keys->jwtSecret,
                                                                m_options.storageDir);
    // Only the storage route passes its own HEAD policy to the server; the other routes use the
    // default.
    storage::StorageRoutes *storageRoutes = d->storageRoutes.get();
    d->server->route(
        QStringLiteral("/storage/v1/"),
        [storageRoutes](const QHttpServerRequest &request, const PendingReplyPtr &reply) {
            storageRoutes->handle(request, reply);
        },
        storageRoutes->headPolicy());
    d->functionRoutes = std::make_unique<functions::FunctionRoutes>(
        *d->workers, d->keys->jwtSecret,
        std::make_shared<functions::AccountFunctions>(Outbox(m_options.outboxDir), publicUrl,
                                                      storage::BlobStore(m_options.storageDir),
                                                      *d->throttle));
    functions::FunctionRoutes *functionRoutes = d->functionRoutes.get();
    d->server->route(
        QStringLiteral("/functions/v1/"),
        [functionRoutes](const QHttpServerRequest &request, const PendingReplyPtr &reply) {
            functionRoutes->handle(request, reply);
        });
    // The realtime server gets its own connection parameters for the served database rather than
    // going through the workers.
    d->realtime = std::make_unique<realtime::RealtimeServer>(
        *d->server, m_cluster.connectParams(database), d->keys->jwtSecret,
        realtime::RealtimeOptions{.maxSocketsPerCaller = m_options.limits.maxWebSocketsPerCaller,
                                  .joinGrace = m_options.limits.webSocketJoinGrace,
                                  .parallelReads = workerThreads});
    realtime::RealtimeServer *realtimeServer = d->realtime.get();
    d->server->route(
        QStringLiteral("/realtime/v1/"),
        [realtimeServer](const QHttpServerRequest &request, const PendingReplyPtr &reply) {
            realtimeServer->handleRequest(request, reply);
        });
    // Ready means a change written from now on reaches its subscribers. A database slow to
    // answer does not fail the start: the listener keeps trying, and channels joined before it
    // listens are told to join again.
    if (!realtimeServer->waitUntilListening(10000))
        qWarning().noquote() << "realtime: not yet listening for changes; going on";

    // Upkeep and restarts happen only for a cluster this gateway started; an attached database is
    // served as it is.
    if (m_ownsCluster) {
        d->maintenance = std::make_unique<Maintenance>(*d->workers, m_options.maintenanceInterval);
        d->maintenance->start();
        // A server that dies is started again; the workers and the change listener reconnect
        // by themselves.
        d->supervisor = std::make_unique<ClusterSupervisor>(m_cluster);
        d->supervisor->start();
    }

    // Written by hand to keep the documented key order; both values are plain ASCII.
    const QByteArray line = "{\"url\":\"" + publicUrl.toString().toUtf8() + "\",\"anon_key\":\"" +
                            d->keys->anonKey.toUtf8() + "\"}\n";
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
    return {};
}

// Resets the parts in an order set by what still uses what. It returns only the cluster's stop
// result; without an owned cluster it always succeeds.
Expected<void, QString> Gateway::stop()
{
    // The supervisor goes first so that it cannot start the server again while the cluster is
    // being stopped below.
    d->supervisor.reset();
    d->maintenance.reset();
    d->realtime.reset();
    d->server.reset();
    // The HTTP server is already gone, so no new job arrives. Queued jobs still use the route
    // objects and the auth service they captured by reference, so those are reset only after
    // waitForDone().
    if (d->workers)
        d->workers->waitForDone();
    d->workers.reset();
    d->restRoutes.reset();
    d->storageRoutes.reset();
    d->functionRoutes.reset();
    d->authRoutes.reset();
    d->authService.reset();
    if (m_ownsCluster) {
        // Cleared before stopping, so a later stop() from the destructor does not try again, even
        // when this stop fails.
        m_ownsCluster = false;
        return m_cluster.stop();
    }
    return {};
}

} // namespace brisq::server

#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/realtime/Bindings.h"
#include "backend/gateway/realtime/CallerSockets.h"
#include "backend/gateway/realtime/Change.h"
#include "backend/gateway/realtime/ChangeListener.h"
#include "backend/gateway/realtime/FilterBudget.h"
#include "backend/gateway/realtime/PublishedCatalog.h"
#include "backend/gateway/realtime/SubscriptionIndex.h"
#include "backend/gateway/server/DbWorkers.h"
#include "backend/gateway/server/HttpServer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

namespace brisq::server::realtime {

class RealtimeSession;

struct RealtimeOptions {
    // A connection that sends nothing for this long is closed (clients beat every 25-30 s).
    std::chrono::milliseconds heartbeatTimeout{60000};
    // Output a connection has not taken yet, above which it is dropped as fallen behind.
    qint64 maxPendingBytes = 4 * 1024 * 1024;
    // Websockets with channels joined with one caller's token (CallerSockets).
    int maxSocketsPerCaller = 32;
    // A websocket that has joined no channel this long after it opened is closed.
    std::chrono::milliseconds joinGrace{10000};
    // The realtime side's own database workers (so that reads for many subscribers never
    // queue REST requests), and how many jobs one change's reads are spread over. The gateway
    // sizes them as its REST workers (DbWorkers::threadsForMachine): a change that reaches
    // many groups of readers is checked on as many cores as a burst of requests.
    int parallelReads = 4;
};

// /realtime/v1/websocket: Phoenix channels over the HTTP server's websocket upgrade, with
// postgres_changes fed by the capture triggers' announcements. The subscriptions a change may
// reach are looked up by table, event and filter value, and grouped by role and the claims the
// access rules read (PolicyClaims); on the realtime side's own database workers, one statement
// per worker reads the row and asks under each group's claims whether row security lets it
// select the row. The change goes to those who may and whose filter matches, never past their
// token's expiry or once its sign-in session is gone (such a channel is closed). Deliveries
// keep the order of the announcements.
class RealtimeServer : public QObject {
    Q_OBJECT
public:
    RealtimeServer(HttpServer &http, DbConnectParams params, QByteArray jwtSecret,
                   RealtimeOptions options = {}, QObject *parent = nullptr);
    ~RealtimeServer() override;

    // The route of /realtime/v1/: refuses what is not a websocket upgrade of
    // /realtime/v1/websocket with our API key, and leaves the reply untouched otherwise so
    // that the server hands the connection over.
    // Whether changes are being listened for, waiting at most `timeoutMs` for the first LISTEN.
    bool waitUntilListening(int timeoutMs) { return m_listener.waitUntilListening(timeoutMs); }
    void handleRequest(const QHttpServerRequest &request, const PendingReplyPtr &reply);

    // For the sessions.
    const QByteArray &jwtSecret() const { return m_jwtSecret; }
    const RealtimeOptions &options() const { return m_options; }
    // Checks a join's bindings on a worker; `done` runs on this thread with the checked
    // bindings, or the reason they are refused.
    void checkJoin(QList<Binding> bindings,
                   std::function<void(Expected<QList<Binding>, QString>)> done);
    qint64 nextSubscriptionId() { return ++m_lastSubscriptionId; }
    SubscriptionIndex &subscriptions() { return m_subscriptions; }
    FilterBudget &filterBudget() { return m_filterBudget; }
    CallerSockets &callerSockets() { return m_callerSockets; }
    // The watch of the HTTP connection `socket` came on, null when there is none.
    GuardedConnection *connectionOf(const QWebSocket &socket) const
    {
        return m_http.connectionFrom(socket.peerAddress(), socket.peerPort());
    }

private:
    struct Target;
    struct Group;
    struct Batch;
    struct PendingChange;
    static constexpr int kCatalogRefreshMs = 10000;
    static constexpr qsizetype kMinGroupsPerBatch = 16;

    void acceptSockets();
    void onAnnounced(const QByteArray &payload);
    // Groups the subscriptions `row` may reach by the claims the access rules read, and
    // starts their checks.
    void matchAndRead(const std::shared_ptr<PendingChange> &pending, const QJsonObject &row);
    void readBatches(const std::shared_ptr<PendingChange> &pending);
    void deliverBatch(const PendingChange &pending, const Batch &batch);
    // The claims reading the change's groups were keyed by; before the rules were read, every
    // claim (only identical claims are grouped).
    static const PolicyClaims &policyOf(const PendingChange &pending);
    void onListenerResumed();
    void flush();

    HttpServer &m_http;
    DbWorkers m_readers;
    QByteArray m_jwtSecret;
    RealtimeOptions m_options;
    std::shared_ptr<CatalogCache> m_catalog;
    QTimer m_refresh;
    SubscriptionIndex m_subscriptions;
    FilterBudget m_filterBudget;
    CallerSockets m_callerSockets;
    ChangeListener m_listener;
    QList<QPointer<RealtimeSession>> m_sessions;
    std::deque<std::shared_ptr<PendingChange>> m_pending;
    qint64 m_lastSubscriptionId = 0;
};

} // namespace brisq::server::realtime

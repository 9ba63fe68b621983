#include "backend/gateway/realtime/RealtimeServer.h"

#include "backend/gateway/realtime/RealtimeSession.h"
#include "backend/gateway/server/ApiAuth.h"

#include <QDateTime>
#include <QDebug>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <numeric>

namespace brisq::server::realtime {

namespace {

const QString kSocketPath = QStringLiteral("/realtime/v1/websocket");

HttpReply refusal(int status, const QString &message)
{
    return HttpReply::json(status, QJsonObject{{QStringLiteral("message"), message}});
}

// The published table a change names, reloading the catalogue once when it is unknown (the
// schema may have changed); `holder` keeps the catalogue alive.
const PublishedTable *publishedTable(DbConnection &db, CatalogCache &catalog, const Change &change,
                                     CatalogPtr &holder)
{
    holder = catalog.get(db);
    const PublishedTable *table = holder ? holder->table(change.schema, change.table) : nullptr;
    if (!table) {
        holder = catalog.reload(db);
        table = holder ? holder->table(change.schema, change.table) : nullptr;
    }
    return table;
}

} // namespace

// One subscription a change may reach.
struct RealtimeServer::Target {
    QPointer<RealtimeSession> session;
    QString topic;
    quint64 generation = 0;
    qint64 subscriptionId = 0;
    int filterIndex = -1; // into the batch's filters; -1: no filter left to compare
    QString sessionId;    // the token's sign-in session; empty when none
};

// The readers of one change whose group keys are equal: the row is checked once for them.
struct RealtimeServer::Group {
    QByteArray key;
    QList<Target> targets;
};

// The groups checked together on one database worker, in one statement.
struct RealtimeServer::Batch {
    ReadRequest request;               // readers[i] stands for groups[i]
    QList<Group> groups;
    QHash<QString, int> filterIndex;   // column and value, into request.filters
    QSet<QString> sessions;
    ReadOutcome outcome;
    QByteArray data;                   // the message's `data`, once found
};

struct RealtimeServer::PendingChange {
    Change change;
    CatalogPtr catalog; // its policy reading keyed the groups
    QList<Batch> batches;
    int remainingJobs = 0;
    // The connections the change may reach, once its candidates are known (before, it may
    // reach any).
    QSet<const RealtimeSession *> sessions;
    bool reachKnown = false;
};

const PolicyClaims &RealtimeServer::policyOf(const PendingChange &pending)
{
    static const PolicyClaims everyClaim;
    return pending.catalog ? pending.catalog->policyClaims : everyClaim;
}

RealtimeServer::RealtimeServer(HttpServer &http, DbConnectParams params, QByteArray jwtSecret,
                               RealtimeOptions options, QObject *parent)
    : QObject(parent)
    , m_http(http)
    , m_readers(params, qMax(1, options.parallelReads))
    , m_jwtSecret(std::move(jwtSecret))
    , m_options(options)
    , m_catalog(std::make_shared<CatalogCache>())
    , m_callerSockets(options.maxSocketsPerCaller)
    , m_listener(std::move(params))
{
    // Access rules may change while the gateway runs; so may the claims they read.
    m_refresh.setInterval(kCatalogRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        std::shared_ptr<CatalogCache> catalog = m_catalog;
        m_readers.run(
            [catalog](DbConnection &db) {
                catalog->refresh(db);
                return HttpReply::empty(200);
            },
            [](const HttpReply &) {});
    });
    m_refresh.start();
    connect(&http, &QAbstractHttpServer::newWebSocketConnection, this,
            &RealtimeServer::acceptSockets);
    connect(&m_listener, &ChangeListener::announced, this, &RealtimeServer::onAnnounced);
    connect(&m_listener, &ChangeListener::resumedAfterLoss, this,
            &RealtimeServer::onListenerResumed);
    m_listener.start();
}

RealtimeServer::~RealtimeServer()
{
    const QList<QPointer<RealtimeSession>> sessions = std::exchange(m_sessions, {});
    for (const QPointer<RealtimeSession> &session : sessions)
        delete session.data();
}

void RealtimeServer::handleRequest(const QHttpServerRequest &request, const PendingReplyPtr &reply)
{
    if (request.url().path() != kSocketPath) {
        reply->send(refusal(404, QStringLiteral("no route matches this path")));
        return;
    }
    const CallerCheck caller =
        identifyCaller(request, m_jwtSecret, QDateTime::currentSecsSinceEpoch(), false);
    if (!caller.ok()) {
        reply->send(refusal(401, caller.failure == CallerFailure::NoApiKey
                                     ? QStringLiteral("No API key found in request")
                                     : QStringLiteral("Invalid API key")));
        return;
    }
    const QString version = request.query().queryItemValue(QStringLiteral("vsn"));
    if (!version.isEmpty() && version != QLatin1String("1.0.0") &&
        version != QLatin1String("2.0.0")) {
        reply->send(refusal(400, QStringLiteral("protocol version %1 is not served (1.0.0 and "
                                                "2.0.0 are)")
                                     .arg(version.left(20))));
        return;
    }
    if (request.value(QByteArrayLiteral("upgrade")).toLower() != "websocket") {
        reply->send(refusal(426, QStringLiteral("a websocket upgrade is expected")));
        return;
    }
    // Nothing written: the HTTP server hands the connection to its websocket side.
}

void RealtimeServer::acceptSockets()
{
    while (m_http.hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = m_http.nextPendingWebSocketConnection();
        if (!socket)
            break;
        auto *session = new RealtimeSession(std::move(socket), this);
        m_sessions.append(session);
        connect(session, &QObject::destroyed, this, [this] {
            m_sessions.removeIf([](const QPointer<RealtimeSession> &s) { return s.isNull(); });
        });
    }
}

void RealtimeServer::checkJoin(QList<Binding> bindings,
                               std::function<void(Expected<QList<Binding>, QString>)> done)
{
    if (bindings.isEmpty()) {
        done(QList<Binding>());
        return;
    }
    // Stays a refusal when the check never runs.
    auto outcome = std::make_shared<Expected<QList<Binding>, QString>>(
        QStringLiteral("the database is unavailable"));
    std::shared_ptr<CatalogCache> catalog = m_catalog;
    QPointer<RealtimeServer> self(this);
    m_readers.run(
        [catalog, outcome, bindings = std::move(bindings)](DbConnection &db) {
            *outcome = checkBindings(db, *catalog, bindings);
            return HttpReply::empty(200);
        },
        [self, outcome, done = std::move(done)](const HttpReply &) {
            if (self)
                done(std::move(*outcome));
        });
}

void RealtimeServer::onAnnounced(const QByteArray &payload)
{
    std::optional<Change> change = parseChange(payload);
    if (!change)
        return;
    if (change->truncated) {
        qWarning().noquote() << "realtime: a change of" << change->table
                             << "was too large to announce; it is not delivered";
        return;
    }
    if (!m_subscriptions.listens(change->schema, change->table, change->type))
        return;
    auto pending = std::make_shared<PendingChange>();
    pending->change = std::move(*change);
    m_pending.push_back(pending);
    const Change &announced = pending->change;
    // A DELETE is matched on the captured old columns (the row is gone); an INSERT or UPDATE
    // on the announced columns when they hold every filtered one, else on the row as it is.
    const bool deleted = announced.type == QLatin1String("DELETE");
    const QStringList filtered =
        m_subscriptions.keyedColumns(announced.schema, announced.table, announced.type);
    if (deleted || std::all_of(filtered.begin(), filtered.end(), [&](const QString &column) {
            return announced.record.contains(column);
        })) {
        matchAndRead(pending, deleted ? announced.oldRecord : announced.record);
        flush();
        return;
    }
    pending->remainingJobs = 1;
    auto row = std::make_shared<std::optional<QJsonObject>>();
    std::shared_ptr<CatalogCache> catalog = m_catalog;
    QPointer<RealtimeServer> self(this);
    m_readers.run(
        [catalog, change = announced, row](DbConnection &db) {
            CatalogPtr holder;
            if (const PublishedTable *table = publishedTable(db, *catalog, change, holder))
                *row = readCurrentRow(db, *table, change);
            return HttpReply::empty(200);
        },
        [self, pending, row](const HttpReply &) {
            if (!self)
                return;
            pending->remainingJobs = 0;
            pending->reachKnown = true;
            if (*row) // else the row is gone: nobody can read it
                self->matchAndRead(pending, **row);
            self->flush();
        });
}

void RealtimeServer::matchAndRead(const std::shared_ptr<PendingChange> &pending,
                                  const QJsonObject &row)
{
    pending->reachKnown = true;
    const Change &change = pending->change;
    const QList<SubscriptionIndex::Candidate> candidates =
        m_subscriptions.candidates(change.schema, change.table, change.type, row,
                                   change.type == QLatin1String("DELETE"));
    if (candidates.isEmpty())
        return;
    pending->catalog = m_catalog->current();
    const PolicyClaims &policy = policyOf(*pending);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QHash<QByteArray, qsizetype> groupOf;
    QList<Group> groups;
    QList<ClaimSet> readers;
    // Per group, per target: the filter still to compare, or null.
    QList<QList<const ChangeFilter *>> filters;
    // `in` filters cut to the values of the row's key (a few, not the whole list), by the
    // filter and key they were cut from.
    std::deque<ChangeFilter> narrowed;
    QHash<std::pair<const ChangeFilter *, QString>, const ChangeFilter *> narrowedOf;
    for (const SubscriptionIndex::Candidate &candidate : candidates) {
        Channel &channel = *candidate.channel;
        if (channel.claims().expired(now))
            continue; // its channel closes; nothing more reaches it
        const QByteArray &key = channel.groupKey(policy);
        qsizetype index = groupOf.value(key, -1);
        if (index < 0) {
            index = groups.size();
            groupOf.insert(key, index);
            groups.append(Group{key, {}});
            readers.append(ClaimSet{channel.claims().role, channel.claims().claimsJson,
                                    channel.shareKey(policy)});
            filters.append(QList<const ChangeFilter *>());
        }
        Target target{channel.session, channel.topic, channel.generation,
                      candidate.subscription->id, -1, channel.claims().sessionId};
        const std::optional<ChangeFilter> &given = candidate.subscription->binding.filter;
        const ChangeFilter *filter = given && !candidate.filterSettled ? &*given : nullptr;
        if (filter && filter->op == FilterOperator::In && !candidate.matchedKey.isEmpty()) {
            const std::pair<const ChangeFilter *, QString> cut{filter, candidate.matchedKey};
            const ChangeFilter *&kept = narrowedOf[cut];
            if (!kept)
                kept = &narrowed.emplace_back(filter->narrowedTo(candidate.matchedKey));
            filter = kept;
        }
        filters[index].append(filter);
        pending->sessions.insert(channel.session);
        groups[index].targets.append(std::move(target));
    }
    if (groups.isEmpty())
        return;
    // The groups are spread over the readers, each batch one statement of about
    // kMinGroupsPerBatch groups or more (a thread hop and a round trip cost more than a few
    // checks).
    // Groups of one share key stay side by side, so that those the database puts together are
    // mostly in one batch and checked once there.
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&readers](qsizetype a, qsizetype b) {
        return readers[a].shareKey < readers[b].shareKey;
    });
    const qsizetype jobs = std::clamp<qsizetype>(
        (groups.size() + kMinGroupsPerBatch - 1) / kMinGroupsPerBatch, 1,
        qMax(1, m_options.parallelReads));
    pending->batches.resize(jobs);
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qsizetype i = order[k];
        Batch &batch = pending->batches[k * jobs / order.size()];
        Group &group = groups[i];
        for (qsizetype t = 0; t < group.targets.size(); ++t) {
            Target &target = group.targets[t];
            if (!target.sessionId.isEmpty())
                batch.sessions.insert(target.sessionId);
            if (!filters[i][t])
                continue;
            const ChangeFilter &filter = *filters[i][t];
            const QString filterKey = filter.identity();
            target.filterIndex = batch.filterIndex.value(filterKey, -1);
            if (target.filterIndex < 0) {
                target.filterIndex = int(batch.request.filters.size());
                batch.filterIndex.insert(filterKey, target.filterIndex);
                batch.request.filters.append(filter);
            }
        }
        batch.request.readers.append(readers[i]);
        batch.groups.append(std::move(group));
    }
    readBatches(pending);
}

void RealtimeServer::readBatches(const std::shared_ptr<PendingChange> &pending)
{
    pending->remainingJobs = int(pending->batches.size());
    std::shared_ptr<CatalogCache> catalog = m_catalog;
    QPointer<RealtimeServer> self(this);
    for (qsizetype job = 0; job < pending->batches.size(); ++job) {
        Batch &batch = pending->batches[job];
        batch.request.sessionIds = QStringList(batch.sessions.cbegin(), batch.sessions.cend());
        auto outcome = std::make_shared<std::pair<ReadOutcome, QByteArray>>();
        m_readers.run(
            [catalog, change = pending->change, request = batch.request,
             outcome](DbConnection &db) {
                CatalogPtr holder;
                const PublishedTable *table = publishedTable(db, *catalog, change, holder);
                if (!table)
                    return HttpReply::empty(200);
                outcome->first = readChange(db, *table, change, request);
                if (outcome->first.found)
                    outcome->second =
                        QJsonDocument(changeData(*table, change, outcome->first.record))
                            .toJson(QJsonDocument::Compact);
                return HttpReply::empty(200);
            },
            [self, pending, job, outcome](const HttpReply &) {
                if (!self)
                    return;
                Batch &batch = pending->batches[job];
                batch.outcome = std::move(outcome->first);
                batch.data = std::move(outcome->second);
                --pending->remainingJobs;
                self->flush();
            });
    }
}

void RealtimeServer::flush()
{
    // Each connection gets its changes in the order they were announced; a change whose
    // reads are done leaves before earlier ones still being read when none of those may reach
    // its connections, so that one subscriber's costly change delays no other subscriber.
    QSet<const RealtimeSession *> waiting; // reached by an earlier change still held
    bool anyWaiting = false;               // an earlier change may reach any connection
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const std::shared_ptr<PendingChange> pending = *it;
        if (pending->remainingJobs == 0 && !anyWaiting &&
            !pending->sessions.intersects(waiting)) {
            it = m_pending.erase(it);
            for (const Batch &batch : std::as_const(pending->batches))
                deliverBatch(*pending, batch);
            continue;
        }
        if (pending->reachKnown)
            waiting.unite(pending->sessions);
        else
            anyWaiting = true;
        ++it;
    }
}

void RealtimeServer::deliverBatch(const PendingChange &pending, const Batch &batch)
{
    if (!batch.outcome.found)
        return;
    const PolicyClaims &policy = policyOf(pending);
    for (qsizetype g = 0; g < batch.groups.size(); ++g) {
        const Group &group = batch.groups[g];
        const bool visible = batch.outcome.visible.value(g);
        // One message per channel, naming every subscription of it that matched.
        QList<std::pair<const Target *, QList<qint64>>> messages;
        QHash<std::pair<const RealtimeSession *, QString>, qsizetype> messageOf;
        for (const Target &target : group.targets) {
            if (!target.session)
                continue;
            if (batch.outcome.revokedSessions.contains(target.sessionId)) {
                target.session->endChannel(target.topic, target.generation,
                                           QStringLiteral("the access token has been revoked"));
                continue;
            }
            if (!visible ||
                (target.filterIndex >= 0 && !batch.outcome.matches.value(target.filterIndex)))
                continue;
            const std::pair<const RealtimeSession *, QString> channel{target.session.data(),
                                                                      target.topic};
            const qsizetype same = messageOf.value(channel, -1);
            if (same < 0) {
                messageOf.insert(channel, messages.size());
                messages.append({&target, {target.subscriptionId}});
            } else {
                messages[same].second.append(target.subscriptionId);
            }
        }
        for (const auto &[target, ids] : std::as_const(messages)) {
            if (!target->session)
                continue;
            QByteArray idList;
            for (const qint64 id : ids)
                idList += (idList.isEmpty() ? "" : ",") + QByteArray::number(id);
            const QByteArray text = "{\"topic\":" + jsonString(target->topic) +
                                    ",\"event\":\"postgres_changes\",\"payload\":{\"data\":" +
                                    batch.data + ",\"ids\":[" + idList + "]},\"ref\":null}";
            target->session->deliver(target->topic, target->generation, group.key, policy, text);
        }
    }
}

void RealtimeServer::onListenerResumed()
{
    for (const QPointer<RealtimeSession> &session : std::as_const(m_sessions)) {
        if (session)
            session->failAllChannels();
    }
}

} // namespace brisq::server::realtime

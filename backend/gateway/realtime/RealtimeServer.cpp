#include "backend/gateway/realtime/RealtimeServer.h"

#include "backend/gateway/realtime/RealtimeSession.h"
#include "backend/gateway/server/ApiAuth.h"

#include <QDateTime>
#include <QDebug>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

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

// A JSON text value, quotes included.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

// One subscription a change may reach.
struct RealtimeServer::Target {
    QPointer<RealtimeSession> session;
    QString topic;
    quint64 generation = 0;
    qint64 subscriptionId = 0;
    int filterIndex = -1; // into the group's filters; -1: no filter
};

// The subscriptions of one change that share role and claims, read together.
struct RealtimeServer::Group {
    ReadRequest request;
    QHash<QString, int> filterIndex; // column and value, into request.filters
    QList<Target> targets;
    ReadOutcome outcome;
    QJsonObject data;
};

struct RealtimeServer::PendingChange {
    Change change;
    QList<Group> groups;
    int remainingJobs = 0;
};

RealtimeServer::RealtimeServer(HttpServer &http, DbConnectParams params, QByteArray jwtSecret,
                               RealtimeOptions options, QObject *parent)
    : QObject(parent)
    , m_http(http)
    , m_readers(params, qMax(1, options.parallelReads))
    , m_jwtSecret(std::move(jwtSecret))
    , m_options(options)
    , m_catalog(std::make_shared<CatalogCache>())
    , m_listener(std::move(params))
{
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
    if (!version.isEmpty() && version != QLatin1String("1.0.0")) {
        reply->send(refusal(
            400,
            QStringLiteral("protocol version %1 is not served (1.0.0 is)").arg(version.left(20))));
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
            if (*row) // else the row is gone: nobody can read it
                self->matchAndRead(pending, **row);
            self->flush();
        });
}

void RealtimeServer::matchAndRead(const std::shared_ptr<PendingChange> &pending,
                                  const QJsonObject &row)
{
    const Change &change = pending->change;
    const QList<SubscriptionIndex::Candidate> candidates =
        m_subscriptions.candidates(change.schema, change.table, change.type, row,
                                   change.type == QLatin1String("DELETE"));
    QHash<QByteArray, qsizetype> groupOf;
    for (const SubscriptionIndex::Candidate &candidate : candidates) {
        const Channel &channel = *candidate.channel;
        qsizetype index = groupOf.value(channel.readerKey(), -1);
        if (index < 0) {
            index = pending->groups.size();
            groupOf.insert(channel.readerKey(), index);
            Group group;
            group.request.role = channel.claims().role;
            group.request.claimsJson = channel.claims().claimsJson;
            pending->groups.append(std::move(group));
        }
        Group &group = pending->groups[index];
        Target target{channel.session, channel.topic, channel.generation,
                      candidate.subscription->id, -1};
        const std::optional<ChangeFilter> &filter = candidate.subscription->binding.filter;
        if (filter && !candidate.filterSettled) {
            const QString key = filter->column + QLatin1Char('\0') + filter->value;
            target.filterIndex = group.filterIndex.value(key, -1);
            if (target.filterIndex < 0) {
                target.filterIndex = int(group.request.filters.size());
                group.filterIndex.insert(key, target.filterIndex);
                group.request.filters.append(*filter);
            }
        }
        group.targets.append(std::move(target));
    }
    readGroups(pending);
}

void RealtimeServer::readGroups(const std::shared_ptr<PendingChange> &pending)
{
    if (pending->groups.isEmpty())
        return;
    // The groups are spread over as many jobs as there are readers; each job reads its share
    // one group (one short transaction) after another.
    const qsizetype jobs =
        qMin<qsizetype>(pending->groups.size(), qMax(1, m_options.parallelReads));
    pending->remainingJobs = int(jobs);
    std::shared_ptr<CatalogCache> catalog = m_catalog;
    QPointer<RealtimeServer> self(this);
    for (qsizetype job = 0; job < jobs; ++job) {
        QList<ReadRequest> requests;
        for (qsizetype i = job; i < pending->groups.size(); i += jobs)
            requests.append(pending->groups[i].request);
        auto results = std::make_shared<QList<std::pair<ReadOutcome, QJsonObject>>>();
        m_readers.run(
            [catalog, change = pending->change, requests, results](DbConnection &db) {
                CatalogPtr holder;
                const PublishedTable *table = publishedTable(db, *catalog, change, holder);
                if (!table)
                    return HttpReply::empty(200);
                for (const ReadRequest &request : requests) {
                    ReadOutcome outcome = readChange(db, *table, change, request);
                    QJsonObject data;
                    if (outcome.visible)
                        data = changeData(*table, change, outcome.record);
                    results->append({std::move(outcome), std::move(data)});
                }
                return HttpReply::empty(200);
            },
            [self, pending, job, jobs, results](const HttpReply &) {
                if (!self)
                    return;
                for (qsizetype i = 0; i < results->size(); ++i) {
                    Group &group = pending->groups[job + i * jobs];
                    group.outcome = std::move((*results)[i].first);
                    group.data = std::move((*results)[i].second);
                }
                --pending->remainingJobs;
                self->flush();
            });
    }
}

void RealtimeServer::flush()
{
    while (!m_pending.empty() && m_pending.front()->remainingJobs == 0) {
        const std::shared_ptr<PendingChange> pending = m_pending.front();
        m_pending.pop_front();
        for (const Group &group : std::as_const(pending->groups)) {
            if (!group.outcome.visible)
                continue;
            const QByteArray data = QJsonDocument(group.data).toJson(QJsonDocument::Compact);
            // One message per channel, naming every subscription of it that matched.
            QList<std::pair<const Target *, QList<qint64>>> messages;
            QHash<std::pair<const RealtimeSession *, QString>, qsizetype> messageOf;
            for (const Target &target : group.targets) {
                if (target.filterIndex >= 0 && !group.outcome.matches.value(target.filterIndex))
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
                const QByteArray text =
                    "{\"topic\":" + jsonString(target->topic) +
                    ",\"event\":\"postgres_changes\",\"payload\":{\"data\":" + data + ",\"ids\":[" +
                    idList + "]},\"ref\":null}";
                target->session->deliver(target->topic, target->generation, text);
            }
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

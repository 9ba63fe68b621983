#pragma once

#include "platform/backend_client/realtime/RealtimeChannel.h"
#include "platform/backend_client/rest/RestClient.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace brisq::backend {

class RealtimeClient;

// What a row stream watches: one table, one optional equality filter, an optional order and
// limit, and the primary-key columns that identify a row.
struct StreamQuery {
    QString table;
    QStringList primaryKey{QStringLiteral("id")};
    QString eqColumn;
    QVariant eqValue;
    QString orderColumn;
    bool ascending = false;
    std::optional<qint64> limit;
};

// The live list of the rows a query selects. It subscribes to the table's changes (filtered
// like the query), then takes a snapshot over REST; changes that arrive while the snapshot
// is read are replayed on it by primary key. Every change then emits the whole current
// list, ordered and limited as asked. After the channel is re-subscribed (a reconnect), the
// snapshot is read again; a snapshot read that fails for want of a (timely) reply, or with the
// service's own error, is tried again on the same subscription after a growing wait (1 s to
// 30 s), each failure still reported. Destroying the owner ends the stream and leaves the
// channel.
//
// Known limits:
// - A change that arrived during the snapshot and is older than it is replayed anyway, so a
//   row may briefly show a state older than the snapshot's until its next change.
// - With a limit, a deleted row is not replaced by the next one beyond the limit until the
//   next snapshot (after a reconnect); inserted rows join the list and the list is cut again.
// - Only one equality filter, as the realtime filter syntax allows; order uses one column,
//   with nulls last.
// - A change the service does not send (a row that stops matching the filter after an
//   update, on services that do not send the old row) is not seen until the next snapshot.
//
//   RowStream *s = client.stream({"messages", {"id"}, "appointment_id", id, "created_at", true},
//                                this);
//   connect(s, &RowStream::rowsChanged, this, [this](const QVariantList &rows) { ... });
//   connect(s, &RowStream::failed, this, [](const QString &error) { ... });
class RowStream : public QObject {
    Q_OBJECT
public:
    RowStream(RestClient rest, RealtimeClient *realtime, StreamQuery query, QObject *owner);

    const QVariantList &rows() const { return m_rows; }
    bool hasSnapshot() const { return m_hasSnapshot; }

    // Applies one change to the current list; public so the merge can be checked alone.
    void applyChange(const PostgresChange &change);

Q_SIGNALS:
    void rowsChanged(const QVariantList &rows);
    void failed(const QString &error);

private:
    void onStatus(RealtimeChannel::Status status, const QString &error);
    void onChange(const PostgresChange &change);
    QCoro::Task<void> fetchSnapshot(quint64 generation);
    QString keyOf(const QVariantMap &row) const;
    void insertOrdered(const QVariantMap &row, const QString &key);
    void emitRows();

    RestClient m_rest;
    StreamQuery m_query;
    QPointer<RealtimeChannel> m_channel;
    QVariantList m_rows;   // in the query's order
    QStringList m_keys;    // the key of each row, at the same index
    QList<PostgresChange> m_pending; // arrived while the snapshot was read
    bool m_fetching = false;
    bool m_hasSnapshot = false;
    quint64 m_generation = 0;
    int m_failedReads = 0; // snapshot reads failed in a row
};

} // namespace brisq::backend

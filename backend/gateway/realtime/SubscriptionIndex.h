#pragma once

#include "backend/gateway/realtime/Channel.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace brisq::server::realtime {

// The joined channels' subscriptions by table, event and filter value, so that a change
// costs in proportion to the subscriptions its row may reach, not to all of them. Lives on
// the event loop's thread with the channels it lists.
class SubscriptionIndex {
public:
    struct Candidate {
        Channel *channel;
        const Subscription *subscription;
        // The filter is known to hold (or there is none): only the row's visibility decides.
        // Otherwise the read under the subscriber's claims compares it.
        bool filterSettled;
        // The row's key under which a keyed filter was found (an `in` filter is compared on
        // the values of that key only); empty otherwise.
        QString matchedKey;
    };

    SubscriptionIndex() = default;
    SubscriptionIndex(const SubscriptionIndex &) = delete;
    SubscriptionIndex &operator=(const SubscriptionIndex &) = delete;

    // Lists every subscription of the channel (once; the channel leaves when destroyed).
    void add(Channel &channel);
    void remove(Channel &channel);

    // Whether anyone subscribes to changes of `type` on schema.table.
    bool listens(const QString &schema, const QString &table, const QString &type) const;
    // The columns whose filters are looked up by the row's value, for those changes.
    QStringList keyedColumns(const QString &schema, const QString &table,
                             const QString &type) const;
    // The subscriptions `change` may reach, given its row's columns as to_jsonb renders them.
    // A filter column missing from `row` is unknown: its filters are candidates, settled as
    // matching when `missingMatches` (a DELETE's column the capture does not carry).
    QList<Candidate> candidates(const QString &schema, const QString &table, const QString &type,
                                const QJsonObject &row, bool missingMatches) const;

private:
    struct Entry {
        Channel *channel;
        const Subscription *subscription;
    };
    using Bucket = QHash<qint64, Entry>; // by subscription id
    struct EventEntries {
        Bucket unfiltered;
        QHash<QString, QHash<QString, Bucket>> keyed; // column, value key
        QHash<QString, Bucket> unkeyed;               // column
    };
    static QString eventKey(const QString &schema, const QString &table, const QString &type);
    static QStringList typesOf(const Binding &binding);

    QHash<QString, EventEntries> m_events;
};

} // namespace brisq::server::realtime

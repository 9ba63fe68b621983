/*
 * Indexes joined subscriptions by schema, table and event type, so a change only looks at those
 * that may want it. Under each event key there are three kinds of buckets: unfiltered, unkeyed
 * (filters without index keys, by column) and keyed (by column, then by filter key value). add and
 * remove walk the same types and keys, so a channel's subscriptions must not change while it is
 * indexed, and the entries point at the Channel and its Subscriptions, which must outlive their
 * listing. channel.index records which index holds the channel, so a second add or a foreign
 * remove does nothing. candidates turns a row into the subscriptions to check, each flagged with
 * whether its filter is already settled.
 */
#include "backend/gateway/realtime/SubscriptionIndex.h"

#include "backend/gateway/realtime/FilterKey.h"

#include <QSet>

namespace brisq::server::realtime {

namespace {

const QStringList kTypes{QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                         QStringLiteral("DELETE")};

// Copies every entry of a bucket with one filterSettled flag and matched key.
template <typename Bucket, typename Out>
void appendAll(const Bucket &bucket, bool filterSettled, Out &out, const QString &matchedKey = {})
{
    for (auto it = bucket.cbegin(); it != bucket.cend(); ++it)
        out.append({it->channel, it->subscription, filterSettled, matchedKey});
}

} // namespace

QString SubscriptionIndex::eventKey(const QString &schema, const QString &table,
                                    const QString &type)
{
    // Newlines keep the parts apart, so ("a", "b\nc") and ("a\nb", "c") stay distinct only if
    // names contain no newline; ("public", "t", "INSERT") gives "public\nt\nINSERT".
    return schema + QLatin1Char('\n') + table + QLatin1Char('\n') + type;
}

QStringList SubscriptionIndex::typesOf(const Binding &binding)
{
    QStringList types;
    for (const QString &type : kTypes) {
        if (binding.wants(type))
            types.append(type);
    }
    return types;
}

void SubscriptionIndex::add(Channel &channel)
{
    if (channel.index)
        return;
    channel.index = this;
    for (const Subscription &subscription : std::as_const(channel.subscriptions)) {
        const Binding &binding = subscription.binding;
        const Entry entry{&channel, &subscription};
        for (const QString &type : typesOf(binding)) {
            // A binding wanting several types is listed once under each, and operator[] creates
            // the event entry on first use.
            EventEntries &entries = m_events[eventKey(binding.schema, binding.table, type)];
            if (!binding.filter) {
                entries.unfiltered.insert(subscription.id, entry);
                continue;
            }
            // An `in` filter yields several keys and is listed under each, which candidates undoes
            // when it lists a whole column.
            const QStringList keys = binding.filter->indexKeys();
            if (keys.isEmpty()) {
                entries.unkeyed[binding.filter->column].insert(subscription.id, entry);
                continue;
            }
            QHash<QString, Bucket> &column = entries.keyed[binding.filter->column];
            for (const QString &key : keys)
                column[key].insert(subscription.id, entry);
        }
    }
}

void SubscriptionIndex::remove(Channel &channel)
{
    if (channel.index != this)
        return;
    channel.index = nullptr;
    for (const Subscription &subscription : std::as_const(channel.subscriptions)) {
        const Binding &binding = subscription.binding;
        for (const QString &type : typesOf(binding)) {
            const auto found = m_events.find(eventKey(binding.schema, binding.table, type));
            if (found == m_events.end())
                continue;
            EventEntries &entries = *found;
            const QStringList keys =
                binding.filter ? binding.filter->indexKeys() : QStringList();
            // Mirrors add and prunes each bucket, column and event key that becomes empty, so
            // listens and keyedColumns only report what still has subscribers.
            if (!binding.filter) {
                entries.unfiltered.remove(subscription.id);
            } else if (keys.isEmpty()) {
                const auto column = entries.unkeyed.find(binding.filter->column);
                if (column != entries.unkeyed.end()) {
                    column->remove(subscription.id);
                    if (column->isEmpty())
                        entries.unkeyed.erase(column);
                }
            } else {
                const auto column = entries.keyed.find(binding.filter->column);
                if (column != entries.keyed.end()) {
                    for (const QString &key : keys) {
                        const auto value = column->find(key);
                        if (value == column->end())
                            continue;
                        value->remove(subscription.id);
                        if (value->isEmpty())
                            column->erase(value);
                    }
                    if (column->isEmpty())
                        entries.keyed.erase(column);
                }
            }
            if (entries.unfiltered.isEmpty() && entries.keyed.isEmpty() &&
                entries.unkeyed.isEmpty())
                m_events.erase(found);
        }
    }
}

bool SubscriptionIndex::listens(const QString &schema, const QString &table,
                                const QString &type) const
{
    return m_events.contains(eventKey(schema, table, type));
}

QStringList SubscriptionIndex::keyedColumns(const QString &schema, const QString &table,
                                            const QString &type) const
{
    const auto found = m_events.constFind(eventKey(schema, table, type));
    return found == m_events.cend() ? QStringList() : found->keyed.keys();
}

QList<SubscriptionIndex::Candidate>
SubscriptionIndex::candidates(const QString &schema, const QString &table, const QString &type,
                              const QJsonObject &row, bool missingMatches) const
{
    QList<Candidate> found;
    const auto entries = m_events.constFind(eventKey(schema, table, type));
    if (entries == m_events.cend())
        return found;
    appendAll(entries->unfiltered, true, found);
    for (auto column = entries->keyed.cbegin(); column != entries->keyed.cend(); ++column) {
        // When the row lacks the filter column, every subscription of that column is listed once,
        // and missingMatches decides whether its filter counts as settled.
        if (!row.contains(column.key())) {
            // An `in` filter is listed under each of its keys: once here.
            QSet<qint64> listed;
            for (const Bucket &bucket : *column) {
                for (auto it = bucket.cbegin(); it != bucket.cend(); ++it) {
                    if (!listed.contains(it.key())) {
                        listed.insert(it.key());
                        found.append({it->channel, it->subscription, missingMatches, {}});
                    }
                }
            }
            continue;
        }
        const QString key = filterKey(row.value(column.key()));
        // A null or unkeyable value yields no key, so no keyed subscription of that column is
        // listed.
        if (key.isEmpty())
            continue; // null equals nothing
        const auto bucket = column->constFind(key);
        if (bucket != column->cend())
            appendAll(*bucket, false, found, key);
    }
    for (auto column = entries->unkeyed.cbegin(); column != entries->unkeyed.cend(); ++column)
        appendAll(*column, missingMatches && !row.contains(column.key()), found);
    return found;
}

} // namespace brisq::server::realtime

#include "platform/backend_client/streams/RowStream.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/realtime/RealtimeClient.h"
#include "platform/backend_client/rest/Filter.h"

#include <QUuid>

#include <algorithm>

namespace brisq::backend {

RowStream::RowStream(RestClient rest, RealtimeClient *realtime, StreamQuery query, QObject *owner)
    : QObject(owner)
    , m_rest(std::move(rest))
    , m_query(std::move(query))
{
    const QString name = QStringLiteral("stream-") + m_query.table + QLatin1Char('-') +
                         QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_channel = realtime->channel(name, this);
    const QString filter = m_query.eqColumn.isEmpty() ? QString()
                                                      : m_query.eqColumn + QStringLiteral("=eq.") +
                                                            filterValueText(m_query.eqValue);
    m_channel->onPostgresChanges(QStringLiteral("*"), QStringLiteral("public"), m_query.table,
                                 filter, [this](const PostgresChange &c) { onChange(c); });
    connect(m_channel, &RealtimeChannel::statusChanged, this, &RowStream::onStatus);
    m_channel->subscribe();
}

void RowStream::onStatus(RealtimeChannel::Status status, const QString &error)
{
    if (status == RealtimeChannel::Status::Subscribed) {
        // Every (re-)subscription reads the rows again: changes may have been missed.
        fetchSnapshot(++m_generation);
    } else if (status == RealtimeChannel::Status::ChannelError ||
               status == RealtimeChannel::Status::TimedOut) {
        Q_EMIT failed(error);
    }
}

void RowStream::onChange(const PostgresChange &change)
{
    if (m_fetching || !m_hasSnapshot) {
        m_pending.append(change);
        return;
    }
    applyChange(change);
    emitRows();
}

QCoro::Task<void> RowStream::fetchSnapshot(quint64 generation)
{
    QPointer<RowStream> self(this);
    m_fetching = true;
    SelectQuery select = m_rest.from(m_query.table).select();
    if (!m_query.eqColumn.isEmpty())
        select = select.eq(m_query.eqColumn, m_query.eqValue);
    TransformQuery query = select;
    if (!m_query.orderColumn.isEmpty())
        query = query.order(m_query.orderColumn, m_query.ascending);
    if (m_query.limit)
        query = query.limit(*m_query.limit);
    QVariantList rows;
    QString error;
    try {
        rows = co_await query.execute();
    } catch (const std::exception &e) {
        error = errorText(e);
    }
    if (!self || generation != m_generation)
        co_return; // destroyed, or a newer snapshot is on its way
    m_fetching = false;
    if (!error.isEmpty()) {
        Q_EMIT failed(error);
        co_return;
    }
    m_rows = rows;
    m_hasSnapshot = true;
    const QList<PostgresChange> pending = std::move(m_pending);
    m_pending.clear();
    for (const PostgresChange &c : pending)
        applyChange(c);
    emitRows();
}

QString RowStream::keyOf(const QVariantMap &row) const
{
    QStringList parts;
    for (const QString &column : m_query.primaryKey)
        parts << row.value(column).toString();
    return parts.join(QChar(0x1f));
}

void RowStream::applyChange(const PostgresChange &change)
{
    const bool isDelete = change.eventType == QLatin1String("DELETE");
    const QVariantMap &keyRow = isDelete ? change.oldRecord : change.record;
    const QString key = keyOf(keyRow);
    auto it = std::find_if(m_rows.begin(), m_rows.end(),
                           [&](const QVariant &r) { return keyOf(r.toMap()) == key; });
    if (isDelete) {
        if (it != m_rows.end())
            m_rows.erase(it);
        return;
    }
    if (it != m_rows.end())
        *it = change.record;
    else
        m_rows.append(change.record);
}

void RowStream::emitRows()
{
    if (!m_query.orderColumn.isEmpty()) {
        const QString column = m_query.orderColumn;
        const bool ascending = m_query.ascending;
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVariant &a, const QVariant &b) {
            const QVariant va = a.toMap().value(column);
            const QVariant vb = b.toMap().value(column);
            // Nulls last in both directions.
            if (va.isNull() != vb.isNull())
                return vb.isNull();
            const auto order = QVariant::compare(va, vb);
            return ascending ? order == QPartialOrdering::Less : order == QPartialOrdering::Greater;
        });
    }
    if (m_query.limit && m_rows.size() > *m_query.limit)
        m_rows.resize(*m_query.limit);
    Q_EMIT rowsChanged(m_rows);
}

} // namespace brisq::backend

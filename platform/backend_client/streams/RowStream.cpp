#include "platform/backend_client/streams/RowStream.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/realtime/RealtimeClient.h"
#include "platform/backend_client/rest/Filter.h"

#include <QUuid>

#include <algorithm>

namespace brisq::backend {

namespace {

// Whether a row whose order value is `a` goes before one whose value is `b`: by the value in
// the asked direction, nulls last in both directions.
bool goesBefore(const QVariant &a, const QVariant &b, bool ascending)
{
    if (a.isNull() != b.isNull())
        return b.isNull();
    const auto order = QVariant::compare(a, b);
    return ascending ? order == QPartialOrdering::Less : order == QPartialOrdering::Greater;
}

// A failed read worth trying again on the same subscription: no reply, a late one, or the
// service's own trouble. A refusal (rights, a bad query) would only fail again.
bool worthRetrying(const std::exception &error)
{
    if (dynamic_cast<const NetworkError *>(&error) || dynamic_cast<const TimeoutError *>(&error))
        return true;
    const auto *backendError = dynamic_cast<const BackendError *>(&error);
    return backendError && backendError->status() >= 500;
}

// Waits between reads of a snapshot that keeps failing: 1 s, doubling up to 30 s.
std::chrono::milliseconds retryDelay(int failedReads)
{
    const int doublings = std::min(failedReads - 1, 5);
    return std::min(std::chrono::milliseconds(1000 << doublings), std::chrono::milliseconds(30000));
}

} // namespace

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
    bool retry = false;
    try {
        rows = co_await query.execute();
    } catch (const std::exception &e) {
        error = errorText(e);
        retry = worthRetrying(e);
    }
    if (!self || generation != m_generation)
        co_return; // destroyed, or a newer snapshot is on its way
    m_fetching = false;
    if (!error.isEmpty()) {
        Q_EMIT failed(error);
        // The channel stays subscribed, so no new subscription would bring the rows: read
        // again after a wait, unless a newer read (a re-subscription) takes over meanwhile.
        if (retry && self) {
            co_await Clock::instance().sleep(retryDelay(++m_failedReads));
            if (self && generation == m_generation && m_channel &&
                m_channel->status() == RealtimeChannel::Status::Subscribed)
                fetchSnapshot(++m_generation);
        }
        co_return;
    }
    m_failedReads = 0;
    m_rows = rows;
    if (!m_query.orderColumn.isEmpty()) {
        const QString column = m_query.orderColumn;
        const bool ascending = m_query.ascending;
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const QVariant &a, const QVariant &b) {
            return goesBefore(a.toMap().value(column), b.toMap().value(column), ascending);
        });
    }
    m_keys.clear();
    m_keys.reserve(m_rows.size());
    for (const QVariant &row : std::as_const(m_rows))
        m_keys.append(keyOf(row.toMap()));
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
    // The list stays ordered as it changes: a change costs a key look-up and one insertion,
    // not a sort of the whole list (a burst of inserts would otherwise cost n² log n).
    const bool isDelete = change.eventType == QLatin1String("DELETE");
    const QVariantMap &keyRow = isDelete ? change.oldRecord : change.record;
    const QString key = keyOf(keyRow);
    const qsizetype at = m_keys.indexOf(key);
    if (at >= 0 && !isDelete && !m_query.orderColumn.isEmpty() &&
        m_rows.at(at).toMap().value(m_query.orderColumn) ==
            change.record.value(m_query.orderColumn)) {
        m_rows[at] = change.record; // same place among its equals
        return;
    }
    if (at >= 0) {
        m_rows.removeAt(at);
        m_keys.removeAt(at);
    }
    if (!isDelete)
        insertOrdered(change.record, key);
}

void RowStream::insertOrdered(const QVariantMap &row, const QString &key)
{
    qsizetype at = m_rows.size();
    if (!m_query.orderColumn.isEmpty()) {
        // After the rows it does not go before, so equal rows keep their arrival order.
        const QString column = m_query.orderColumn;
        const bool ascending = m_query.ascending;
        const QVariant value = row.value(column);
        const auto it = std::upper_bound(
            m_rows.cbegin(), m_rows.cend(), value, [&](const QVariant &v, const QVariant &other) {
                return goesBefore(v, other.toMap().value(column), ascending);
            });
        at = it - m_rows.cbegin();
    }
    m_rows.insert(at, row);
    m_keys.insert(at, key);
}

void RowStream::emitRows()
{
    if (m_query.limit && m_rows.size() > *m_query.limit) {
        m_rows.resize(*m_query.limit);
        m_keys.resize(*m_query.limit);
    }
    Q_EMIT rowsChanged(m_rows);
}

} // namespace brisq::backend

/*
 * Reads and writes the salon's rows in the pro_notifications table through the backend client the
 * service was given, or the process's client when none was given. NotificationFeed opens a live
 * stream filtered by pro_id and ordered newest first, and forwards that stream's rowsChanged and
 * failed signals. The service's methods mark rows read, delete them, and fetch the appointment a
 * notification refers to as a legacy map.
 */
#include "shared_lib/services/ProNotificationsService.h"

#include "platform/backend_client/streams/RowStream.h"
#include "shared_lib/backend/RowMaps.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/constants/BookingTables.h"
#include "shared_lib/notifications/NotificationRules.h"
#include "shared_lib/services/ServiceSupport.h"

namespace brisq::shared {

namespace notifs = tables::pro_notifications;
namespace appt = tables::appointments;

namespace {

// The one update payload shared by markRead and markAllRead: it sets the read column to true.
QVariantMap readMark()
{
    return QVariantMap{{QString(notifs::col::read), true}};
}

} // namespace

ProNotificationsService::ProNotificationsService(backend::SupabaseClient *client)
    : m_client(client)
{
}

NotificationFeed::NotificationFeed(backend::SupabaseClient &client, const QString &ownerId,
                                   QObject *parent)
    : QObject(parent)
{
    backend::StreamQuery query;
    query.table = notifs::table;
    query.primaryKey = {QString(notifs::col::id)};
    query.eqColumn = notifs::col::pro_id;
    query.eqValue = ownerId;
    query.orderColumn = notifs::col::created_at;
    query.ascending = false;
    // The stream is created with the feed as its parent, so destroying the feed takes the stream
    // down with it.
    backend::RowStream *stream = client.stream(query, this);
    connect(stream, &backend::RowStream::rowsChanged, this, &NotificationFeed::rowsChanged);
    connect(stream, &backend::RowStream::failed, this, &NotificationFeed::failed);
}

NotificationFeed *ProNotificationsService::watch(const QString &ownerId, QObject *owner) const
{
    // The feed gets owner as its Qt parent; with a null owner, nothing but the caller deletes it.
    return new NotificationFeed(backendClient(m_client), ownerId, owner);
}

QCoro::Task<void> ProNotificationsService::markRead(QString id) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const QVariantMap values = readMark();
    co_await retried(db.from(notifs::table).update(values).eq(notifs::col::id, id));
}

QCoro::Task<QStringList> ProNotificationsService::markAllRead(
    RoleInfo role, std::optional<QString> staffFilter) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // Only the id and employee_id columns are fetched, since they are all the visibility check and
    // the later update use.
    const QString columns = columnList({notifs::col::id, notifs::col::employee_id});
    const QVariantList unread = co_await retried(db.from(notifs::table)
                                                     .select(columns)
                                                     .eq(notifs::col::pro_id, role.ownerId)
                                                     .eq(notifs::col::read, false));
    QStringList ids;
    QVariantList idValues;
    // Filtering happens in the process after the read: the query returns every unread row of the
    // salon, and notifications::visibleTo keeps the ones this role and staff filter may see.
    for (const QVariant &value : unread) {
        const QVariantMap row = value.toMap();
        if (!notifications::visibleTo(row, role, staffFilter))
            continue;
        ids << row.value(notifs::col::id).toString();
        // ids holds texts for the caller, and idValues holds the same ids as QVariants for the
        // in() filter of the update.
        idValues << row.value(notifs::col::id);
    }
    // When nothing is both visible and unread, no update is sent and the empty list returns.
    if (ids.isEmpty())
        co_return ids;
    const QVariantMap values = readMark();
    co_await retried(db.from(notifs::table).update(values).in(notifs::col::id, idValues));
    co_return ids;
}

QCoro::Task<void> ProNotificationsService::remove(QString id) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    // Unlike markRead, the delete is not wrapped in retried, so a single failure reaches the
    // caller.
    co_await db.from(notifs::table).remove().eq(notifs::col::id, id).execute();
}

QCoro::Task<std::optional<QVariantMap>> ProNotificationsService::appointment(
    QString appointmentId) const
{
    backend::SupabaseClient &db = backendClient(m_client);
    const std::optional<QVariantMap> row =
        co_await db.from(appt::table).select().eq(appt::col::id, appointmentId).maybeSingle().execute();
    if (!row)
        co_return std::nullopt;
    // The appointment renames give the caller the legacy keys the screens read.
    co_return rowToLegacy(*row, renames::appointments());
}

} // namespace brisq::shared

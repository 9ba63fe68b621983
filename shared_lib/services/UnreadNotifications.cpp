#include "shared_lib/services/UnreadNotifications.h"

#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/ErrorLog.h"

namespace brisq::shared {

namespace notifs = tables::pro_notifications;

int unreadNotificationsOf(const QVariantList &rows, const RoleInfo &role)
{
    const bool everyRow = role.isOwner || role.userId.isEmpty();
    int unread = 0;
    for (const QVariant &value : rows) {
        const QVariantMap row = value.toMap();
        if (row.value(notifs::col::read).toBool())
            continue;
        if (everyRow || row.value(notifs::col::employee_id).toString() == role.userId)
            ++unread;
    }
    return unread;
}

UnreadNotifications::UnreadNotifications(RoleInfo role, QObject *parent,
                                         backend::SupabaseClient *client)
    : QObject(parent)
    , m_role(std::move(role))
{
    backend::StreamQuery query;
    query.table = notifs::table;
    query.primaryKey = {QString(notifs::col::id)};
    query.eqColumn = notifs::col::pro_id;
    query.eqValue = m_role.ownerId;
    m_stream = backendClient(client).stream(query, this);
    connect(m_stream, &backend::RowStream::rowsChanged, this, &UnreadNotifications::onRows);
    // A dropped socket reports a failure, then the channel rejoins and the rows are read
    // again: the count stays as it was meanwhile.
    connect(m_stream, &backend::RowStream::failed, this, [](const QString &error) {
        logError(QStringLiteral("BottomNav.notificationStream"), error);
    });
}

void UnreadNotifications::onRows(const QVariantList &rows)
{
    const int unread = unreadNotificationsOf(rows, m_role);
    if (unread == m_count)
        return;
    m_count = unread;
    Q_EMIT countChanged(unread);
}

} // namespace brisq::shared

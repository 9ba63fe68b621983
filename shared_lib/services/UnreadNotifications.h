#pragma once

#include "shared_lib/services/RoleInfo.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

namespace brisq::backend {
class SupabaseClient;
class RowStream;
} // namespace brisq::backend

namespace brisq::shared {

// How many of the salon's notification rows are unread for this professional: rows whose
// `read` is not true, every one for the owner (or when the user is unknown), only the rows
// addressed to the user (`employee_id`) for anyone else.
int unreadNotificationsOf(const QVariantList &rows, const RoleInfo &role);

// The live unread count of the signed-in professional: it follows the salon's notification
// rows (`pro_id` = the owner id) as they are inserted, read and deleted. countChanged() comes
// once for the first rows, then only when the count changes. A failure of the live source is
// logged and is not final: the source rejoins by itself and reads the rows again, and the
// count goes on from there.
//
//   auto *unread = new UnreadNotifications(role, this);
//   connect(unread, &UnreadNotifications::countChanged, this, &Workspace::showUnread);
class UnreadNotifications : public QObject {
    Q_OBJECT
public:
    // client: the backend client to watch through; nullptr: the process's (SupabaseConfig).
    explicit UnreadNotifications(RoleInfo role, QObject *parent = nullptr,
                                 backend::SupabaseClient *client = nullptr);

    int count() const { return m_count; } // -1 until the first rows came
    const RoleInfo &role() const { return m_role; }

Q_SIGNALS:
    void countChanged(int count);

private:
    void onRows(const QVariantList &rows);

    RoleInfo m_role;
    QPointer<backend::RowStream> m_stream;
    int m_count = -1;
};

} // namespace brisq::shared

#pragma once

// The salon's notification rows (`pro_notifications`) as the notification list and detail
// use them: the live rows, read marks, deletion, and the appointment a notification is about.
// The backend writes these rows; a professional reads, marks and deletes the ones the access
// rules let them see.
//
//   ProNotificationsService notices;
//   NotificationFeed *feed = notices.watch(role.ownerId, this);
//   co_await notices.markRead(id);
#include "shared_lib/services/RoleInfo.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// The live rows of one salon, newest first: rowsChanged() carries the whole list on every
// change; failed() a failure of the live source, which rejoins by itself and reads again.
// Destroying it ends the watch.
class NotificationFeed : public QObject {
    Q_OBJECT
public:
    NotificationFeed(backend::SupabaseClient &client, const QString &ownerId, QObject *parent);

Q_SIGNALS:
    void rowsChanged(const QVariantList &rows);
    void failed(const QString &error);
};

class ProNotificationsService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ProNotificationsService(backend::SupabaseClient *client = nullptr);

    // The live rows of the salon (`pro_id` = ownerId), owned by `owner`.
    NotificationFeed *watch(const QString &ownerId, QObject *owner) const;

    // Marks one row read; tried again on network trouble, the last failure reaches the caller.
    QCoro::Task<void> markRead(QString id) const;

    // Marks read the salon's unread rows visible under the staff rule (a member: their own;
    // the owner: all, or the chosen member's); the ids marked (none: nothing was written).
    // Failures reach the caller.
    QCoro::Task<QStringList> markAllRead(RoleInfo role, std::optional<QString> staffFilter) const;

    // Deletes one row; a failure reaches the caller.
    QCoro::Task<void> remove(QString id) const;

    // The appointment a notification is about as a legacy map (appointment renames), or none
    // when no row has that id. A failed read reaches the caller.
    QCoro::Task<std::optional<QVariantMap>> appointment(QString appointmentId) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

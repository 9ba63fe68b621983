#pragma once

#include "platform/plugins/LocalNotifications.h"

#include <QDBusConnection>
#include <QHash>

namespace brisq::platform {

// Local notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus): Notify with a "default" action, whose
// ActionInvoked signal comes back as tapped(payload). Without a session bus or without the
// service, isAvailable() is false and show() does nothing.
class DbusNotifications : public LocalNotifications {
    Q_OBJECT
public:
    explicit DbusNotifications(QObject *parent = nullptr);
    // bus: the connection to use (tests give a private bus).
    explicit DbusNotifications(const QDBusConnection &bus, QObject *parent = nullptr);

    bool isAvailable() const override;
    bool show(int id, const QString &title, const QString &body,
              const std::optional<QString> &payload = std::nullopt) override;
    void cancel(int id) override;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString &actionKey);
    void onNotificationClosed(uint serverId, uint reason);

private:
    void forgetServerId(uint serverId);

    QDBusConnection m_bus;
    mutable std::optional<bool> m_available; // asked once, asked again after a failed call
    QHash<int, uint> m_serverIdById;
    QHash<uint, std::optional<QString>> m_payloadByServerId;
};

} // namespace brisq::platform

/*
 * Shows notifications through Notify calls to the freedesktop service and turns clicks on their
 * default action into tapped signals. Each reply carries the service's own server id, so two
 * hashes link the caller's id to the server id and the server id to the payload. Both are filled
 * when a reply arrives and emptied on cancel or when the service reports the notification closed.
 * Availability is looked up lazily and cached.
 */
#include "platform/plugins/notifications/DbusNotifications.h"

#include "platform/plugins/DesktopTexts.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QGuiApplication>
#include <QPointer>

namespace brisq::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// The key ActionInvoked carries when the notification body itself is clicked; show() offers only
// this action and onActionInvoked() reacts to no other.
const QString kDefaultAction = QStringLiteral("default");
} // namespace

DbusNotifications::DbusNotifications(QObject *parent)
    : DbusNotifications(QDBusConnection::sessionBus(), parent)
{
}

DbusNotifications::DbusNotifications(const QDBusConnection &bus, QObject *parent)
    : LocalNotifications(parent)
    , m_bus(bus)
{
    // Without a connected bus no signals are subscribed, and isAvailable() answers false before
    // anything else.
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
}

bool DbusNotifications::isAvailable() const
{
    if (!m_bus.isConnected())
        return false;
    // The service counts as present if it is running now or, failing that, if the bus lists it as
    // activatable; the answer is kept until a Notify reply fails.
    if (!m_available) {
        QDBusConnectionInterface *bus = m_bus.interface();
        bool found = bus && bus->isServiceRegistered(kService).value();
        if (bus && !found) {
            const QDBusReply<QStringList> activatable =
                bus->call(QStringLiteral("ListActivatableNames"));
            found = activatable.isValid() && activatable.value().contains(kService);
        }
        m_available = found;
    }
    return *m_available;
}

bool DbusNotifications::show(int id, const QString &title, const QString &body,
                             const std::optional<QString> &payload)
{
    if (!isAvailable())
        return false;
    QVariantMap hints;
    const QString desktopEntry = QGuiApplication::desktopFileName();
    if (!desktopEntry.isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), desktopEntry);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Standard Notify order: application name, the server id to replace (0 asks for a new one when
    // this id has none yet), no icon, summary, body, key/label action pairs, hints, and -1 for the
    // server's own timeout.
    call << QCoreApplication::applicationName() << m_serverIdById.value(id, 0u) << QString()
         << title << body << QStringList{kDefaultAction, desktopText("Ouvrir", "Abrir")} << hints
         << int(-1);

    // The call is asynchronous, so show() answers true once it is sent; the id mappings only
    // appear when the reply arrives.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, id, payload](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                if (reply.isError()) {
                    qWarning("Notifications: Notify failed: %s",
                             qPrintable(reply.error().message()));
                    // Clearing the cache makes the next isAvailable() ask the bus again.
                    m_available.reset();
                    return;
                }
                const uint serverId = reply.value();
                // If the server issued a new id instead of replacing the old one, the payload
                // under the old id is dropped so it can no longer fire a tap.
                if (const auto old = m_serverIdById.constFind(id);
                    old != m_serverIdById.constEnd() && *old != serverId)
                    m_payloadByServerId.remove(*old);
                m_serverIdById.insert(id, serverId);
                m_payloadByServerId.insert(serverId, payload);
            });
    return true;
}

void DbusNotifications::cancel(int id)
{
    const auto it = m_serverIdById.constFind(id);
    // Only ids whose Notify reply has already arrived can be closed; an earlier cancel finds
    // nothing to close.
    if (it == m_serverIdById.constEnd() || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << *it;
    m_bus.asyncCall(call);
    // Forgotten at once rather than on NotificationClosed, so an ActionInvoked arriving afterwards
    // finds no payload and emits nothing.
    forgetServerId(*it);
}

void DbusNotifications::onActionInvoked(uint serverId, const QString &actionKey)
{
    // The service broadcasts the signal for every application's notifications: only ours
    // (known server ids) count.
    const auto it = m_payloadByServerId.constFind(serverId);
    if (actionKey != kDefaultAction || it == m_payloadByServerId.constEnd())
        return;
    Q_EMIT tapped(*it);
}

void DbusNotifications::onNotificationClosed(uint serverId, uint reason)
{
    Q_UNUSED(reason);
    forgetServerId(serverId);
}

void DbusNotifications::forgetServerId(uint serverId)
{
    m_payloadByServerId.remove(serverId);
    // The hash is keyed by caller id, so finding entries by server id takes a full scan, and every
    // match is erased.
    for (auto it = m_serverIdById.begin(); it != m_serverIdById.end();) {
        if (it.value() == serverId)
            it = m_serverIdById.erase(it);
        else
            ++it;
    }
}

} // namespace brisq::platform

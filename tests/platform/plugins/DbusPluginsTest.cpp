/*
 * Checks the D-Bus notification and launcher badge plug-ins in two settings. With no session bus
 * at all, they must report themselves unavailable and fail softly. On a PrivateBus, the test plays
 * the desktop side: FakeNotificationService is exported as the notification service, records each
 * Notify call and hands out ids from 100 upward, while BadgeListener receives the launcher's
 * Update signals. The app and the fake service use separate named connections, so every call and
 * signal passes through the daemon and arrives asynchronously, which is why each check waits with
 * QTest::qWaitFor.
 */
#include "PrivateBus.h"

#include "platform/plugins/badge/DbusLauncherBadge.h"
#include "platform/plugins/notifications/DbusNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace brisq::platform;

// The tests run without a session bus (the test main removes it).
TEST(DbusPlugins, WithoutASessionBusTheyAreUnavailableAndHarmless)
{
    DbusNotifications notifications;
    EXPECT_FALSE(notifications.isAvailable());
    EXPECT_EQ(notifications.permission(), NotificationPermission::Unavailable);
    EXPECT_FALSE(notifications.show(1, QStringLiteral("Nouveau RDV"), QStringLiteral("10:00")));
    // cancel has no return value; with no bus, calling it must simply not fail.
    notifications.cancel(1);

    DbusLauncherBadge badge;
    EXPECT_FALSE(badge.isAvailable());
    EXPECT_FALSE(badge.setCount(3));
}

namespace {

// Plays the desktop's notification service on the private bus.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Keeps only the Notify arguments the assertions need; the unnamed arguments are accepted and
    // dropped.
    struct Call {
        QString app;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Call> calls;
    uint nextId = 100;

public Q_SLOTS:
    uint Notify(const QString &app, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int)
    {
        calls.append({app, replacesId, summary, body, actions});
        // A zero replacesId asks for a new notification and gets the next fresh id, so the first
        // two shows get 100 and 101. A non-zero replacesId is echoed back as the id of the
        // replaced notification.
        return replacesId ? replacesId : nextId++;
    }
    // Advertises only the actions capability.
    QStringList GetCapabilities() { return {QStringLiteral("actions")}; }
};

// Listens for launcher-entry updates on the private bus.
class BadgeListener : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> updates;
    QString appUri;

public Q_SLOTS:
    // The parameter types must match the SLOT signature used to connect this slot, or the
    // connection fails.
    void Update(const QString &uri, const QVariantMap &properties)
    {
        appUri = uri;
        updates.append(properties);
    }
};

// Sends ActionInvoked from the service's own connection, as the desktop would when a user clicks a
// notification action.
void emitActionInvoked(QDBusConnection &service, uint id, const QString &action)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    signal << id << action;
    service.send(signal);
}

} // namespace

TEST(DbusNotifications, ShowsThroughTheServiceAndReportsTapsWithTheirPayload)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon is not installed";
    // Distinct connection names keep the service and the app on separate connections to the same
    // daemon.
    QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
    FakeNotificationService service;
    ASSERT_TRUE(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                                          &service, QDBusConnection::ExportAllSlots));
    // Claiming the well-known name lets the calls the plug-in addresses to it reach the fake
    // object registered above.
    ASSERT_TRUE(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));

    // Given a connection where the service is present, the plug-in is expected to report itself
    // available with permission granted.
    DbusNotifications notifications(bus.connect(QStringLiteral("app")));
    ASSERT_TRUE(notifications.isAvailable());
    EXPECT_EQ(notifications.permission(), NotificationPermission::Granted);
    // tapped is declared on the LocalNotifications interface and carries the optional payload that
    // was given to show.
    QSignalSpy taps(&notifications, &LocalNotifications::tapped);

    ASSERT_TRUE(notifications.show(7, QStringLiteral("Nouveau RDV"), QStringLiteral("Coupe"),
                                   QStringLiteral("booking")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.calls.size() == 1; }, 10000));
    EXPECT_EQ(service.calls[0].summary, QStringLiteral("Nouveau RDV"));
    EXPECT_EQ(service.calls[0].body, QStringLiteral("Coupe"));
    EXPECT_EQ(service.calls[0].replacesId, 0u);
    // The first action key is default, the key invoked when the notification itself is clicked.
    EXPECT_EQ(service.calls[0].actions.value(0), QStringLiteral("default"));

    // A second notification without payload; then one that replaces the first.
    ASSERT_TRUE(notifications.show(8, QStringLiteral("Message"), QString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.calls.size() == 2; }, 10000));
    // The service's answers (its ids) have reached the plug-in.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notifications.findChildren<QDBusPendingCallWatcher *>().isEmpty(); }, 10000));
    ASSERT_TRUE(
        notifications.show(7, QStringLiteral("RDV modifié"), QString(), QStringLiteral("change")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.calls.size() == 3; }, 10000));
    // Key 7 was first shown as id 100, so updating key 7 replaces notification 100.
    EXPECT_EQ(service.calls[2].replacesId, 100u);

    // Taps on another application's notification or with another action are not ours.
    emitActionInvoked(serviceBus, 999, QStringLiteral("default"));
    emitActionInvoked(serviceBus, 100, QStringLiteral("snooze"));
    emitActionInvoked(serviceBus, 101, QStringLiteral("default"));
    emitActionInvoked(serviceBus, 100, QStringLiteral("default"));
    // Taps arrive in emission order, so the two are checked by position.
    ASSERT_TRUE(QTest::qWaitFor([&] { return taps.size() == 2; }, 10000));
    ASSERT_EQ(taps.size(), 2);
    EXPECT_EQ(taps[0][0].value<std::optional<QString>>(), std::nullopt);
    EXPECT_EQ(taps[1][0].value<std::optional<QString>>(), QStringLiteral("change"));
}

TEST(DbusLauncherBadge, SendsTheCountToTheLauncher)
{
    PrivateBus bus;
    if (!bus.isRunning())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QDBusConnection dockBus = bus.connect(QStringLiteral("dock"));
    BadgeListener dock;
    // Empty service and path match Update signals on that interface from any sender and any object
    // path.
    ASSERT_TRUE(
        dockBus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                        QStringLiteral("Update"), &dock, SLOT(Update(QString, QVariantMap))));

    // The application URI given here is expected to travel with every update, as checked below.
    DbusLauncherBadge badge(bus.connect(QStringLiteral("app")),
                            QStringLiteral("application://brisqueval-pro.desktop"));
    ASSERT_TRUE(badge.isAvailable());
    ASSERT_TRUE(badge.setCount(5));
    ASSERT_TRUE(badge.setCount(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock.updates.size() == 2; }, 10000));
    EXPECT_EQ(dock.appUri, QStringLiteral("application://brisqueval-pro.desktop"));
    // A count of 5 is sent with count-visible true. Setting 0 sends count-visible false, which
    // hides the badge instead of showing a zero.
    EXPECT_EQ(dock.updates[0].value(QStringLiteral("count")).toLongLong(), 5);
    EXPECT_TRUE(dock.updates[0].value(QStringLiteral("count-visible")).toBool());
    EXPECT_FALSE(dock.updates[1].value(QStringLiteral("count-visible")).toBool());
}

#include "DbusPluginsTest.moc"

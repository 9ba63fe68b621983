#pragma once

#include "platform/plugins/LauncherBadge.h"

#include <QDBusConnection>

namespace brisq::platform {

// The launcher badge over D-Bus: the com.canonical.Unity.LauncherEntry "Update" signal
// (count, count-visible) that docks and launchers (Ubuntu Dock, Dash to Dock, Plank, KDE
// task manager) listen to. The signal is a broadcast: whether a dock shows it cannot be known,
// so the badge is available whenever a session bus is.
class DbusLauncherBadge : public LauncherBadge {
    Q_OBJECT
public:
    explicit DbusLauncherBadge(QObject *parent = nullptr);
    // appUri: "application://<desktop file>"; empty for this application's.
    explicit DbusLauncherBadge(const QDBusConnection &bus, const QString &appUri = {},
                               QObject *parent = nullptr);

    static QString defaultAppUri();

    bool isAvailable() const override { return m_bus.isConnected(); }
    bool setCount(int count) override;

private:
    QDBusConnection m_bus;
    QString m_appUri;
};

} // namespace brisq::platform

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A private D-Bus session bus for one test (dbus-daemon), so the desktop services a plug-in
// talks to can be played by the test. isRunning() is false where dbus-daemon is missing.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    bool isRunning() const { return !m_address.isEmpty(); }
    // A new connection to the bus under its own name.
    QDBusConnection connect(const QString &name) const;

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
};

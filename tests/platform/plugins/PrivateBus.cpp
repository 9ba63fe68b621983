/*
 * Starts a dbus-daemon child as a private session bus and reads the address it prints. connect
 * opens named connections and records their names so the destructor can close them before stopping
 * the daemon.
 */
#include "PrivateBus.h"

#include <QStandardPaths>

PrivateBus::PrivateBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // Without the executable, the address stays empty and isRunning is false.
    if (daemon.isEmpty())
        return;
    // --nofork keeps the daemon as this child process so terminate can stop it, and
    // --print-address=1 writes the address to standard output.
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10000))
        return;
    // Reads lines until the first non-empty one, waiting up to 10 s for each.
    while (m_address.isEmpty() && m_daemon.waitForReadyRead(10000))
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    for (const QString &name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
}

QDBusConnection PrivateBus::connect(const QString &name) const
{
    // connect is const but must still record the name for the destructor.
    const_cast<QStringList &>(m_connections).append(name);
    return QDBusConnection::connectToBus(m_address, name);
}

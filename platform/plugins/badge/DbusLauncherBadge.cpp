#include "platform/plugins/badge/DbusLauncherBadge.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QGuiApplication>

namespace brisq::platform {

DbusLauncherBadge::DbusLauncherBadge(QObject *parent)
    : DbusLauncherBadge(QDBusConnection::sessionBus(), {}, parent)
{
}

DbusLauncherBadge::DbusLauncherBadge(const QDBusConnection &bus, const QString &appUri,
                                     QObject *parent)
    : LauncherBadge(parent)
    , m_bus(bus)
    , m_appUri(appUri.isEmpty() ? defaultAppUri() : appUri)
{
}

QString DbusLauncherBadge::defaultAppUri()
{
    QString desktopFile = QGuiApplication::desktopFileName();
    if (desktopFile.isEmpty())
        desktopFile = QCoreApplication::applicationName();
    return QStringLiteral("application://%1.desktop").arg(desktopFile);
}

bool DbusLauncherBadge::setCount(int count)
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage update = QDBusMessage::createSignal(
        QStringLiteral("/com/brisqueval/LauncherEntry"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    const QVariantMap properties{
        {QStringLiteral("count"), qint64(qMax(count, 0))},
        {QStringLiteral("count-visible"), count > 0},
    };
    update << m_appUri << properties;
    return m_bus.send(update);
}

} // namespace brisq::platform

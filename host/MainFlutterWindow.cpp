#include "host/MainFlutterWindow.h"

#include "apps/pro/main/AppEntry.h"
#include "host/PlatformPluginList.h"
#include "platform/plugins/PluginRegistry.h"

#include <QCloseEvent>
#include <QScreen>
#include <QStandardPaths>

namespace brisq::host {

const QString MainFlutterWindow::hasLaunchedBeforeKey = QStringLiteral("HasLaunchedBefore");
const QString MainFlutterWindow::geometryKey = QStringLiteral("WindowGeometry");

MainFlutterWindow::MainFlutterWindow(const QString &settingsPath, AppEntry entry, QWidget *parent)
    : QMainWindow(parent)
    , m_settings(settingsPath.isEmpty() ? defaultSettingsPath() : settingsPath,
                 QSettings::IniFormat)
    , m_entry(entry ? std::move(entry) : AppEntry(&app::appMain))
{
    setWindowTitle(QStringLiteral("Brisqueval Pro"));
}

MainFlutterWindow::~MainFlutterWindow()
{
    // The application module's widgets go before the plug-ins they may still use.
    delete m_content;
    if (platform::PluginRegistry::active() == m_registry)
        platform::PluginRegistry::setActive(nullptr);
}

QString MainFlutterWindow::defaultSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/host.ini");
}

void MainFlutterWindow::awakeFromNib()
{
    // 1–2. The content that hosts the application module, keeping the window's frame.
    const QRect frame = geometry();
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("appContent"));
    setCentralWidget(m_content);
    setGeometry(frame);

    // 3. The user cannot make it smaller than this.
    setMinimumSize(minimumContentSize);

    // 4. First launch: the large size, centred. Later: the frame the user left.
    if (!m_settings.value(hasLaunchedBeforeKey).toBool()) {
        m_settings.setValue(hasLaunchedBeforeKey, true);
        m_settings.sync();
        resize(firstLaunchContentSize);
        if (QScreen *s = screen()) {
            QRect centred(QPoint(), firstLaunchContentSize);
            centred.moveCenter(s->availableGeometry().center());
            move(centred.topLeft());
        }
    } else if (const QByteArray saved = m_settings.value(geometryKey).toByteArray();
               !saved.isEmpty()) {
        restoreGeometry(saved);
    }

    // 5. The plug-ins, in their order, in the registry the application reaches them through.
    m_registry = new platform::PluginRegistry(this);
    registerPlatformPlugins(*m_registry);
    platform::PluginRegistry::setActive(m_registry);

    // 6. The application module.
    m_entry(m_content, *m_registry);
}

void MainFlutterWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        m_settings.setValue(geometryKey, saveGeometry());
        m_settings.sync();
    }
}

} // namespace brisq::host

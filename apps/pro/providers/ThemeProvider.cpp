#include "apps/pro/providers/ThemeProvider.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/Preferences.h"
#include "platform/ui/UiTheme.h"

#include <QApplication>

namespace brisq::app {

namespace {
ThemeProvider *g_instance = nullptr;

platform::Preferences *registeredPreferences()
{
    auto *registry = platform::PluginRegistry::active();
    return registry ? registry->find<platform::Preferences>() : nullptr;
}
} // namespace

const QString ThemeProvider::kPreferenceKey = QStringLiteral("theme_mode");

ThemeProvider::ThemeProvider(platform::Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences ? preferences : registeredPreferences())
    , m_theme(buildAppTheme())
{
    g_instance = this;
    apply();
    load();
}

ThemeProvider::~ThemeProvider()
{
    if (g_instance == this)
        g_instance = nullptr;
}

ThemeProvider *ThemeProvider::instance()
{
    return g_instance;
}

void ThemeProvider::load()
{
    const bool dark =
        m_preferences && m_preferences->getString(kPreferenceKey) == QLatin1String("dark");
    m_mode = dark ? Mode::Dark : Mode::Light;
    if (dark) {
        m_theme = buildAppDarkTheme();
        apply();
    }
    Q_EMIT changed();
}

void ThemeProvider::setDark(bool dark)
{
    m_mode = dark ? Mode::Dark : Mode::Light;
    m_theme = dark ? buildAppDarkTheme() : buildAppTheme();
    apply();
    Q_EMIT changed();
    if (m_preferences)
        m_preferences->setString(kPreferenceKey,
                                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

void ThemeProvider::apply()
{
    ui::UiTheme::instance()->setStyle(m_theme.uiStyle);
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setPalette(m_theme.palette);
    QApplication::setFont(m_theme.font(TextRole::BodyMedium));
    // Buttons read DM Sans 15 semi-bold, tabs 14; a widget's own setFont still wins.
    QFont button = m_theme.font(TextRole::LabelLarge);
    button.setPixelSize(15);
    QApplication::setFont(button, "QPushButton");
    QApplication::setFont(m_theme.font(TextRole::BodyMedium), "QTabBar");
    qApp->setStyleSheet(m_theme.styleSheet);
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

} // namespace brisq::app

/*
 * Holds the light or dark theme and applies it to the whole application. The constructor applies
 * the light theme and the fonts, then load switches to a saved dark theme without a blend. setDark
 * starts a blend driven by the animation clock's ticks: onTick sets blended colours on every tick
 * and rebuilds the full theme only when the blend's step changes. finishBlend and stopBlend end
 * the blend and release the clock.
 */
#include "apps/pro/providers/ThemeProvider.h"

#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/Preferences.h"
#include "platform/ui/AnimationClock.h"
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

bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

const QString ThemeProvider::kPreferenceKey = QStringLiteral("theme_mode");

ThemeProvider::ThemeProvider(platform::Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences ? preferences : registeredPreferences())
    , m_theme(buildAppTheme())
    , m_target(m_theme)
{
    g_instance = this;
    applyFonts();
    applyStyle();
    load();
}

ThemeProvider::~ThemeProvider()
{
    stopBlend();
    // Only the registered instance clears the global, so a later provider is not unset by an
    // earlier one's destruction.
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
        // Nothing has been shown yet: no blend.
        m_target = buildAppDarkTheme();
        m_theme = m_target;
        applyStyle();
    }
    Q_EMIT changed();
}

void ThemeProvider::setDark(bool dark)
{
    const Mode mode = dark ? Mode::Dark : Mode::Light;
    if (mode != m_mode) {
        m_mode = mode;
        m_target = dark ? buildAppDarkTheme() : buildAppTheme();
        auto *clock = ui::AnimationClock::instance();
        // Starts from the colours now showing, so a switch during a blend continues from where it
        // is.
        m_blend = ThemeBlend(m_theme.colors, m_target.colors, clock->now());
        m_appliedStep = 0;
        // The clock is subscribed once per blend; a switch during a blend only replaces m_blend,
        // which keeps subscribe and unsubscribe paired.
        if (!m_blending) {
            m_blending = true;
            m_ticks = connect(clock, &ui::AnimationClock::ticked, this, &ThemeProvider::onTick);
            clock->subscribe();
        }
        // Switched back before anything moved: nothing to blend.
        if (m_theme.colors == m_target.colors)
            finishBlend();
    }
    // Emitted, and the choice stored, even when the mode did not change.
    Q_EMIT changed();
    if (m_preferences)
        m_preferences->setString(kPreferenceKey,
                                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

void ThemeProvider::finishBlend()
{
    if (!m_blending)
        return;
    stopBlend();
    // The target replaces the blended theme, so palette, style sheet and colours end exactly on
    // the mode's theme.
    m_theme = m_target;
    applyStyle();
    Q_EMIT changed();
}

void ThemeProvider::onTick(qint64 now)
{
    if (m_blend.isFinished(now)) {
        finishBlend();
        return;
    }
    m_theme.colors = m_blend.colorsAt(now);
    const int step = m_blend.step(now);
    if (step != m_appliedStep) {
        m_appliedStep = step;
        // Rebuilt from the blended colours; between steps only the colours move and the windows
        // are merely repainted.
        m_theme = buildAppThemeFrom(m_theme.colors, isDark());
        applyStyle();
        Q_EMIT changed();
    } else if (hasWidgets()) {
        // Kit widgets paint from colors(); a window's repaint reaches its children.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->update();
    }
}

void ThemeProvider::stopBlend()
{
    if (!m_blending)
        return;
    m_blending = false;
    disconnect(m_ticks);
    ui::AnimationClock::instance()->unsubscribe();
}

void ThemeProvider::applyFonts()
{
    // Without a QApplication there are no widgets, so fonts, palette and style sheet are left
    // alone.
    if (!hasWidgets())
        return;
    QApplication::setFont(m_theme.font(TextRole::BodyMedium));
    // Buttons read DM Sans 15 semi-bold, tabs 14; a widget's own setFont still wins.
    QFont button = m_theme.font(TextRole::LabelLarge);
    button.setPixelSize(15);
    QApplication::setFont(button, "QPushButton");
    QApplication::setFont(m_theme.font(TextRole::BodyMedium), "QTabBar");
}

void ThemeProvider::applyStyle()
{
    ui::UiTheme::instance()->setStyle(m_theme.uiStyle);
    if (!hasWidgets())
        return;
    QApplication::setPalette(m_theme.palette);
    qApp->setStyleSheet(m_theme.styleSheet);
    // Every widget repaints, so those painting from colors() pick up the new theme.
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

} // namespace brisq::app

#pragma once

#include "apps/pro/theme/AppTheme.h"

#include <QObject>

namespace brisq::platform {
class Preferences;
}

namespace brisq::app {

// Whether the user chose the dark theme. One instance lives as long as the application; it
// reads the saved choice ("theme_mode": "dark" or anything else for light) when it is made,
// and applies the theme in force to the whole application: palette, the generated style
// sheet, the foundation's layer style, and a repaint of every widget. Kit widgets read
// AppThemeColors::of() in paintEvent, so the repaint is all they need; widgets that cache
// colours listen to changed().
class ThemeProvider : public QObject {
    Q_OBJECT
public:
    enum class Mode { Light, Dark };

    // Without preferences, the active plug-in registry's are used; with none, the choice is
    // not remembered.
    explicit ThemeProvider(platform::Preferences *preferences = nullptr, QObject *parent = nullptr);
    ~ThemeProvider() override;

    static ThemeProvider *instance(); // the living holder, or nullptr

    Mode mode() const { return m_mode; }
    bool isDark() const { return m_mode == Mode::Dark; }
    const AppTheme &theme() const { return m_theme; }
    const AppThemeColors &colors() const { return m_theme.colors; }

    // Switches the theme and notifies at once, then stores the choice.
    void setDark(bool dark);

    static const QString kPreferenceKey; // "theme_mode"

Q_SIGNALS:
    void changed();

private:
    void load();
    void apply();

    platform::Preferences *m_preferences;
    Mode m_mode = Mode::Light;
    AppTheme m_theme;
};

} // namespace brisq::app

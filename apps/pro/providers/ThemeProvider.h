#pragma once

#include "apps/pro/theme/AppTheme.h"
#include "apps/pro/theme/ThemeBlend.h"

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
//
// A switch changes the mode at once and blends the colours over 200 ms, linearly, on the
// animation clock: kit widgets repaint with the blended colours on every tick, while the
// palette, style sheet and layer style (costly to regenerate for every widget) follow in
// ThemeBlend::kSteps steps, the last being the target theme itself.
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
    // The theme in force; during a blend, its colours are those of the moment and its palette
    // and style sheet those of the last step applied.
    const AppTheme &theme() const { return m_theme; }
    const AppThemeColors &colors() const { return m_theme.colors; }

    // Switches the mode, notifies and stores the choice at once, then blends the colours from
    // those showing (a blend under way continues from where it is) to the new theme's.
    void setDark(bool dark);

    bool isBlending() const { return m_blending; }
    // Ends a blend under way on its target at once (the gallery and tests, whose clock is
    // frozen).
    void finishBlend();

    static const QString kPreferenceKey; // "theme_mode"

Q_SIGNALS:
    // The mode changed, a step of the blend was applied, or the blend ended.
    void changed();

private:
    void load();
    void applyStyle();
    void applyFonts();
    void onTick(qint64 now);
    void stopBlend();

    platform::Preferences *m_preferences;
    Mode m_mode = Mode::Light;
    AppTheme m_theme;  // in force
    AppTheme m_target; // the mode's theme, where a blend ends
    ThemeBlend m_blend;
    bool m_blending = false;
    int m_appliedStep = 0;
    QMetaObject::Connection m_ticks;
};

} // namespace brisq::app

/*
 * Assembles a full theme from one colour set: buildAppThemeFrom copies the colours, then derives
 * the widget palette, the generated style sheet and the UI layer's style from them, each using the
 * dark flag for its mode-specific choices. buildAppTheme and buildAppDarkTheme only pick the fixed
 * light or dark colours. Text styles are computed on demand from a per-role table of size, weight,
 * tracking and whether the text is muted.
 */
#include "apps/pro/theme/AppTheme.h"

#include "apps/pro/theme/AppStyleSheet.h"

namespace brisq::app {

namespace {

// One row of the text-role table; a letterSpacing of 0 means none is set on the style.
struct RoleSpec {
    double size;
    int weight;
    double letterSpacing;
    bool secondary; // text secondary instead of ink
};

RoleSpec specOf(TextRole role)
{
    switch (role) {
    case TextRole::DisplayLarge:
        return {32, 700, -1.0, false};
    case TextRole::TitleLarge:
        return {22, 700, -0.5, false};
    case TextRole::TitleMedium:
        return {17, 600, -0.3, false};
    case TextRole::TitleSmall:
        return {14, 600, 0, false};
    case TextRole::BodyLarge:
        return {16, 400, 0, false};
    case TextRole::BodyMedium:
        return {14, 400, 0, false};
    case TextRole::BodySmall:
        return {12, 400, 0, true};
    case TextRole::LabelLarge:
        return {14, 600, 0, false};
    case TextRole::LabelMedium:
        return {12, 500, 0, true};
    case TextRole::LabelSmall:
        return {11, 500, 0, true};
    }
    // Reached only for a value outside the enumerators, since every listed role returns inside the
    // switch; it matches BodyMedium.
    return {14, 400, 0, false};
}

QPalette paletteOf(const AppThemeColors &c, bool dark)
{
    QPalette p;
    const QColor muted = c.textSecondary;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.ink);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.surfaceVariant);
    p.setColor(QPalette::Text, c.ink);
    p.setColor(QPalette::PlaceholderText, c.textDisabled);
    p.setColor(QPalette::Button, c.surface);
    p.setColor(QPalette::ButtonText, c.ink);
    p.setColor(QPalette::BrightText, c.onInk);
    // Dark mode highlights with gold and the on-accent text; light mode with sky and on-sky.
    p.setColor(QPalette::Highlight, dark ? c.gold : c.sky);
    p.setColor(QPalette::HighlightedText, dark ? c.onAccent : c.onSky);
    p.setColor(QPalette::Link, c.skyText);
    p.setColor(QPalette::ToolTipBase, c.ink);
    p.setColor(QPalette::ToolTipText, c.onInk);
    p.setColor(QPalette::Mid, c.border);
    p.setColor(QPalette::Midlight, c.divider);
    p.setColor(QPalette::Dark, muted);
    // setColor without a group writes every colour group, so this loop must follow those calls or
    // they would overwrite the disabled text colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.textDisabled);
    return p;
}

ui::UiStyle uiStyleOf(const AppThemeColors &c, bool dark)
{
    ui::UiStyle s;
    s.dark = dark;
    s.background = c.background;
    s.surface = c.surface;
    s.onSurface = c.ink;
    s.onSurfaceVariant = c.textSecondary;
    s.outline = c.border;
    s.primary = c.ink;
    s.onPrimary = dark ? c.onInk : c.background;
    s.action = c.skyText;
    s.onAction = c.onSky;
    s.error = c.danger;
    s.errorContainer = c.danger; // the scheme names no error container: the error colour
    s.onError = dark ? c.onInk : c.background;
    s.scrim = QColor(0, 0, 0, 138);
    s.sheetHandle = c.border;
    // The dark theme's tones are pale: their texts take the dark ink, as the error's does.
    const QColor onTone = dark ? c.onInk : c.background;
    // Dark mode's snack background is a fixed colour rather than one read from the palette, so a
    // blended palette does not move it.
    s.snackBackground = dark ? QColor(0xC0, 0x8A, 0x2C) : c.ink;
    s.snackText = onTone;
    s.success = c.success;
    s.onSuccess = onTone;
    s.warning = c.warning;
    s.onWarning = onTone;
    s.info = c.info;
    s.onInfo = onTone;
    s.bodyFamily = shared::AppFonts::kSans;
    s.titleFamily = shared::AppFonts::kSerif;
    return s;
}

} // namespace

AppTheme buildAppThemeFrom(const AppThemeColors &colors, bool dark)
{
    AppTheme theme;
    theme.dark = dark;
    theme.colors = colors;
    // Each derivation reads theme.colors, the stored copy, so all three describe the same colours.
    theme.palette = paletteOf(theme.colors, dark);
    theme.styleSheet = appStyleSheet(theme.colors, dark);
    theme.uiStyle = uiStyleOf(theme.colors, dark);
    return theme;
}

shared::TextStyle AppTheme::text(TextRole role) const
{
    const RoleSpec spec = specOf(role);
    shared::TextStyle style;
    style.family = shared::AppFonts::kSans;
    style.fontSize = spec.size;
    style.weight = spec.weight;
    // Only nonzero tracking is written, leaving the style's default for the roles at 0.
    if (spec.letterSpacing != 0)
        style.letterSpacing = spec.letterSpacing;
    style.color = spec.secondary ? colors.textSecondary : colors.ink;
    return style;
}

QFont AppTheme::font(TextRole role) const
{
    return text(role).applyTo(QFont());
}

AppTheme buildAppTheme()
{
    return buildAppThemeFrom(AppThemeColors::light(), false);
}

AppTheme buildAppDarkTheme()
{
    return buildAppThemeFrom(AppThemeColors::dark(), true);
}

} // namespace brisq::app

#pragma once

#include "apps/pro/theme/AppThemeColors.h"
#include "platform/ui/UiTheme.h"
#include "shared_lib/theme/AppFonts.h"

#include <QPalette>
#include <QString>

namespace brisq::app {

// The text roles of the theme, all in DM Sans.
enum class TextRole {
    DisplayLarge,
    TitleLarge,
    TitleMedium,
    TitleSmall,
    BodyLarge,
    BodyMedium,
    BodySmall,
    LabelLarge,
    LabelMedium,
    LabelSmall,
};

// Everything one theme gives the application: its palette, the palette and one generated style
// sheet for stock Qt widgets, and the style of the foundation's own layers.
struct AppTheme {
    bool dark = false;
    AppThemeColors colors;
    QPalette palette;
    QString styleSheet;
    ui::UiStyle uiStyle;

    shared::TextStyle text(TextRole role) const;
    QFont font(TextRole role) const; // the role's font on the body face
};

AppTheme buildAppTheme();
AppTheme buildAppDarkTheme();

// A theme of the given colours (a blend between light and dark while the theme switches); the
// flag chooses the mode-specific pieces (the sky gradient in light, gold highlights in dark).
AppTheme buildAppThemeFrom(const AppThemeColors &colors, bool dark);

} // namespace brisq::app

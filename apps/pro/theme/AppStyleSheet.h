#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QString>

class QPushButton;

namespace brisq::app {

// The one style sheet of the stock Qt widgets (buttons, fields, menus, tabs, check boxes,
// progress bars, scroll bars, tooltips), generated from a palette. Button variants are chosen
// with the dynamic property "variant": "outlined", "text", "danger" or "chip" (a checkable
// pill); the default is the filled action button. A field shows its error border with the
// property error=true. Fonts are not set here (a style-sheet font would override every
// widget's own font): the theme holder sets them per class on the application.
QString appStyleSheet(const AppThemeColors &colors, bool dark);

// The style sheet's button variants, set through setButtonVariant.
enum class ButtonVariant { Filled, Outlined, Text, Danger, Chip };
void setButtonVariant(QPushButton *button, ButtonVariant variant);

// The sky gradient of the light theme as a style-sheet brush.
QString skyGradientBrush();

} // namespace brisq::app

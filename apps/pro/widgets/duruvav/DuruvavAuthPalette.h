#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QColor>

class QWidget;

namespace brisq::app {

// The six colours of the sign-in and sign-up screens: a constant set in the light theme, the
// theme's own roles in the dark one. Read it at paint time, as the theme may change:
//
//   const DuruvavAuthPalette palette = DuruvavAuthPalette::of(this);
//   painter.fillRect(rect(), palette.panel);
struct DuruvavAuthPalette {
    QColor panel;           // the compact panel and the desktop card
    QColor fieldFill;       // handed to the text fields
    QColor fieldBorder;     // handed to the text fields
    QColor lines;           // section rule, "or" divider
    QColor secondaryFill;   // the secondary button
    QColor secondaryBorder; // the secondary button

    static DuruvavAuthPalette of(const QWidget *widget = nullptr);
    static DuruvavAuthPalette from(const AppThemeColors &colors);

    // The field colours as the kit's text field takes them: picked at every paint from the
    // theme in force, so a field follows a theme switch and the dark theme's blend.
    static KitColor fieldFillColor();
    static KitColor fieldBorderColor();
};

} // namespace brisq::app

#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QColor>

class QWidget;

namespace brisq::app {

// The colours the feature screens name by role, each one of the theme's 33 named colours.
// This is the one table; docs/neighbour-contracts.md repeats it for readers:
//
//   ink = textPrimary        muted = textSecondary     faint = textDisabled
//   rule = border            softLine = divider        secondary = accent
//   error = danger           positive = success (rising deltas)
//   negative = danger (falling deltas)                 rating = gold (stars)
//   slate = info             thirdAlert = sky (the orange between warning and danger)
//   paleGreenTint = successContainer                   raisedSurface = surfaceVariant
//   badges = success, warning and information containers with their colours
struct ThemeRoles {
    struct BadgePair {
        QColor background;
        QColor text;
    };

    QColor ink;
    QColor muted;
    QColor faint;
    QColor rule;
    QColor softLine;
    QColor surface;
    QColor background;
    QColor accent;
    QColor accentWash;
    QColor gold;
    QColor secondary;
    QColor success;
    QColor warning;
    QColor danger;
    QColor error;
    QColor positive;
    QColor negative;
    QColor rating;
    QColor slate;
    QColor thirdAlert;
    QColor paleGreenTint;
    QColor raisedSurface;
    BadgePair badges[3];

    static ThemeRoles from(const AppThemeColors &colors);
    static ThemeRoles of(const QWidget *widget = nullptr);
};

} // namespace brisq::app

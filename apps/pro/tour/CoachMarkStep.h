#pragma once

#include "apps/pro/theme/AppThemeColors.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace brisq::app {

// One step of a guided tour: a card explaining one widget, spotlighted on a dimmed screen.
// Steps are plain values, rebuilt by their tour each time one is shown (texts follow the
// language, colours the theme). A step whose target cannot be measured is shown as a centred
// card over a fully dimmed screen.
struct CoachMarkStep {
    QString title;
    QString body;
    Glyph icon;
    // Palette roles: the icon's colour and the disc behind it.
    QColor AppThemeColors::*accent = &AppThemeColors::accent;
    QColor AppThemeColors::*soft = &AppThemeColors::accentContainer;
    // The widget to spotlight, looked up when the step is shown (sections build lazily);
    // none, or a widget that is not laid out, leaves the step without spotlight.
    std::function<QWidget *()> target;
    // Used when there is no target widget: a rectangle in global coordinates.
    std::function<std::optional<QRect>()> targetRect;
    // Margin of the spotlight around the target.
    QMargins padding{6, 6, 6, 6};
    // Run before the step is shown (to scroll to or open the part that holds the target).
    std::function<void()> onBeforeShow;

    // A target that follows one widget for as long as it lives.
    static std::function<QWidget *()> widget(QWidget *target)
    {
        return [guard = QPointer<QWidget>(target)]() -> QWidget * { return guard.data(); };
    }
};

} // namespace brisq::app

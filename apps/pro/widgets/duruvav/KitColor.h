#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QColor>

namespace brisq::app {

// A colour a caller hands to a kit widget: either one of the theme's named colours, read
// again at every paint so it follows theme changes, or a fixed colour.
//
//   new DuruvavBadge(text, &AppThemeColors::success, &AppThemeColors::successContainer);
using ColorRole = QColor AppThemeColors::*;

class KitColor {
public:
    KitColor() = default;
    KitColor(ColorRole role)
        : m_role(role)
    {
    } // NOLINT: a role is a colour
    KitColor(const QColor &color)
        : m_color(color)
    {
    } // NOLINT: so is a fixed colour

    bool isValid() const { return m_role != nullptr || m_color.isValid(); }
    QColor resolve(const AppThemeColors &colors) const { return m_role ? colors.*m_role : m_color; }
    QColor resolve() const { return resolve(AppThemeColors::of()); }

private:
    ColorRole m_role = nullptr;
    QColor m_color;
};

} // namespace brisq::app

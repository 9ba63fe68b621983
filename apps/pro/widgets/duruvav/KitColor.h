#pragma once

#include "apps/pro/theme/AppThemeColors.h"

#include <QColor>

namespace brisq::app {

// A colour a caller hands to a kit widget: one of the theme's named colours, or a colour
// picked from the theme's colours (both read again at every paint, so they follow theme
// changes), or a fixed colour.
//
//   new DuruvavBadge(text, &AppThemeColors::success, &AppThemeColors::successContainer);
using ColorRole = QColor AppThemeColors::*;
using ColorPick = QColor (*)(const AppThemeColors &colors);

class KitColor {
public:
    KitColor() = default;
    KitColor(ColorRole role)
        : m_role(role)
    {
    } // NOLINT: a role is a colour
    KitColor(ColorPick pick)
        : m_pick(pick)
    {
    } // NOLINT: so is a pick
    KitColor(const QColor &color)
        : m_color(color)
    {
    } // NOLINT: so is a fixed colour

    bool isValid() const { return m_role != nullptr || m_pick != nullptr || m_color.isValid(); }
    QColor resolve(const AppThemeColors &colors) const
    {
        return m_role ? colors.*m_role : m_pick ? m_pick(colors) : m_color;
    }
    QColor resolve() const { return resolve(AppThemeColors::of()); }

private:
    ColorRole m_role = nullptr;
    ColorPick m_pick = nullptr;
    QColor m_color;
};

} // namespace brisq::app

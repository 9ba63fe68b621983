#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

namespace brisq::app {

DuruvavAuthPalette DuruvavAuthPalette::of(const QWidget *widget)
{
    if (kit::isDark()) {
        const auto &c = AppThemeColors::of(widget);
        return {c.surface, c.surfaceVariant, c.border, c.divider, c.surface, c.border};
    }
    return {QColor(0xF7, 0xF4, 0xED), QColor(0xF4, 0xF1, 0xEA), QColor(0xEA, 0xE3, 0xD7),
            QColor(0xF1, 0xEC, 0xE3), QColor(0xFC, 0xFA, 0xF5), QColor(0xE6, 0xDF, 0xD3)};
}

KitColor DuruvavAuthPalette::fieldFillColor()
{
    return kit::isDark() ? KitColor(&AppThemeColors::surfaceVariant) : KitColor(of().fieldFill);
}

KitColor DuruvavAuthPalette::fieldBorderColor()
{
    return kit::isDark() ? KitColor(&AppThemeColors::border) : KitColor(of().fieldBorder);
}

} // namespace brisq::app

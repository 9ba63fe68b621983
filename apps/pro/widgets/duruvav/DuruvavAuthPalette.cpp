#include "apps/pro/widgets/duruvav/DuruvavAuthPalette.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

namespace brisq::app {

DuruvavAuthPalette DuruvavAuthPalette::of(const QWidget *widget)
{
    return from(AppThemeColors::of(widget));
}

DuruvavAuthPalette DuruvavAuthPalette::from(const AppThemeColors &c)
{
    if (kit::isDark())
        return {c.surface, c.surfaceVariant, c.border, c.divider, c.surface, c.border};
    return {QColor(0xF7, 0xF4, 0xED), QColor(0xF4, 0xF1, 0xEA), QColor(0xEA, 0xE3, 0xD7),
            QColor(0xF1, 0xEC, 0xE3), QColor(0xFC, 0xFA, 0xF5), QColor(0xE6, 0xDF, 0xD3)};
}

KitColor DuruvavAuthPalette::fieldFillColor()
{
    return KitColor([](const AppThemeColors &c) { return from(c).fieldFill; });
}

KitColor DuruvavAuthPalette::fieldBorderColor()
{
    return KitColor([](const AppThemeColors &c) { return from(c).fieldBorder; });
}

} // namespace brisq::app

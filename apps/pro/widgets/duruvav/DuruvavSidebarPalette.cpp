#include "apps/pro/widgets/duruvav/DuruvavSidebarPalette.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLinearGradient>

namespace brisq::app {

QColor DuruvavSidebarPalette::hoverFill() const
{
    return kit::withAlpha(selectedFill, selectedFill.alphaF() * 0.5);
}

QBrush DuruvavSidebarPalette::background(const QRectF &rect) const
{
    if (!hasGradient)
        return base;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, QColor(0x33, 0x26, 0x23));
    gradient.setColorAt(0.4, QColor(0x7A, 0x2A, 0x13));
    gradient.setColorAt(0.78, QColor(0xA8, 0x3C, 0x14));
    gradient.setColorAt(1, QColor(0xA8, 0x42, 0x0F));
    return gradient;
}

DuruvavSidebarPalette DuruvavSidebarPalette::of(const QWidget *widget)
{
    const auto &c = AppThemeColors::of(widget);
    if (kit::isDark())
        return {c.surface,     false,           c.surfaceVariant, c.border,
                c.textPrimary, c.textSecondary, c.textDisabled,   c.gold};
    return {QColor(0x33, 0x26, 0x23),        true,
            kit::withAlpha(Qt::white, 0.14), kit::withAlpha(Qt::white, 0.16),
            QColor(0xFF, 0xFD, 0xF9),        QColor(0xED, 0xE0, 0xCB),
            QColor(0xF0, 0xE3, 0xD2),        QColor(0xFF, 0xC9, 0x3C)};
}

} // namespace brisq::app

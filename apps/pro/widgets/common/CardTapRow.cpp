#include "apps/pro/widgets/common/CardTapRow.h"

#include "apps/pro/theme/AppThemeColors.h"

#include <QPainter>

namespace brisq::app {

CardTapRow::CardTapRow(QWidget *parent)
    : KitButton(parent)
{
}

void CardTapRow::paintEvent(QPaintEvent *)
{
    if (!isEnabled() || !(isHovered() || isDown()))
        return;
    QPainter p(this);
    p.fillRect(rect(), AppThemeColors::of(this).surfaceVariant);
}

} // namespace brisq::app

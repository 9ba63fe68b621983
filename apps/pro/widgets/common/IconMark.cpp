#include "apps/pro/widgets/common/IconMark.h"

#include "apps/pro/widgets/duruvav/KitStyle.h"

#include <QLabel>

namespace brisq::app {

QLabel *iconMark(KitIcon icon, KitColor color, int size)
{
    auto *mark = new QLabel;
    mark->setFixedSize(size, size);
    kit::onThemeChanged(mark, [mark, icon, color, size] {
        mark->setPixmap(
            Glyph(icon).toIcon(color.resolve(AppThemeColors::of(mark)), size).pixmap(size));
    });
    return mark;
}

} // namespace brisq::app

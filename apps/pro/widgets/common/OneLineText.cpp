#include "apps/pro/widgets/common/OneLineText.h"

#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/ElidedLabel.h"

namespace brisq::app {

QLabel *oneLineText(const QString &text, const st::FontStyle &font, KitColor color, QWidget *parent)
{
    auto *label = new ElidedLabel(parent);
    label->setFont(font.font());
    label->setText(text);
    setThemedTextColor(label, color);
    return label;
}

} // namespace brisq::app

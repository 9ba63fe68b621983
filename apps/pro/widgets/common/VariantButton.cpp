#include "apps/pro/widgets/common/VariantButton.h"

#include <QPushButton>

namespace brisq::app {

QPushButton *variantButton(const QString &text, ButtonVariant variant, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    setButtonVariant(button, variant);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace brisq::app

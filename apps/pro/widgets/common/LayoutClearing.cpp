#include "apps/pro/widgets/common/LayoutClearing.h"

#include <QLayout>
#include <QWidget>

namespace brisq::app {

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

} // namespace brisq::app

#include "apps/pro/widgets/common/ColumnBox.h"

#include "apps/pro/theme/ScreenStyles.h"

#include <QVBoxLayout>
#include <QWidget>

namespace brisq::app {

QWidget *columnBox(QWidget *parent, QVBoxLayout **column)
{
    auto *box = new QWidget(parent);
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(st::services.rowGap);
    return box;
}

} // namespace brisq::app

#include "apps/pro/widgets/common/ScrollerBackground.h"

#include <QScrollArea>

namespace brisq::app {

void showThroughScroller(QScrollArea *scroller)
{
    scroller->viewport()->setAutoFillBackground(false);
    if (QWidget *content = scroller->widget())
        content->setAutoFillBackground(false);
}

} // namespace brisq::app

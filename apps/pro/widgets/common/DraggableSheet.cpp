#include "apps/pro/widgets/common/DraggableSheet.h"

#include "platform/ui/Presenter.h"

namespace brisq::app {

void openDraggableSheet(QWidget *context, QWidget *content, ui::SheetExtent extent)
{
    ui::SheetOptions options;
    options.draggable = extent;
    [[maybe_unused]] QCoro::Task<QVariant> shown =
        ui::Presenter(context).showSheet(content, options);
}

} // namespace brisq::app

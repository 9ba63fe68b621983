#pragma once

#include "platform/ui/BottomSheet.h"

class QWidget;

namespace brisq::app {

// Opens the content as a draggable sheet of that extent over the context's overlay area.
void openDraggableSheet(QWidget *context, QWidget *content, ui::SheetExtent extent);

} // namespace brisq::app

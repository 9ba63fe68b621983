#pragma once

// Pieces both availability sheets are made of.
#include "apps/pro/widgets/common/SheetScrollArea.h"
#include "platform/ui/BottomSheet.h"

#include <QColor>

class QScrollArea;
class QWidget;

namespace brisq::app::availability {

// Opens the content as a draggable sheet of that extent over the context's overlay area.
void openDraggableSheet(QWidget *context, QWidget *content, ui::SheetExtent extent);

// The rounded card behind a day panel or a rule row: the fill, a one-pixel border line
// (st::availability.panelRadius).
void paintCard(QWidget *widget, const QColor &fill);

} // namespace brisq::app::availability

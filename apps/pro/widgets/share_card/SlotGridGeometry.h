#pragma once

#include "apps/pro/theme/ShareCardStyles.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

namespace brisq::app {

// Where the slot cells of a share card go in the space the grid is given: three columns,
// as many rows as the slots need (one when there are none), each row as high as the space
// allows within the style's bounds (44-64), cells flowing left to right from the top-left
// corner, so a short last row stays on the left.
struct SlotGridGeometry {
    int rows = 1;
    double cellWidth = 0;
    double cellHeight = 0;
    QList<QRectF> cells; // one per slot, in slot order, relative to the grid's top-left corner

    static SlotGridGeometry of(QSizeF available, int slotCount,
                               const st::ShareCardStyle &style = st::shareCard);
};

} // namespace brisq::app

/*
 * Lays out the slot cells in one pass. The slot count gives the row count, and the cell width is
 * the width left after the column gaps, split evenly. The cell height shares out the available
 * height among the rows, clamped to the style's bounds, so a tall grid can extend past the
 * available height.
 */
#include "apps/pro/widgets/share_card/SlotGridGeometry.h"

#include <algorithm>

namespace brisq::app {

SlotGridGeometry SlotGridGeometry::of(QSizeF available, int slotCount,
                                      const st::ShareCardStyle &style)
{
    const int columns = style.gridColumns;
    const double gap = style.gridGap;
    SlotGridGeometry grid;
    // Ceiling division: 7 slots in 3 columns give 3 rows, and 0 slots still give 1.
    grid.rows = std::max(1, (slotCount + columns - 1) / columns);
    grid.cellWidth = (available.width() - gap * (columns - 1)) / columns;
    grid.cellHeight = std::clamp((available.height() - std::max(0, grid.rows - 1) * gap) / grid.rows,
                                 style.cellMinHeight, style.cellMaxHeight);
    for (int i = 0; i < slotCount; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        grid.cells.append(QRectF(column * (grid.cellWidth + gap), row * (grid.cellHeight + gap),
                                 grid.cellWidth, grid.cellHeight));
    }
    return grid;
}

} // namespace brisq::app

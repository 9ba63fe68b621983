#pragma once

#include "platform/ui/Layer.h"

#include <optional>

namespace brisq::ui {

// A sheet that the user can drag between fractions of its largest height.
struct SheetExtent {
    double initial = 0.75;
    double min = 0.5;
    double max = 0.95;
    bool closeBelowMin = true; // dragging below the minimum closes the sheet
};

struct SheetOptions {
    // Scroll-controlled sheets may grow to the largest height; others stop at 9/16 of the area.
    bool scrollControlled = true;
    bool dismissible = true; // the scrim and Escape close the sheet
    bool enableDrag = true;  // dragging the sheet down closes it
    bool showDragHandle = true;
    std::optional<SheetExtent> draggable;
    int maxWidth = 720;
};

// The largest height of a modal bottom sheet in an area of the given height:
// min(0.9 × height, height − 48).
int sheetMaxHeight(int areaHeight);

// A modal bottom sheet: bottom-anchored, centred, at most 720 wide and sheetMaxHeight() high,
// as tall as its content (or the dragged fraction), rounded at the top.
class BottomSheet : public Layer {
    Q_OBJECT
public:
    BottomSheet(QWidget *content, const SheetOptions &options, QWidget *area);

    const SheetOptions &options() const { return m_options; }
    double extent() const { return m_extent; } // the draggable sheet's current fraction

protected:
    QRect panelGeometry(const QRect &area) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dragBy(int dy);
    void endDrag();

    SheetOptions m_options;
    double m_extent = 1.0;
    double m_dragStartExtent = 1.0;
    int m_dragOffset = 0; // a fixed-height sheet follows the pointer down
    std::optional<int> m_dragStartY;
};

} // namespace brisq::ui

#pragma once

#include "platform/ui/Layer.h"

namespace brisq::ui {

struct PopupOptions {
    QRect anchor;                  // in the overlay area's coordinates; the popup opens below it
    bool matchAnchorWidth = false; // drop-downs are at least as wide as their field
    bool dropdown = false;         // a drop-down list rather than a popup menu
};

// A popup menu or drop-down list next to the widget that opened it, without dimming; a press
// outside it or Escape closes it.
class PopupLayer : public Layer {
    Q_OBJECT
public:
    PopupLayer(QWidget *content, const PopupOptions &options, QWidget *area);

protected:
    QRect panelGeometry(const QRect &area) const override;
    QColor scrimColor() const override { return Qt::transparent; }

private:
    PopupOptions m_options;
};

} // namespace brisq::ui

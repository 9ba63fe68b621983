#pragma once

#include "platform/ui/Layer.h"

namespace brisq::ui {

struct PanelOptions {
    Qt::Edge edge = Qt::RightEdge; // left or right
    int width = 380;
    bool dismissible = true;
};

// A side panel spanning the area's height along one edge, over a scrim.
class SidePanel : public Layer {
    Q_OBJECT
public:
    SidePanel(QWidget *content, const PanelOptions &options, QWidget *area);

protected:
    QRect panelGeometry(const QRect &area) const override;

private:
    PanelOptions m_options;
};

} // namespace brisq::ui

#include "platform/ui/SidePanel.h"

namespace brisq::ui {

SidePanel::SidePanel(QWidget *content, const PanelOptions &options, QWidget *area)
    : Layer(LayerKind::Panel, content, area)
    , m_options(options)
{
    setDismissible(options.dismissible);
    panel()->setBordered(true);
}

QRect SidePanel::panelGeometry(const QRect &area) const
{
    const int width = qMin(m_options.width, area.width());
    const int x = m_options.edge == Qt::LeftEdge ? area.left() : area.right() + 1 - width;
    return QRect(x, area.top(), width, area.height());
}

} // namespace brisq::ui

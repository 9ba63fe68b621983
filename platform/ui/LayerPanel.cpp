#include "platform/ui/LayerPanel.h"

#include "platform/ui/Layer.h"
#include "platform/ui/UiTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace brisq::ui {

LayerPanel::LayerPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LayerPanel::setCorners(qreal topRadius, qreal bottomRadius)
{
    m_top = topRadius;
    m_bottom = bottomRadius;
    update();
}

void LayerPanel::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void LayerPanel::paintEvent(QPaintEvent *)
{
    const auto &style = UiTheme::style();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.moveTo(r.left(), r.top() + m_top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * m_top, 2 * m_top), 180, -90);
    path.lineTo(r.right() - m_top, r.top());
    path.arcTo(QRectF(r.right() - 2 * m_top, r.top(), 2 * m_top, 2 * m_top), 90, -90);
    path.lineTo(r.right(), r.bottom() - m_bottom);
    path.arcTo(
        QRectF(r.right() - 2 * m_bottom, r.bottom() - 2 * m_bottom, 2 * m_bottom, 2 * m_bottom), 0,
        -90);
    path.lineTo(r.left() + m_bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * m_bottom, 2 * m_bottom, 2 * m_bottom), 270, -90);
    path.closeSubpath();
    p.fillPath(path, style.surface);
    if (m_bordered) {
        p.setPen(QPen(style.outline, 1));
        p.drawPath(path);
    }
}

bool LayerPanel::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) {
        if (auto *layer = qobject_cast<Layer *>(parentWidget()))
            layer->relayout();
    }
    return handled;
}

} // namespace brisq::ui

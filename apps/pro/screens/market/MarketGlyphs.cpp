#include "apps/pro/screens/market/MarketGlyphs.h"

#include <QPainterPath>

namespace brisq::app {

namespace {
// Maps the 24-unit grid onto the box (centred square) for the duration of a glyph.
class GridScope {
public:
    GridScope(QPainter &painter, const QRectF &box, const QColor &color, double stroke = 1.8)
        : m_painter(painter)
    {
        const double side = qMin(box.width(), box.height());
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
        m_painter.scale(side / 24, side / 24);
        m_painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        m_painter.setBrush(Qt::NoBrush);
    }
    ~GridScope() { m_painter.restore(); }
    GridScope(const GridScope &) = delete;
    GridScope &operator=(const GridScope &) = delete;

private:
    QPainter &m_painter;
};
} // namespace

void paintLocationPin(QPainter &painter, const QRectF &box, const QColor &color)
{
    const GridScope grid(painter, box, color);
    QPainterPath pin;
    pin.moveTo(12, 21.5);
    pin.cubicTo(8.5, 17.6, 5, 13.7, 5, 9.6);
    pin.arcTo(QRectF(5, 2.6, 14, 14), 180, -180);
    pin.cubicTo(19, 13.7, 15.5, 17.6, 12, 21.5);
    pin.closeSubpath();
    painter.drawPath(pin);
    painter.drawEllipse(QPointF(12, 9.6), 2.6, 2.6);
}

void paintSwapArrows(QPainter &painter, const QRectF &box, const QColor &color)
{
    const GridScope grid(painter, box, color);
    painter.drawLine(QPointF(4, 8), QPointF(19, 8));
    painter.drawPolyline(QList<QPointF>{{15.5, 4.5}, {19, 8}, {15.5, 11.5}});
    painter.drawLine(QPointF(20, 16), QPointF(5, 16));
    painter.drawPolyline(QList<QPointF>{{8.5, 12.5}, {5, 16}, {8.5, 19.5}});
}

void paintCheckBadge(QPainter &painter, const QRectF &box, const QColor &disc, const QColor &mark)
{
    const GridScope grid(painter, box, mark, 2.4);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    painter.restore();
    painter.drawPolyline(QList<QPointF>{{7, 12.4}, {10.6, 16}, {17.2, 8.6}});
}

} // namespace brisq::app

#include "shared_lib/widgets/WidgetIcons.h"

#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace brisq::shared {

void paintErrorGlyph(QPainter &p, const QRectF &box, const QColor &color)
{
    const double s = box.width() / 24.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.setPen(QPen(color, 2 * s));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12 * s, 12 * s), 9 * s, 9 * s);
    p.setPen(QPen(color, 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12 * s, 7.5 * s), QPointF(12 * s, 13 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12 * s, 16.5 * s), 1.3 * s, 1.3 * s);
    p.restore();
}

void paintRetryGlyph(QPainter &p, const QRectF &box, const QColor &color)
{
    const double s = box.width() / 24.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    const QRectF ring(5 * s, 5 * s, 14 * s, 14 * s);
    p.setPen(QPen(color, 2 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(ring, 60 * 16, 300 * 16); // open at the top right
    // Arrow head at the arc's start, pointing along it.
    const double a = 60.0 * std::numbers::pi / 180.0;
    const QPointF tip(12 * s + 7 * s * std::cos(a), 12 * s - 7 * s * std::sin(a));
    QPainterPath head;
    head.moveTo(tip + QPointF(3.2 * s, -1.0 * s));
    head.lineTo(tip + QPointF(-1.2 * s, -3.4 * s));
    head.lineTo(tip + QPointF(0.4 * s, 1.6 * s));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(head);
    p.restore();
}

QIcon retryIcon(const QColor &color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintRetryGlyph(p, QRectF(0, 0, size, size), color);
    return QIcon(pixmap);
}

} // namespace brisq::shared

#include "apps/pro/widgets/common/BusyArc.h"

#include "platform/ui/AnimationClock.h"

#include <QPainter>

namespace brisq::app {

void paintBusyArc(QPainter &painter, const QRectF &box, const QColor &color, double penWidth)
{
    const qint64 now = ui::AnimationClock::instance()->now();
    const double inset = penWidth / 2;
    const QRectF arc = box.adjusted(inset, inset, -inset, -inset);
    QColor faint = color;
    faint.setAlphaF(color.alphaF() * 0.25);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(faint, penWidth));
    painter.drawEllipse(arc);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap));
    const int start = int(90 * 16 - (now % 900) * 360 * 16 / 900);
    painter.drawArc(arc, start, -100 * 16);
    painter.restore();
}

} // namespace brisq::app

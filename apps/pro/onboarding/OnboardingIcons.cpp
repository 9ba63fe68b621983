/*
 * Paints the onboarding pictures. Most kinds reuse the kit icons, while the scissors, the circled
 * check and the pointer are drawn here through onGrid, which scales a 24-unit drawing into the
 * box.
 */
#include "apps/pro/onboarding/OnboardingIcons.h"

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QPainterPath>

namespace brisq::app {

namespace {

// Draws on a 24-unit grid centred in the box, in the kit's line style.
template <typename Draw> void onGrid(QPainter &p, const QRectF &box, const QColor &color, Draw draw)
{
    // Uses the shorter side so the grid stays square: a 48×30 box gives side 30, an origin at the
    // centre minus 15 on each axis, and a scale of 1.25.
    const double side = qMin(box.width(), box.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 24, side / 24);
    // The pen width is in grid units, so it scales with the icon: 1.7 units at scale 1.25 draws
    // about 2.1 pixels.
    p.setPen(QPen(color, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    // Restores the caller's transform, pen and brush, so drawing leaves the painter as it found
    // it.
    p.restore();
}

void scissors(QPainter &p)
{
    p.drawEllipse(QPointF(6.5, 17.5), 3, 3);
    p.drawEllipse(QPointF(17.5, 17.5), 3, 3);
    p.drawLine(QPointF(8.6, 15.4), QPointF(18.5, 3.5));
    p.drawLine(QPointF(15.4, 15.4), QPointF(5.5, 3.5));
}

void readyMark(QPainter &p)
{
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.drawPolyline(QList<QPointF>{{7.6, 12.3}, {10.8, 15.4}, {16.6, 9}});
}

void pointer(QPainter &p)
{
    QPainterPath arrow;
    arrow.moveTo(4, 11);
    arrow.lineTo(20, 4);
    arrow.lineTo(13, 20);
    arrow.lineTo(11.2, 12.8);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

} // namespace

void paintOnboardingIcon(QPainter &painter, OnboardingIcon icon, const QRectF &box,
                         const QColor &color)
{
    // Each case either draws one of the local grid drawings or hands the box and colour to the
    // kit's own icon.
    switch (icon) {
    case OnboardingIcon::Services:
        onGrid(painter, box, color, scissors);
        break;
    case OnboardingIcon::Hours:
        paintKitIcon(painter, KitIcon::Clock, box, color);
        break;
    case OnboardingIcon::Agenda:
        paintKitIcon(painter, KitIcon::Calendar, box, color);
        break;
    case OnboardingIcon::Dashboard:
        paintKitIcon(painter, KitIcon::Chart, box, color);
        break;
    case OnboardingIcon::Loyalty:
        paintKitIcon(painter, KitIcon::Star, box, color);
        break;
    case OnboardingIcon::Ready:
        onGrid(painter, box, color, readyMark);
        break;
    case OnboardingIcon::Where:
        onGrid(painter, box, color, pointer);
        break;
    }
}

} // namespace brisq::app

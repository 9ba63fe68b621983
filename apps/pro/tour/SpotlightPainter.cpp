/*
 * Paints the parts of a guided tour's overlay with QPainter. paintSpotlight dims an area except
 * for a rounded hole, paintCardShadow fakes a blur with stacked rounded rectangles, and paintCaret
 * draws the triangle that joins a card to its target. All sizes and opacities come from the
 * CoachMarkStyle passed in.
 */
#include "apps/pro/tour/SpotlightPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace brisq::app {

void paintSpotlight(QPainter &painter, const QRect &area, const std::optional<QRect> &hole,
                    const st::CoachMarkStyle &style)
{
    QPainterPath dimmed;
    dimmed.addRect(QRectF(area));
    if (hole) {
        QPainterPath cut;
        cut.addRoundedRect(QRectF(*hole), style.spotlightRadius, style.spotlightRadius);
        // The hole is subtracted as a path, so fillPath leaves it unpainted and the target shows
        // through without being drawn again.
        dimmed = dimmed.subtracted(cut);
    }
    QColor black(Qt::black);
    black.setAlphaF(float(style.dimOpacity));
    painter.fillPath(dimmed, black);
}

void paintCardShadow(QPainter &painter, const QRect &card, double radius,
                     const st::CoachMarkStyle &style)
{
    // A blur drawn as rings that fade outwards: enough for a shadow without an offset.
    painter.save();
    painter.setPen(Qt::NoPen);
    // With shadowBlur below 2, steps is 0, the loop does not run and no shadow is drawn; this also
    // avoids dividing by steps.
    const int steps = style.shadowBlur / 2;
    for (int i = steps; i >= 1; --i) {
        // This reduces to i × shadowBlur / steps. For shadowBlur 8, steps is 4, and grow is 8, 6,
        // 4 and 2 from the outer ring to the inner one. The fade values are 0.2, 0.4, 0.6 and 0.8,
        // so the alpha rises towards the card.
        const double grow = i * 2.0 * style.shadowBlur / (2.0 * steps);
        const double fade = 1.0 - double(i) / (steps + 1);
        QColor ring(Qt::black);
        ring.setAlphaF(float(style.shadowOpacity * fade * fade / steps * 2));
        painter.setBrush(ring);
        const QRectF box = QRectF(card).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2);
        // The rings are drawn from the largest to the smallest, so the inner ones overlap the
        // outer ones and the shadow darkens near the card. The corner radius grows with each ring
        // so the rings stay parallel to the card's corners.
        painter.drawRoundedRect(box, radius + grow / 2, radius + grow / 2);
    }
    painter.restore();
}

void paintCaret(QPainter &painter, double x, double edgeY, int size, bool pointsUp,
                const QColor &color)
{
    const double half = size / 2.0;
    // The tip is half of size from the base, so the triangle is twice as wide as it is tall.
    const double tip = pointsUp ? edgeY - half : edgeY + half;
    QPainterPath caret;
    caret.moveTo(x - half, edgeY);
    caret.lineTo(x, tip);
    caret.lineTo(x + half, edgeY);
    caret.closeSubpath();
    painter.fillPath(caret, color);
}

} // namespace brisq::app

#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace brisq::app {

// Glyphs of the market selection that the kit does not draw, on a 24-unit grid scaled to the
// box, in the kit's line style.

// A map pin with a hollow centre.
void paintLocationPin(QPainter &painter, const QRectF &box, const QColor &color);
// Two opposed horizontal arrows: switching to another choice.
void paintSwapArrows(QPainter &painter, const QRectF &box, const QColor &color);
// A filled disc with a check mark cut in the foreground colour.
void paintCheckBadge(QPainter &painter, const QRectF &box, const QColor &disc, const QColor &mark);

} // namespace brisq::app

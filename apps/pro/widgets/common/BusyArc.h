#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace brisq::app {

// The busy indicator drawn inside a box: a faint ring and a quarter-turn arc going round once
// every 900 ms of the animation clock (the widget attaches itself to the clock while busy).
void paintBusyArc(QPainter &painter, const QRectF &box, const QColor &color, double penWidth);

} // namespace brisq::app

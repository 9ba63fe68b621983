#pragma once

#include "apps/pro/widgets/duruvav/KitIcons.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

namespace brisq::app::auth {

// The icons of the authentication screens, drawn on the kit's 24-unit grid (as glyphs, so the
// widgets tint them): an arrow pointing forward, a person with a plus, a filled sun.
Glyph arrowForwardGlyph();
Glyph personAddGlyph();
Glyph filledSunGlyph();

// A soft shadow under a rounded box: layers of the colour fading outwards over `blur` pixels,
// moved by `offset`. Paint it before the box.
void paintSoftShadow(QPainter &painter, const QRectF &box, qreal radius, const QColor &color,
                     int blur, QPointF offset);

} // namespace brisq::app::auth

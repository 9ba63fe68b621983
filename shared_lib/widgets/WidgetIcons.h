#pragma once

#include <QColor>
#include <QIcon>
#include <QPainter>

namespace brisq::shared {

// The two glyphs of the error view, drawn rather than taken from a font: a circled
// exclamation mark and a circular "try again" arrow, each filling a square box.
void paintErrorGlyph(QPainter &painter, const QRectF &box, const QColor &color);
void paintRetryGlyph(QPainter &painter, const QRectF &box, const QColor &color);
QIcon retryIcon(const QColor &color, int size);

} // namespace brisq::shared

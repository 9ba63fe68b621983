#pragma once

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>

namespace brisq::app {

// The action colour's fills. In the light theme the action colour is the sky gradient (dusk,
// top-left to bottom-right); in the dark theme it is flat gold.
class DuruvavSky {
public:
    static QLinearGradient gradient(const QRectF &rect);
    // The action fill of the theme in force for this rectangle.
    static QBrush brush(const QRectF &rect);
    // A box with every corner rounded by radius (999 makes a pill) and an optional border.
    static void paintFill(QPainter &painter, const QRectF &rect, qreal radius = 999,
                          const QPen &border = Qt::NoPen);
    // The soft wash behind forms (corners 8): a light gradient, or flat skyContainer in dark.
    static void paintWash(QPainter &painter, const QRectF &rect);
    // The fill of destructive buttons: danger, or surfaceVariant when disabled.
    static QColor dangerFill(bool enabled);
};

} // namespace brisq::app

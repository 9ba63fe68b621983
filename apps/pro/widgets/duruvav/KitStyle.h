#pragma once

#include "apps/pro/theme/AppThemeColors.h"
#include "shared_lib/theme/AppFonts.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

class QWidget;

namespace brisq::app::kit {

// Painting rules shared by the kit's widgets. Every kit widget reads its colours in paintEvent
// through AppThemeColors::of, so a theme switch (which repaints every widget) is all it needs;
// widgets that hand colours to child widgets re-apply them through onThemeChanged.

bool isDark();
QColor withAlpha(QColor color, double opacity);

// The body face (DM Sans) at a pixel size and weight, and the font of a text style.
QFont bodyFont(double pixelSize, int weight = 400);
QFont styleFont(const shared::TextStyle &style);

// The small labels of the kit: upper-cased, in the monospaced label face.
QString labelText(const QString &text);

// Runs apply now and again after every theme change, for as long as the widget lives.
void onThemeChanged(QWidget *widget, std::function<void()> apply);

// The accent fill of selected and primary elements: the sky gradient (top-left to
// bottom-right) in the light theme, the flat sky colour in the dark one.
QBrush skyBrush(const QRectF &rect);
void paintSkyFill(QPainter &painter, const QRectF &rect, qreal radius);

// The keyboard-focus outline drawn around a focused kit control.
void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius);

// Text elided to the width in the painter's font.
QString elided(const QPainter &painter, const QString &text, qreal width);

} // namespace brisq::app::kit

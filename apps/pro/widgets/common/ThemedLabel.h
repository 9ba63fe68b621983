#pragma once

// A label whose text is painted in a theme colour, again after each theme change: the one way
// a screen gives a label its colour.
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QString>

class QLabel;
class QWidget;

namespace brisq::app {

// Paints the label's text in the colour now and after every theme change.
void setThemedTextColor(QLabel *label, KitColor color);

// A label in a type style whose text takes the colour (followed on theme changes).
QLabel *themedLabel(const QString &text, const st::FontStyle &font, KitColor color,
                    QWidget *parent = nullptr);

// A secondary text (textSecondary) that wraps.
QLabel *noteLabel(const QString &text, QWidget *parent);

} // namespace brisq::app

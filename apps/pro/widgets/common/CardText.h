#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QString>

class QLabel;
class QWidget;

namespace brisq::app {

// A wrapping plain-text label in the font, painted in the colour (again after each theme
// change); with a line height, the text is one paragraph at that pitch.
QLabel *cardText(const QString &text, const st::FontStyle &font, KitColor color,
                 QWidget *parent = nullptr, double lineHeight = 0);

} // namespace brisq::app

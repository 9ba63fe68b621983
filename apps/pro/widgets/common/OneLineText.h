#pragma once

#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <QString>

class QLabel;
class QWidget;

namespace brisq::app {

// A one-line label in the font and colour (again after each theme change), cut with an
// ellipsis where it does not fit.
QLabel *oneLineText(const QString &text, const st::FontStyle &font, KitColor color,
                    QWidget *parent = nullptr);

} // namespace brisq::app

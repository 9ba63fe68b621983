#pragma once

// What the deposit screens share: their app bar and a one-line text cut with an ellipsis.
#include "apps/pro/theme/KitStyles.h"
#include "apps/pro/widgets/duruvav/KitColor.h"

#include <functional>

class QLabel;
class QWidget;

namespace brisq::app::deposits {

// The bar: a back button when `onBack` is given, then the title; a line under it.
QWidget *depositAppBar(const QString &title, std::function<void()> onBack = {},
                       QWidget *parent = nullptr);

// A one-line label in the font and colour (again after each theme change), cut with an
// ellipsis where it does not fit.
QLabel *oneLineText(const QString &text, const st::FontStyle &font, KitColor color,
                    QWidget *parent = nullptr);

} // namespace brisq::app::deposits

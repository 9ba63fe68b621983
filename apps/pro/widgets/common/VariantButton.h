#pragma once

#include "apps/pro/theme/AppStyleSheet.h"

#include <QString>

class QPushButton;
class QWidget;

namespace brisq::app {

// A stock button in one of the style sheet's variants, with a pointing cursor.
QPushButton *variantButton(const QString &text, ButtonVariant variant, QWidget *parent);

} // namespace brisq::app

#pragma once

#include "apps/pro/theme/KitStyles.h"

class QBoxLayout;
class QVBoxLayout;
class QWidget;

namespace brisq::app::profile {

// The head of the profile's sheets: the title and a note under it on the left (the column is
// given back in `texts`, for more lines), and a control at the top right (none when null).
QBoxLayout *sheetHead(const QString &title, const st::FontStyle &titleFont, const QString &note,
                      QWidget *trailing, QWidget *parent, QVBoxLayout **texts = nullptr);

} // namespace brisq::app::profile

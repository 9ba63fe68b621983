#pragma once

#include "apps/pro/widgets/duruvav/KitColor.h"
#include "apps/pro/widgets/duruvav/KitIcons.h"

class QLabel;

namespace brisq::app {

// An icon of the given size painted in a colour (again after each theme change).
QLabel *iconMark(KitIcon icon, KitColor color, int size);

} // namespace brisq::app

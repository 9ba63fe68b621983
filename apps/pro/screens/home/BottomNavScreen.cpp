#include "apps/pro/screens/home/BottomNavScreen.h"

namespace brisq::app {

BottomNavScreen::BottomNavScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BottomNavScreen"));
}

} // namespace brisq::app

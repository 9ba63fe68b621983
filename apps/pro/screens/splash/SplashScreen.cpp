#include "apps/pro/screens/splash/SplashScreen.h"

namespace brisq::app {

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
}

} // namespace brisq::app

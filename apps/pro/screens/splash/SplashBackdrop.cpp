#include "apps/pro/screens/splash/SplashBackdrop.h"

namespace brisq::app {

SplashBackdrop::SplashBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashBackdrop"));
}

} // namespace brisq::app

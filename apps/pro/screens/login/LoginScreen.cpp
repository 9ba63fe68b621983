#include "apps/pro/screens/login/LoginScreen.h"

namespace brisq::app {

LoginScreen::LoginScreen(bool sessionExpired, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(sessionExpired);
    setObjectName(QStringLiteral("LoginScreen"));
}

} // namespace brisq::app

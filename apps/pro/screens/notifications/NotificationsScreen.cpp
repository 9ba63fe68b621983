#include "apps/pro/screens/notifications/NotificationsScreen.h"

namespace brisq::app {

NotificationsScreen::NotificationsScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NotificationsScreen"));
}

} // namespace brisq::app

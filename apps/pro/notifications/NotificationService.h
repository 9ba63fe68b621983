#pragma once

#include <QCoroTask>

class QWidget;

namespace brisq::app {

// The application's side of notifications.
class NotificationService {
public:
    // Asks, once the push-messaging client says notifications are not yet allowed, with a
    // dialog that only its buttons close ("Plus tard" / "Activer"); on "Activer" asks the
    // system, and registers this machine's push token when allowed. True when notifications
    // are allowed in the end. On a machine with no push token (push cannot be switched on at
    // all) it asks nothing and answers false. The dialog opens over the widget's overlay area;
    // false, without asking, once the widget is gone. Never fails (failures are logged).
    static QCoro::Task<bool> requestPermissionWithDialog(QWidget *context);
};

} // namespace brisq::app

#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace brisq::platform {
struct PushMessage;
}
namespace brisq::ui {
class Navigator;
}

namespace brisq::app {

// The application's side of notifications. On this machine there is no push transport
// (the push plug-in has no token and delivers only what a test's source injects); what
// reaches the professional while the application is in front is the live notification list
// and unread counter, fed by the backend's realtime inserts.
class NotificationService {
public:
    // Keeps the root navigator for taps (for the life of the process, or until it is gone),
    // then follows the active registry's plug-ins: a push received in front is shown as a
    // local notification (showForeground); a tap on a local notification or a push, and the
    // push that launched the application, open "/notifications". Listens once per plug-in
    // however often it is called. Never fails: a missing facility is logged and skipped.
    static QCoro::Task<void> initialize(ui::Navigator *root);

    // A push received while the application is in front: shown through the local
    // notifications when its display part has a title, a body or both (an absent text is
    // shown empty; a data-only message, or a display part with no text, shows nothing), with an id below 999999 that differs from the previous
    // ones, and as payload the data's "type" when it is text. True when it was handed over.
    static bool showForeground(const platform::PushMessage &message);

    // A tap on any notification: pushes "/notifications" on the kept navigator (a second copy
    // when it is already open); nothing without a navigator.
    static void openList();

    // Asks, once the push-messaging client says notifications are not yet allowed, with a
    // dialog that only its buttons close ("Plus tard" / "Activer"); on "Activer" asks the
    // system, and registers this machine's push token when allowed. True when notifications
    // are allowed in the end. On a machine with no push token (push cannot be switched on at
    // all) it asks nothing and answers false. The dialog opens over the widget's overlay area;
    // false, without asking, once the widget is gone. Never fails (failures are logged).
    static QCoro::Task<bool> requestPermissionWithDialog(QWidget *context);
};

} // namespace brisq::app

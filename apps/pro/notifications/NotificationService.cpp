/*
 * Connects the application to the platform's push and local-notification plug-ins, and asks the
 * user for notification permission. initialize stores the root navigator in a function-local
 * static and hooks each plug-in's signals once. Pushes received in front go through showForeground
 * to a local notification, while taps, opened pushes and a launching push all end in openList,
 * which pushes the notifications route on the stored navigator. The permission flow checks the
 * current status and needs a machine token before it shows a dialog; it then asks the system and
 * saves the push token when allowed. Both coroutine entry points wrap their work in an outcome, so
 * errors are logged instead of reaching the caller.
 */
#include "apps/pro/notifications/NotificationService.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/notifications/NotificationTexts.h"
#include "apps/pro/main/AppRoutes.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/LocalNotifications.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/PushMessaging.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/FcmTokenService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>
#include <QWidget>

namespace brisq::app {

namespace {

using platform::PushAuthorization;

// Local notification ids stay below this bound.
constexpr int kIdBound = 999999;

// Held in a QPointer so that openList sees null, and does nothing, once the navigator has been
// destroyed.
QPointer<ui::Navigator> &keptNavigator()
{
    static QPointer<ui::Navigator> navigator;
    return navigator;
}

// The plug-ins already followed, so a second initialize does not listen twice.
QPointer<platform::PushMessaging> &followedPush()
{
    // A destroyed plug-in clears this QPointer, so a plug-in created later is followed again.
    static QPointer<platform::PushMessaging> push;
    return push;
}

QPointer<platform::LocalNotifications> &followedLocal()
{
    static QPointer<platform::LocalNotifications> local;
    return local;
}

// Distinct ids, one after the other (a hash of the message could repeat and replace an
// earlier notification).
int nextNotificationId()
{
    static int last = 0;
    // Cycles through 1 to 999998: from 0 the first id is 1, and after 999998 the next is 999998 %
    // 999998 + 1 = 1 again.
    last = last % (kIdBound - 1) + 1;
    return last;
}

bool hasText(const std::optional<QString> &text)
{
    // A title or body counts only when it holds something other than whitespace.
    return text && !text->trimmed().isEmpty();
}

QCoro::Task<void> openIfLaunchedByPush(QPointer<platform::PushMessaging> push)
{
    // Any message present at start means the application was opened from a push, so the list is
    // opened; the message's content is not looked at.
    const std::optional<platform::PushMessage> launch = co_await push->initialMessage();
    if (launch)
        NotificationService::openList();
}

bool allows(PushAuthorization status)
{
    // Provisional authorization counts as allowed, the same as full authorization.
    return status == PushAuthorization::Authorized || status == PushAuthorization::Provisional;
}

ui::ConfirmRequest permissionQuestion()
{
    ui::ConfirmRequest request;
    request.title = notificationtext::permissionTitle();
    request.message = notificationtext::permissionText();
    request.confirmLabel = notificationtext::enableLabel();
    request.cancelLabel = notificationtext::laterLabel();
    // Not dismissible, so the request ends only through the confirm or cancel button.
    request.dismissible = false;
    return request;
}

QCoro::Task<bool> askForPermission(QPointer<QWidget> context)
{
    const QPointer<platform::PushMessaging> push = platform::Plugins::push();
    const PushAuthorization current = co_await push->authorizationStatus();
    if (allows(current))
        co_return true;
    // Without a push token of the machine push stays off whatever the user answers: asking
    // would promise alerts that never come, at every start.
    if (!push)
        co_return false;
    // The context and the plug-in are QPointers because each co_await can outlive them; each is
    // checked again after a suspension before it is used.
    const std::optional<QString> machineToken = co_await push->platformToken();
    if (!machineToken || !context)
        co_return false;
    const ui::ConfirmRequest question = permissionQuestion();
    const bool accepted = co_await ui::Presenter(context).confirm(question);
    if (!accepted || !push)
        co_return false;
    const PushAuthorization answered = co_await push->requestPermission();
    const bool allowed = allows(answered);
    // The token is saved only after the system grants permission; a refusal skips the save.
    if (allowed)
        co_await shared::FcmTokenService::instance().save();
    co_return allowed;
}

} // namespace

QCoro::Task<void> NotificationService::initialize(ui::Navigator *root)
{
    // Replaced on every call, even when the plug-ins are already followed, so the latest root
    // receives the taps.
    keptNavigator() = root;
    platform::LocalNotifications *local = platform::Plugins::notifications();
    // Comparing with the last followed plug-in keeps a repeated initialize from connecting tapped
    // twice. The connection uses the plug-in as its context, so it ends when the plug-in is
    // destroyed.
    if (local != followedLocal()) {
        followedLocal() = local;
        QObject::connect(local, &platform::LocalNotifications::tapped, local,
                         [](const std::optional<QString> &) { openList(); });
    }
    const QPointer<platform::PushMessaging> push = platform::Plugins::push();
    // Already following this push plug-in: its signals are connected and its launching message was
    // handled, so nothing more is done.
    if (push.data() == followedPush().data())
        co_return;
    followedPush() = push;
    QObject::connect(push, &platform::PushMessaging::onMessage, push,
                     [](const platform::PushMessage &message) { showForeground(message); });
    QObject::connect(push, &platform::PushMessaging::onMessageOpenedApp, push,
                     [](const platform::PushMessage &) { openList(); });
    // The launching-message check runs once per push plug-in; a failure in it is logged instead of
    // ending initialize with an error.
    const backend::Outcome<void> launched =
        co_await backend::outcomeOf(openIfLaunchedByPush(push));
    if (!launched.ok())
        logError(QStringLiteral("NotificationService.initialize"), launched.error());
}

bool NotificationService::showForeground(const platform::PushMessage &message)
{
    // A display part with neither text is a data-only message in all but form.
    if (!message.notification || (!hasText(message.notification->title) &&
                                  !hasText(message.notification->body)))
        return false;
    // The payload is the data's type entry only when it is stored as a string; any other type, or
    // no entry, gives no payload.
    const QVariant type = message.data.value(shared::tables::pro_notifications::col::type);
    const std::optional<QString> payload =
        type.typeId() == QMetaType::QString ? std::optional<QString>(type.toString())
                                            : std::nullopt;
    // An absent title or body is passed as an empty string, and the plug-in's result is returned
    // as is.
    return platform::Plugins::notifications()->show(nextNotificationId(),
                                                     message.notification->title.value_or(QString()),
                                                     message.notification->body.value_or(QString()),
                                                     payload);
}

void NotificationService::openList()
{
    if (ui::Navigator *navigator = keptNavigator()) {
        // The route is pushed without waiting for the pushed page's result.
        [[maybe_unused]] QCoro::Task<QVariant> opened = navigator->push(routes::kNotifications);
    }
}

QCoro::Task<bool> NotificationService::requestPermissionWithDialog(QWidget *context)
{
    // Wraps the flow so an error inside any of its awaits becomes a failed outcome, which is then
    // logged and answered as false.
    const backend::Outcome<bool> allowed =
        co_await backend::outcomeOf(askForPermission(QPointer<QWidget>(context)));
    if (!allowed.ok()) {
        logError(QStringLiteral("NotificationService.requestPermissionWithDialog"),
                 allowed.error());
        co_return false;
    }
    co_return allowed.value();
}

} // namespace brisq::app

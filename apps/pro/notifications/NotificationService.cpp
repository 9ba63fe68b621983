#include "apps/pro/notifications/NotificationService.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/Plugins.h"
#include "platform/plugins/PushMessaging.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/services/FcmTokenService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>
#include <QWidget>

namespace brisq::app {

namespace {

using platform::PushAuthorization;

bool allows(PushAuthorization status)
{
    return status == PushAuthorization::Authorized || status == PushAuthorization::Provisional;
}

ui::ConfirmRequest permissionQuestion()
{
    ui::ConfirmRequest request;
    request.title = pickText(QStringLiteral("Nouveaux rendez-vous"), QStringLiteral("Nuevas citas"));
    request.message =
        pickText(QStringLiteral("Soyez alerté instantanément dès qu'un client réserve, paie ou "
                                "annule un rendez-vous."),
                 QStringLiteral("Recibe alertas instantáneas cuando un cliente reserva, paga o "
                                "cancela una cita."));
    request.confirmLabel = pickText(QStringLiteral("Activer"), QStringLiteral("Activar"));
    request.cancelLabel = pickText(QStringLiteral("Plus tard"), QStringLiteral("Más tarde"));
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
    const std::optional<QString> machineToken = co_await push->platformToken();
    if (!machineToken || !context)
        co_return false;
    const ui::ConfirmRequest question = permissionQuestion();
    const bool accepted = co_await ui::Presenter(context).confirm(question);
    if (!accepted || !push)
        co_return false;
    const PushAuthorization answered = co_await push->requestPermission();
    const bool allowed = allows(answered);
    if (allowed)
        co_await shared::FcmTokenService::instance().save();
    co_return allowed;
}

} // namespace

QCoro::Task<bool> NotificationService::requestPermissionWithDialog(QWidget *context)
{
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

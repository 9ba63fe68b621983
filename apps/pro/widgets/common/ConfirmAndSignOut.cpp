#include "apps/pro/widgets/common/ConfirmAndSignOut.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/auth/AuthProvider.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QPointer>

namespace brisq::app {

namespace {

ui::ConfirmRequest signOutQuestion()
{
    ui::ConfirmRequest request;
    request.title = common::signOutLabel();
    request.message = widgettext::confirmSignOutText();
    request.cancelLabel = common::cancelLabel();
    request.confirmLabel = common::signOutLabel();
    request.destructive = true;
    request.dismissible = true;
    return request;
}

QCoro::Task<void> signOutAndLeave(QPointer<ui::Navigator> root, QPointer<QWidget> context)
{
    co_await shared::AuthProvider::instance().signOut();
    if (root) {
        [[maybe_unused]] auto login = root->clearAndPush(QStringLiteral("/login"));
    }
    if (QWidget *anchor = root ? static_cast<QWidget *>(root) : context.data())
        ui::Presenter(anchor).showSnackBar(widgettext::signedOutText());
}

} // namespace

QCoro::Task<void> confirmAndSignOut(QWidget *context)
{
    QPointer<QWidget> alive(context);
    // Taken now: the page asking may be gone once the navigation is replaced.
    QPointer<ui::Navigator> root(ui::Navigator::rootOf(context));
    const ui::ConfirmRequest question = signOutQuestion();
    const bool confirmed = co_await ui::Presenter(context).confirm(question);
    if (!confirmed)
        co_return;
    const backend::Outcome<void> left = co_await backend::outcomeOf(signOutAndLeave(root, alive));
    if (left.ok())
        co_return;
    logError(QStringLiteral("ConfirmAndSignOut"), left.error());
    QWidget *anchor = root ? static_cast<QWidget *>(root) : alive.data();
    if (!anchor)
        co_return;
    const QString text = widgettext::signOutErrorPrefix() + failureReason(left.error());
    ui::Presenter(anchor).showSnackBar(text, ui::SnackTone::Danger);
}

} // namespace brisq::app

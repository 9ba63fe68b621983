#include "apps/pro/widgets/common/ConfirmDeletion.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

QCoro::Task<bool> confirmDeletion(QWidget *context, QString title)
{
    ui::ConfirmRequest request;
    request.title = std::move(title);
    request.message = widgettext::irreversibleActionText();
    request.confirmLabel = common::deleteLabel();
    request.cancelLabel = common::cancelLabel();
    request.destructive = true;
    co_return co_await ui::Presenter(context).confirm(request);
}

} // namespace brisq::app

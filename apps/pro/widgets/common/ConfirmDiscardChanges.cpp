#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/widgets/WidgetTexts.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

QCoro::Task<bool> confirmDiscardChanges(QWidget *context, std::optional<DiscardTexts> texts)
{
    ui::ConfirmRequest request;
    request.title = texts ? texts->title : widgettext::unsavedChangesTitle();
    request.message = texts ? texts->question : widgettext::leaveWithoutSavingQuestion();
    request.cancelLabel = widgettext::stayLabel();
    request.confirmLabel = texts ? texts->leave : widgettext::leaveWithoutSavingLabel();
    request.destructive = true;
    request.dismissible = true;
    co_return co_await ui::Presenter(context).confirm(request);
}

} // namespace brisq::app

#include "apps/pro/widgets/common/ConfirmDeletion.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

QCoro::Task<bool> confirmDeletion(QWidget *context, QString title)
{
    ui::ConfirmRequest request;
    request.title = std::move(title);
    request.message = pickText(QStringLiteral("Cette action est irréversible."),
                               QStringLiteral("Esta acción es irreversible."));
    request.confirmLabel = common::deleteLabel();
    request.cancelLabel = common::cancelLabel();
    request.destructive = true;
    co_return co_await ui::Presenter(context).confirm(request);
}

} // namespace brisq::app

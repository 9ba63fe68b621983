#include "apps/pro/widgets/common/ConfirmDeletion.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

QCoro::Task<bool> confirmDeletion(QWidget *context, QString title)
{
    ui::ConfirmRequest request;
    request.title = std::move(title);
    request.message = pickText(QStringLiteral("Cette action est irréversible."),
                               QStringLiteral("Esta acción es irreversible."));
    request.confirmLabel = pickText(QStringLiteral("Supprimer"), QStringLiteral("Eliminar"));
    request.cancelLabel = pickText(QStringLiteral("Annuler"), QStringLiteral("Cancelar"));
    request.destructive = true;
    co_return co_await ui::Presenter(context).confirm(request);
}

} // namespace brisq::app

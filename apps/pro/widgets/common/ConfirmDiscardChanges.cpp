#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "platform/ui/Presenter.h"

namespace brisq::app {

QCoro::Task<bool> confirmDiscardChanges(QWidget *context, std::optional<DiscardTexts> texts)
{
    ui::ConfirmRequest request;
    request.title = texts ? texts->title
                          : pickText(QStringLiteral("Modifications non enregistrées"),
                                     QStringLiteral("Cambios sin guardar"));
    request.message = texts ? texts->question
                            : pickText(QStringLiteral("Voulez-vous quitter sans enregistrer ?"),
                                       QStringLiteral("¿Quieres salir sin guardar?"));
    request.cancelLabel = pickText(QStringLiteral("Rester"), QStringLiteral("Quedarme"));
    request.confirmLabel = texts ? texts->leave
                                 : pickText(QStringLiteral("Quitter sans enregistrer"),
                                            QStringLiteral("Salir sin guardar"));
    request.destructive = true;
    request.dismissible = true;
    co_return co_await ui::Presenter(context).confirm(request);
}

} // namespace brisq::app

#include "apps/pro/widgets/common/LoadErrorView.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

#include <QLabel>
#include <QPushButton>

namespace brisq::app {

LoadErrorView::LoadErrorView(std::function<void()> onRetry, bool compact, QWidget *parent)
    : shared::ErrorRetryView(
          {message(), compact ? QString() : title(), retryLabel(), std::move(onRetry), compact},
          parent)
{
    AppLocalizationsX::onLanguageChanged(this, [this]() {
        messageLabel()->setText(message());
        if (titleLabel())
            titleLabel()->setText(title());
        retryButton()->setText(retryLabel());
    });
}

QString LoadErrorView::message()
{
    return pickText(QStringLiteral("Impossible de charger les données. Vérifie ta connexion "
                                   "Internet et réessaie."),
                    QStringLiteral("No se pudieron cargar los datos. Revisa tu conexión a "
                                   "Internet e inténtalo de nuevo."));
}

QString LoadErrorView::title()
{
    return pickText(QStringLiteral("Connexion au service perdue"),
                    QStringLiteral("Se perdió la conexión con el servicio"));
}

QString LoadErrorView::retryLabel()
{
    return pickText(QStringLiteral("Réessayer"), QStringLiteral("Reintentar"));
}

} // namespace brisq::app

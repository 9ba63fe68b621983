/*
 * Builds the profile tab's user-facing strings. Most of them pass a French and a Spanish text to
 * pickText, and a few forward to common texts. The functions keep no state of their own:
 * legalPageLanguage reads the current market from AppProviders, and deletionFailureText inspects a
 * captured exception to choose its wording.
 */
#include "apps/pro/screens/profile/ProfileTabTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/providers/AppProviders.h"
#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/constants/AccountFunctions.h"
#include "shared_lib/constants/TableConventions.h"
#include "shared_lib/providers/MarketProvider.h"

namespace brisq::app::profile {

QString ratingLineText(double rating, int reviewCount)
{
    // A rating of zero or below, negative values included, yields an empty string, so no line is
    // shown.
    if (rating <= 0)
        return {};
    QString line = AppLocalizationsX::formatDecimal(rating, 1);
    // Without reviews only the formatted rating is returned; for example, 4.5 with 0 reviews gives
    // "4.5".
    if (reviewCount <= 0)
        return line;
    // French uses " avis" for every count. Spanish takes the singular only when the count is
    // exactly 1, so 12 reviews gives "4.5 · 12 reseñas".
    const QString noun = pickText(QStringLiteral(" avis"), reviewCount == 1
                                                               ? QStringLiteral(" reseña")
                                                               : QStringLiteral(" reseñas"));
    return line + QStringLiteral(" · ") + QString::number(reviewCount) + noun;
}

QString bookingHorizonText(const std::optional<QDate> &horizon)
{
    // An empty optional means no horizon is set.
    if (!horizon)
        return pickText(QStringLiteral("Pas de limite"), QStringLiteral("Sin límite"));
    return pickText(QStringLiteral("Réservations ouvertes jusqu'au "),
                    QStringLiteral("Reservas abiertas hasta el ")) +
           AppLocalizationsX::formatDate(*horizon, QStringLiteral("dd MMM yyyy"));
}

QString bookingHorizonTitle()
{
    return pickText(QStringLiteral("Limiter les réservations à l'avance"),
                    QStringLiteral("Limitar las reservas con antelación"));
}

QString changePasswordTitle()
{
    return pickText(QStringLiteral("Changer le mot de passe"),
                    QStringLiteral("Cambiar la contraseña"));
}

QString passwordProblemText(shared::PasswordChangeProblem problem)
{
    switch (problem) {
    case shared::PasswordChangeProblem::EmptyField:
        return common::fillAllFieldsText();
    case shared::PasswordChangeProblem::TooShort:
        return pickText(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."),
                        QStringLiteral("La contraseña debe tener al menos 6 caracteres."));
    // Mismatch leaves the switch, as does any value outside the listed cases, and both reach the
    // passwords-differ text below.
    case shared::PasswordChangeProblem::Mismatch:
        break;
    }
    return common::passwordsDifferText();
}

QString passwordGenericFailureText()
{
    return pickText(QStringLiteral("Impossible de modifier le mot de passe. Réessayez."),
                    QStringLiteral("No se pudo cambiar la contraseña. Inténtalo de nuevo."));
}

QString wrongPasswordText()
{
    return pickText(QStringLiteral("Mot de passe incorrect."),
                    QStringLiteral("Contraseña incorrecta."));
}

QString deleteAccountTitle()
{
    return pickText(QStringLiteral("Supprimer mon compte"), QStringLiteral("Eliminar mi cuenta"));
}

QString deletionFailureText(const std::exception_ptr &failure)
{
    // A wrong password is tested before failureReason is read, so it gets its own sentence without
    // the failure prefix.
    if (backend::detail::failureAs<shared::WrongPasswordError>(failure))
        return wrongPasswordText();
    QString reason = failureReason(failure);
    // The one refusal a user can act on, in words; any other is unexpected (its code is in the
    // log).
    if (const auto *refused = backend::detail::failureAs<shared::AccountDeletionRefusedError>(failure);
        refused && refused->code() == shared::tables::delete_account::code::salon_has_staff)
        reason = pickText(QStringLiteral("votre organisation compte encore des employés actifs."),
                          QStringLiteral("tu negocio todavía tiene empleados activos."));
    // Every other failure, refused or not, is shown as the prefix followed by the reason chosen
    // above.
    return pickText(QStringLiteral("Échec de la suppression : "), QStringLiteral("Error al eliminar: ")) +
           reason;
}

QString legalPageLanguage()
{
    const shared::MarketProvider *market = AppProviders::market();
    // With no market provider the check is false, so the language falls back to "es".
    const bool ivoryCoast =
        market && market->currentMarket().marketId == shared::tables::market_id::ci;
    return ivoryCoast ? QStringLiteral("fr") : QStringLiteral("es");
}

QString cancelText()
{
    return common::cancelLabel();
}

QString saveText()
{
    return common::saveLabel();
}

} // namespace brisq::app::profile

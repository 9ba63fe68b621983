#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::app::loyalty {

using shared::LoyaltyProblem;

QString loyaltyProblemText(LoyaltyProblem problem)
{
    switch (problem) {
    case LoyaltyProblem::FreeServiceWithoutService:
        return pickText(QStringLiteral("Veuillez sélectionner un service pour chaque récompense"),
                        QStringLiteral("Por favor selecciona un servicio para cada recompensa"));
    case LoyaltyProblem::PointsWithoutCatalogue:
        return pickText(
            QStringLiteral("Ajoutez au moins une récompense avant d'activer le mode points."),
            QStringLiteral("Agrega al menos una recompensa antes de activar el modo puntos."));
    case LoyaltyProblem::NoTier:
        return pickText(QStringLiteral("Ajoutez au moins un grade, ou désactivez les grades."),
                        QStringLiteral("Añade al menos un nivel, o desactiva los niveles."));
    case LoyaltyProblem::TierWithoutName:
        return pickText(QStringLiteral("Chaque grade doit avoir un nom."),
                        QStringLiteral("Cada nivel debe tener un nombre."));
    case LoyaltyProblem::SameThreshold:
        return pickText(QStringLiteral("Deux grades ne peuvent pas avoir le même seuil."),
                        QStringLiteral("Dos niveles no pueden tener el mismo umbral."));
    case LoyaltyProblem::DiscountOutOfRange:
        return pickText(QStringLiteral("La remise doit être comprise entre 1 et 100 %."),
                        QStringLiteral("El descuento debe estar entre 1 y 100 %."));
    case LoyaltyProblem::NoPerk:
        return pickText(QStringLiteral("Donnez au moins un avantage à un grade : sans avantage, un "
                                       "grade n'est qu'une étiquette."),
                        QStringLiteral("Da al menos un beneficio a un nivel: sin beneficios, un "
                                       "nivel es solo una etiqueta."));
    }
    return QString();
}

QString redeemFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const shared::PointsRedeemRefusedError &refused) {
        switch (refused.refusal()) {
        case shared::PointsRedeemRefusal::InsufficientBalance:
            return pickText(QStringLiteral("Solde insuffisant."),
                            QStringLiteral("Saldo insuficiente."));
        case shared::PointsRedeemRefusal::InvalidAmount:
            return pickText(QStringLiteral("Nombre de points invalide."),
                            QStringLiteral("Cantidad de puntos no válida."));
        case shared::PointsRedeemRefusal::NotAllowed:
            return pickText(
                QStringLiteral("Vous n'avez pas accès aux points des clients de ce salon."),
                QStringLiteral("No tienes acceso a los puntos de los clientes de este salón."));
        }
    } catch (...) {
    }
    if (isTransientNetworkError(failure))
        return pickText(
            QStringLiteral("Erreur réseau : les points n'ont pas été déduits. Réessayez."),
            QStringLiteral("Error de red: los puntos no se descontaron. Inténtalo de nuevo."));
    return pickText(QStringLiteral("Les points n'ont pas pu être déduits. Réessayez."),
                    QStringLiteral("No se pudieron descontar los puntos. Inténtalo de nuevo."));
}

QString pointsSuffix()
{
    // A no-break space: the number never wraps away from its unit.
    return pickText(QStringLiteral("\u00a0points"), QStringLiteral("\u00a0puntos"));
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"pointsSuffix", &pointsSuffix},
        {"loyaltyProblemText(FreeServiceWithoutService)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::FreeServiceWithoutService); }},
        {"loyaltyProblemText(PointsWithoutCatalogue)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::PointsWithoutCatalogue); }},
        {"loyaltyProblemText(NoTier)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::NoTier); }},
        {"loyaltyProblemText(TierWithoutName)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::TierWithoutName); }},
        {"loyaltyProblemText(SameThreshold)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::SameThreshold); }},
        {"loyaltyProblemText(DiscountOutOfRange)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::DiscountOutOfRange); }},
        {"loyaltyProblemText(NoPerk)",
         [] { return loyaltyProblemText(shared::LoyaltyProblem::NoPerk); }},
    };
    return texts;
}

} // namespace brisq::app::loyalty

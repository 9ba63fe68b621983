/*
 * Gives the loyalty programme screens their wording: each function hands a French and a Spanish
 * text to pickText. Two functions turn outcomes into messages: loyaltyProblemText for a validation
 * problem, and redeemFailureText for a failed points redemption, which looks for a refusal before
 * falling back to a network or a general message. A few texts carry a %1 placeholder, and some are
 * fragments meant to be joined to a number. catalogueTexts lists them all by name, giving each
 * validation problem its own entry.
 */
#include "apps/pro/l10n/loyalty/LoyaltyProgrammeTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/utils/TransientRetry.h"

namespace brisq::app::loyalty {

using shared::LoyaltyProblem;

// Maps each validation problem to the sentence shown to the owner; every listed case returns, so a
// value added to the problem list needs a case here to get its own text.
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
    // States the same 1 to 100 range as discountRangeText, so the two messages only agree if both
    // change together.
    case LoyaltyProblem::DiscountOutOfRange:
        return pickText(QStringLiteral("La remise doit être comprise entre 1 et 100 %."),
                        QStringLiteral("El descuento debe estar entre 1 y 100 %."));
    case LoyaltyProblem::NoPerk:
        return pickText(QStringLiteral("Donnez au moins un avantage à un grade : sans avantage, un "
                                       "grade n'est qu'une étiquette."),
                        QStringLiteral("Da al menos un beneficio a un nivel: sin beneficios, un "
                                       "nivel es solo una etiqueta."));
    }
    // Reached only by a value that no case lists, such as an integer cast to the enum; the caller
    // then gets an empty string.
    return QString();
}

// Expects failure to hold an exception, since it is rethrown to be sorted by its type.
QString redeemFailureText(const std::exception_ptr &failure)
{
    try {
        // Rethrowing is how the content of an exception_ptr is inspected: a refusal is caught by
        // its type, anything else is dropped by the catch-all and judged after the try.
        std::rethrow_exception(failure);
    } catch (const shared::PointsRedeemRefusedError &refused) {
        // A refusal is checked before the network test below, so a refused redemption never reads
        // as a network error; a refusal value with no case leaves the switch and goes on to that
        // test.
        switch (refused.refusal()) {
        // Each refusal gets its own sentence, and none of them invites a retry, unlike the two
        // fallbacks below.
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
    // isTransientNetworkError is given the original failure, not anything caught above; a
    // transient failure gets a message saying the points were not deducted before asking for a
    // retry.
    if (isTransientNetworkError(failure))
        return pickText(
            QStringLiteral("Erreur réseau : les points n'ont pas été déduits. Réessayez."),
            QStringLiteral("Error de red: los puntos no se descontaron. Inténtalo de nuevo."));
    // Every other failure ends here with the same general retry message.
    return pickText(QStringLiteral("Les points n'ont pas pu être déduits. Réessayez."),
                    QStringLiteral("No se pudieron descontar los puntos. Inténtalo de nuevo."));
}

QString pointsSuffix()
{
    // A no-break space: the number never wraps away from its unit.
    return pickText(QStringLiteral("\u00a0points"), QStringLiteral("\u00a0puntos"));
}

QString decreaseTooltip()
{
    return pickText(QStringLiteral("Diminuer"), QStringLiteral("Disminuir"));
}

QString increaseTooltip()
{
    return pickText(QStringLiteral("Augmenter"), QStringLiteral("Aumentar"));
}

QString noClientWithPointsText()
{
    return pickText(QStringLiteral("Aucun client avec des points pour l'instant."),
                    QStringLiteral("Ningún cliente con puntos por ahora."));
}

// Its wording is quoted in pointsEarnedHint, in both French and Spanish, so a change here needs
// the same change there.
QString clientPointsTitle()
{
    return pickText(QStringLiteral("Points des clients"), QStringLiteral("Puntos de clientes"));
}

// Carries a %1 placeholder for the number of appointments; filled with QString::arg(5), the French
// reads "Une récompense tous les 5 rendez-vous". The catalogue lists it by pointer, so the
// catalogue shows the raw %1.
QString rewardEveryText()
{
    return pickText(QStringLiteral("Une récompense tous les %1 rendez-vous"),
                    QStringLiteral("Una recompensa cada %1 citas"));
}

QString clickSaveHint()
{
    return pickText(QStringLiteral("Cliquez sur Enregistrer pour sauvegarder vos modifications"),
                    QStringLiteral("Pulsa Guardar para conservar tus cambios"));
}

QString activateProgrammeTitle()
{
    return pickText(QStringLiteral("Activer le programme"), QStringLiteral("Activar programa"));
}

QString activateProgrammeHint()
{
    return pickText(QStringLiteral("Les clients verront leur progression"),
                    QStringLiteral("Los clientes verán su progreso"));
}

QString programmeTypeHeading()
{
    return pickText(QStringLiteral("Type de programme"), QStringLiteral("Tipo de programa"));
}

QString programmeTypeHint()
{
    return pickText(QStringLiteral("Choisissez comment vos clients sont récompensés."),
                    QStringLiteral("Elige cómo se recompensa a tus clientes."));
}

QString visitCardLabel()
{
    return pickText(QStringLiteral("Carte de visites"), QStringLiteral("Tarjeta de visitas"));
}

QString loyaltyPointsLabel()
{
    return pickText(QStringLiteral("Points de fidélité"), QStringLiteral("Puntos de fidelidad"));
}

QString pointsBySpendHint()
{
    return pickText(QStringLiteral("Des points selon le montant dépensé"),
                    QStringLiteral("Puntos según el monto gastado"));
}

QString ownerOnlyProgrammeNote()
{
    return pickText(QStringLiteral("Seul le propriétaire du salon peut modifier le "
                                   "programme de fidélité."),
                    QStringLiteral("Solo el propietario del salón puede modificar el "
                                   "programa de fidelidad."));
}

QString programmeSavedText()
{
    return pickText(QStringLiteral("Programme de fidélité enregistré"),
                    QStringLiteral("Programa de fidelidad guardado"));
}

// French writes the first ordinal as 1er, not 1e, so the first cycle has a whole label of its own
// instead of a number plus cycleOrdinalSuffix.
QString firstCycleLabel()
{
    return pickText(QStringLiteral("1er cycle"), QStringLiteral("1.er ciclo"));
}

// A fragment with no leading space, meant to follow a number directly: 2 gives "2e cycle" in
// French and "2.° ciclo" in Spanish.
QString cycleOrdinalSuffix()
{
    return pickText(QStringLiteral("e cycle"), QStringLiteral(".° ciclo"));
}

QString visitsPerCycleHeading()
{
    return pickText(QStringLiteral("Visites par cycle"), QStringLiteral("Visitas por ciclo"));
}

QString multiSessionsHeading()
{
    return pickText(QStringLiteral("Séances multiples"), QStringLiteral("Sesiones múltiples"));
}

QString multiSessionsQuestion()
{
    return pickText(QStringLiteral("Quelles séances d'un pack comptent pour la fidélité ?"),
                    QStringLiteral("¿Qué sesiones de un pack cuentan para la fidelidad?"));
}

// Three options follow, each a label paired with a hint: every session of a pack counts, only the
// first, or only the last; the hints take a three-session pack as their example.
QString everySessionLabel()
{
    return pickText(QStringLiteral("Chaque séance"), QStringLiteral("Cada sesión"));
}

QString everySessionHint()
{
    return pickText(QStringLiteral("Les séances 1, 2 et 3 comptent chacune"),
                    QStringLiteral("Las sesiones 1, 2 y 3 cuentan individualmente"));
}

QString firstSessionOnlyLabel()
{
    return pickText(QStringLiteral("Première séance uniquement"),
                    QStringLiteral("Solo la primera sesión"));
}

QString firstSessionOnlyHint()
{
    return pickText(QStringLiteral("Seule la 1ère séance du pack est comptée"),
                    QStringLiteral("Solo la 1ª sesión del pack se contabiliza"));
}

QString lastSessionOnlyLabel()
{
    return pickText(QStringLiteral("Dernière séance uniquement"),
                    QStringLiteral("Solo la última sesión"));
}

QString lastSessionOnlyHint()
{
    return pickText(QStringLiteral("Seule la dernière séance du pack est comptée"),
                    QStringLiteral("Solo la última sesión del pack se contabiliza"));
}

QString defaultRewardHeading()
{
    return pickText(QStringLiteral("Récompense par défaut"),
                    QStringLiteral("Recompensa por defecto"));
}

// The default reward covers every cycle that is not set up separately, which noCustomCycleText
// repeats when no cycle is.
QString defaultRewardHint()
{
    return pickText(QStringLiteral("Appliquée à tous les cycles non configurés ci-dessous"),
                    QStringLiteral("Aplicada a todos los ciclos no configurados abajo"));
}

QString pointsEarnedHeading()
{
    return pickText(QStringLiteral("Points gagnés"), QStringLiteral("Puntos ganados"));
}

QString pointsEarnedHint()
{
    return pickText(
        QStringLiteral("Vos clients cumulent des points automatiquement à chaque "
                       "rendez-vous honoré. Quand vous leur accordez un avantage en "
                       "salon, déduisez leurs points depuis « Points des clients » sur "
                       "l'accueil."),
        QStringLiteral("Tus clientes acumulan puntos automáticamente con cada cita "
                       "cumplida. Cuando les concedas un beneficio en el salón, descuenta "
                       "sus puntos desde « Puntos de clientes » en el inicio."));
}

QString rewardsHeading()
{
    return pickText(QStringLiteral("Récompenses"), QStringLiteral("Recompensas"));
}

QString rewardsPerCycleHeading()
{
    return pickText(QStringLiteral("Récompenses par cycle"),
                    QStringLiteral("Recompensas por ciclo"));
}

QString rewardsCatalogueHint()
{
    return pickText(QStringLiteral("Définissez ce que vos clients peuvent obtenir avec leurs "
                                   "points. Sans récompense, les points n'ont rien à acheter."),
                    QStringLiteral("Define qué pueden obtener tus clientes con sus puntos. "
                                   "Sin recompensas, los puntos no sirven para nada."));
}

QString customCycleHint()
{
    return pickText(QStringLiteral("Personnalisez la récompense pour un cycle précis"),
                    QStringLiteral("Personaliza la recompensa para un ciclo específico"));
}

QString noRewardDefinedText()
{
    return pickText(QStringLiteral("Aucune récompense définie — ajoutez-en au moins une."),
                    QStringLiteral("Ninguna recompensa definida — agrega al menos una."));
}

// The dash is a typographic em dash, as in noRewardDefinedText, not a hyphen.
QString noCustomCycleText()
{
    return pickText(QStringLiteral("Aucun cycle personnalisé — la récompense par défaut "
                                   "s'applique à tous."),
                    QStringLiteral("Sin ciclos personalizados — la recompensa por "
                                   "defecto aplica a todos."));
}

// Keeps a trailing space so that a number can follow directly: with 3 it reads "Cycle 3" or "Ciclo
// 3".
QString cyclePrefix()
{
    return pickText(QStringLiteral("Cycle "), QStringLiteral("Ciclo "));
}

// tiersTitle and tiersHeading are separate texts even though both Spanish wordings start with
// Niveles; French uses Grades for one and Paliers for the other.
QString tiersTitle()
{
    return pickText(QStringLiteral("Grades clients"), QStringLiteral("Niveles de clientes"));
}

QString tiersHint()
{
    return pickText(QStringLiteral("Récompensez la fidélité dans la durée par un statut permanent"),
                    QStringLiteral("Premia la fidelidad a largo plazo con un estatus permanente"));
}

// The tier text for a points-based programme; tiersByVisitsText below is its counterpart for
// visits, and both say that spending points or using a reward does not lower a tier.
QString tiersByPointsText()
{
    return pickText(QStringLiteral("Vos clients montent en grade selon les points gagnés "
                                   "depuis toujours : les points dépensés ne les font pas "
                                   "redescendre. Chaque grade ouvre les avantages que vous "
                                   "définissez ici."),
                    QStringLiteral("Tus clientes suben de nivel según los puntos ganados "
                                   "desde siempre: gastar puntos no les hace bajar. Cada "
                                   "nivel abre los beneficios que definas aquí."));
}

QString tiersByVisitsText()
{
    return pickText(QStringLiteral("Vos clients montent en grade selon le nombre de visites "
                                   "qu'ils ont faites depuis toujours : une récompense "
                                   "utilisée ne les fait pas redescendre. Chaque grade "
                                   "ouvre les avantages que vous définissez ici."),
                    QStringLiteral("Tus clientes suben de nivel según las visitas que han "
                                   "hecho desde siempre: usar una recompensa no les hace "
                                   "bajar. Cada nivel abre los beneficios que definas "
                                   "aquí."));
}

QString addTierLabel()
{
    return pickText(QStringLiteral("Ajouter"), QStringLiteral("Añadir"));
}

QString tiersHeading()
{
    return pickText(QStringLiteral("Paliers"), QStringLiteral("Niveles"));
}

QString useRewardLabel()
{
    return pickText(QStringLiteral("Utiliser"), QStringLiteral("Usar"));
}

QString otherAmountLabel()
{
    return pickText(QStringLiteral("Autre montant"), QStringLiteral("Otro monto"));
}

QString usePointsTitle()
{
    return pickText(QStringLiteral("Utiliser des points"), QStringLiteral("Usar puntos"));
}

// Ties the client's points to the catalogue's rewards, the same catalogue that
// rewardsCatalogueHint asks the owner to fill.
QString notEnoughPointsText()
{
    return pickText(QStringLiteral("Ce client n'a pas encore assez de points pour une récompense "
                                   "du catalogue."),
                    QStringLiteral("Este cliente aún no tiene suficientes puntos para una "
                                   "recompensa del catálogo."));
}

QString pointsToDeductLabel()
{
    return pickText(QStringLiteral("Points à déduire"), QStringLiteral("Puntos a descontar"));
}

QString grantedPerkLabel()
{
    return pickText(QStringLiteral("Avantage accordé (optionnel)"),
                    QStringLiteral("Beneficio concedido (opcional)"));
}

QString discountChipLabel()
{
    return pickText(QStringLiteral("Réduction"), QStringLiteral("Descuento"));
}

QString freeServiceChipLabel()
{
    return pickText(QStringLiteral("Service offert"), QStringLiteral("Servicio gratis"));
}

// Carries %1 for the discount being kept; the bare % signs are not placeholders because no digit
// follows them, so QString::arg(15) fills only %1 and gives "…la remise reste à 15 %."
QString discountRangeText()
{
    return pickText(QStringLiteral("Entre 1 et 100 % : la remise reste à %1 %."),
                    QStringLiteral("Entre 1 y 100 %: el descuento sigue en %1 %."));
}

QString eligibleServicesHeading()
{
    return pickText(QStringLiteral("Services éligibles"), QStringLiteral("Servicios elegibles"));
}

// Describes an empty service selection as covering every service; noServiceConfiguredText is the
// other case, when there is no service to choose from.
QString noSelectionAllServicesHint()
{
    return pickText(QStringLiteral("Aucune sélection = applicable à tous les services"),
                    QStringLiteral("Sin selección = aplica a todos los servicios"));
}

QString noServiceConfiguredText()
{
    return pickText(QStringLiteral("Aucun service configuré"),
                    QStringLiteral("Sin servicios configurados"));
}

QString freeServiceHeading()
{
    return pickText(QStringLiteral("Service offert au client"),
                    QStringLiteral("Servicio gratis para el cliente"));
}

QString noServiceFoundText()
{
    return pickText(QStringLiteral("Aucun service trouvé — ajoutez des services dans "
                                   "votre profil."),
                    QStringLiteral("Sin servicios — agrega servicios en tu perfil."));
}

QString chooseServiceHint()
{
    return pickText(QStringLiteral("Choisir un service"), QStringLiteral("Elegir un servicio"));
}

QString tierNameLabel()
{
    return pickText(QStringLiteral("Nom du grade"), QStringLiteral("Nombre del nivel"));
}

// Ends with the single ellipsis character, as the other example hints in this file do.
QString tierNameHint()
{
    return pickText(QStringLiteral("Bronze, Argent, Or…"), QStringLiteral("Bronce, Plata, Oro…"));
}

// Together with visitsUnitLabel it can frame a threshold, as in "À partir de 10 visites".
QString tierFromLabel()
{
    return pickText(QStringLiteral("À partir de"), QStringLiteral("A partir de"));
}

QString visitsUnitLabel()
{
    return pickText(QStringLiteral("visites"), QStringLiteral("visitas"));
}

QString tierPerksHeading()
{
    return pickText(QStringLiteral("Avantages de ce grade"),
                    QStringLiteral("Beneficios de este nivel"));
}

QString permanentDiscountLabel()
{
    return pickText(QStringLiteral("Remise permanente sur chaque rendez-vous"),
                    QStringLiteral("Descuento permanente en cada cita"));
}

QString boostedPointsLabel()
{
    return pickText(QStringLiteral("Points accélérés"), QStringLiteral("Puntos acelerados"));
}

QString boostedPointsHint()
{
    return pickText(QStringLiteral("S'applique aussi aux points déjà cumulés : le solde de vos "
                                   "clients augmente dès leur passage à ce grade."),
                    QStringLiteral("También se aplica a los puntos ya acumulados: el saldo de tus "
                                   "clientes aumenta en cuanto alcanzan este nivel."));
}

QString fasterRewardLabel()
{
    return pickText(QStringLiteral("Récompense atteinte plus vite"),
                    QStringLiteral("Recompensa alcanzada más rápido"));
}

QString otherPerkLabel()
{
    return pickText(QStringLiteral("Autre avantage (facultatif)"),
                    QStringLiteral("Otro beneficio (opcional)"));
}

QString otherPerkHint()
{
    return pickText(QStringLiteral("Boisson offerte, créneau prioritaire…"),
                    QStringLiteral("Bebida de cortesía, horario prioritario…"));
}

// Has a leading space so it can follow a number: 12 gives "12 RDV" or "12 citas", and the same
// word is used whatever the count.
QString appointmentsSuffix()
{
    return pickText(QStringLiteral(" RDV"), QStringLiteral(" citas"));
}

// One entry per text; the seven validation problems each get a lambda passing one value, matching
// the seven cases of loyaltyProblemText, so every problem message can be read in the catalogue.
std::span<const CatalogueText> catalogueTexts()
{
    // Built once, on the first call; the returned span views this static array, so it stays valid
    // for the whole run.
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
        {"decreaseTooltip", &decreaseTooltip},
        {"increaseTooltip", &increaseTooltip},
        {"noClientWithPointsText", &noClientWithPointsText},
        {"clientPointsTitle", &clientPointsTitle},
        {"rewardEveryText", &rewardEveryText},
        {"clickSaveHint", &clickSaveHint},
        {"activateProgrammeTitle", &activateProgrammeTitle},
        {"activateProgrammeHint", &activateProgrammeHint},
        {"programmeTypeHeading", &programmeTypeHeading},
        {"programmeTypeHint", &programmeTypeHint},
        {"visitCardLabel", &visitCardLabel},
        {"loyaltyPointsLabel", &loyaltyPointsLabel},
        {"pointsBySpendHint", &pointsBySpendHint},
        {"ownerOnlyProgrammeNote", &ownerOnlyProgrammeNote},
        {"programmeSavedText", &programmeSavedText},
        {"firstCycleLabel", &firstCycleLabel},
        {"cycleOrdinalSuffix", &cycleOrdinalSuffix},
        {"visitsPerCycleHeading", &visitsPerCycleHeading},
        {"multiSessionsHeading", &multiSessionsHeading},
        {"multiSessionsQuestion", &multiSessionsQuestion},
        {"everySessionLabel", &everySessionLabel},
        {"everySessionHint", &everySessionHint},
        {"firstSessionOnlyLabel", &firstSessionOnlyLabel},
        {"firstSessionOnlyHint", &firstSessionOnlyHint},
        {"lastSessionOnlyLabel", &lastSessionOnlyLabel},
        {"lastSessionOnlyHint", &lastSessionOnlyHint},
        {"defaultRewardHeading", &defaultRewardHeading},
        {"defaultRewardHint", &defaultRewardHint},
        {"pointsEarnedHeading", &pointsEarnedHeading},
        {"pointsEarnedHint", &pointsEarnedHint},
        {"rewardsHeading", &rewardsHeading},
        {"rewardsPerCycleHeading", &rewardsPerCycleHeading},
        {"rewardsCatalogueHint", &rewardsCatalogueHint},
        {"customCycleHint", &customCycleHint},
        {"noRewardDefinedText", &noRewardDefinedText},
        {"noCustomCycleText", &noCustomCycleText},
        {"cyclePrefix", &cyclePrefix},
        {"tiersTitle", &tiersTitle},
        {"tiersHint", &tiersHint},
        {"tiersByPointsText", &tiersByPointsText},
        {"tiersByVisitsText", &tiersByVisitsText},
        {"addTierLabel", &addTierLabel},
        {"tiersHeading", &tiersHeading},
        {"useRewardLabel", &useRewardLabel},
        {"otherAmountLabel", &otherAmountLabel},
        {"usePointsTitle", &usePointsTitle},
        {"notEnoughPointsText", &notEnoughPointsText},
        {"pointsToDeductLabel", &pointsToDeductLabel},
        {"grantedPerkLabel", &grantedPerkLabel},
        {"discountChipLabel", &discountChipLabel},
        {"freeServiceChipLabel", &freeServiceChipLabel},
        {"discountRangeText", &discountRangeText},
        {"eligibleServicesHeading", &eligibleServicesHeading},
        {"noSelectionAllServicesHint", &noSelectionAllServicesHint},
        {"noServiceConfiguredText", &noServiceConfiguredText},
        {"freeServiceHeading", &freeServiceHeading},
        {"noServiceFoundText", &noServiceFoundText},
        {"chooseServiceHint", &chooseServiceHint},
        {"tierNameLabel", &tierNameLabel},
        {"tierNameHint", &tierNameHint},
        {"tierFromLabel", &tierFromLabel},
        {"visitsUnitLabel", &visitsUnitLabel},
        {"tierPerksHeading", &tierPerksHeading},
        {"permanentDiscountLabel", &permanentDiscountLabel},
        {"boostedPointsLabel", &boostedPointsLabel},
        {"boostedPointsHint", &boostedPointsHint},
        {"fasterRewardLabel", &fasterRewardLabel},
        {"otherPerkLabel", &otherPerkLabel},
        {"otherPerkHint", &otherPerkHint},
        {"appointmentsSuffix", &appointmentsSuffix},
    };
    return texts;
}

} // namespace brisq::app::loyalty

/*
 * Provides the words of the client segments page, with its best, regulars and win-back tabs, and
 * of the reactivation settings. Each text chooses French or Spanish through pickText. Row lines
 * are assembled from shared pieces: visit counts from the client texts, amounts and dates from
 * AppLocalizationsX, and the save, percentage and amount labels from the common texts. Several
 * functions pick their wording from a value: emptyText from a tab index, validityChip from a day
 * count, and valueProblemText from the problem and the reward type. catalogueTexts lists
 * everything for the catalogue and calls the functions that take parameters with fixed arguments.
 */
#include "apps/pro/l10n/segments/SegmentTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::segments {

QString segmentsPageTitle()
{
    return pickText(QStringLiteral("Mes clients"), QStringLiteral("Mis clientes"));
}
QString bestTab()
{
    return pickText(QStringLiteral("Meilleurs clients"), QStringLiteral("Mejores clientes"));
}
QString regularsTab()
{
    return pickText(QStringLiteral("Réguliers"), QStringLiteral("Regulares"));
}
QString atRiskTab(int count)
{
    // The count is appended in parentheses after the translated label, so 3 gives "À relancer
    // (3)".
    return pickText(QStringLiteral("À relancer"), QStringLiteral("Por reactivar")) +
           QStringLiteral(" (%1)").arg(count);
}
QString settingsTitle()
{
    return pickText(QStringLiteral("Réactivation clients"),
                    QStringLiteral("Reactivación de clientes"));
}

QString emptyText(int tab)
{
    // Tabs 0 and 1 have their own sentences. Any other index, 2 and above or negative, gets the
    // win-back sentence.
    switch (tab) {
    case 0:
        return pickText(QStringLiteral("Pas encore de clients réguliers"),
                        QStringLiteral("Aún no hay clientes habituales"));
    case 1:
        return pickText(QStringLiteral("Aucun client régulier pour l'instant"),
                        QStringLiteral("Ningún cliente regular por ahora"));
    default:
        return pickText(QStringLiteral("Aucun client à relancer"),
                        QStringLiteral("Ningún cliente por reactivar"));
    }
}

QString positionText(int index)
{
    // index is zero-based but shown one-based and padded with zeros to at least two digits. 0
    // gives "01" and 9 gives "10". 99 gives "100", because the width is only a minimum.
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString baseLine(int count, double ltv)
{
    // Joins the visit-count text, a bullet and the formatted amount ltv. For example, count 3 with
    // 2.5 gives the visit text, then " • ", then formatAmount(2.5).
    return clients::visitCountText(count) + QStringLiteral(" • ") +
           AppLocalizationsX::formatAmount(ltv);
}

QString regularLine(int weeks, const QDateTime &expected)
{
    // The expected date shows only the day and short month, with no year or time: %1 is the
    // interval in weeks and %2 the date.
    return pickText(QStringLiteral("toutes les %1 sem. · revient vers le %2"),
                    QStringLiteral("cada %1 sem. · vuelve hacia el %2"))
        .arg(weeks)
        .arg(AppLocalizationsX::formatInstant(expected, QStringLiteral("d MMM")));
}

QString atRiskRhythmLine(int weeks, int weeksSince)
{
    // %1 is the usual interval and %2 the weeks since the last visit, so 3 and 5 read "vient
    // toutes les 3 sem. · 5 sem. sans venir".
    return pickText(QStringLiteral("vient toutes les %1 sem. · %2 sem. sans venir"),
                    QStringLiteral("viene cada %1 sem. · %2 sem. sin venir"))
        .arg(weeks)
        .arg(weeksSince);
}

QString atRiskLastLine(int count, int days)
{
    // .arg applies only to the pickText result and not to the visit-count text before it, so
    // placeholders in that earlier text are left untouched.
    return clients::visitCountText(count) + QStringLiteral(" • ") +
           pickText(QStringLiteral("Dernier RDV il y a %1 jours"),
                    QStringLiteral("Última cita hace %1 días"))
               .arg(days);
}

QString enableBannerText()
{
    return pickText(
        QStringLiteral("Activez la réactivation pour relancer ces clients avec une offre."),
        QStringLiteral("Activa la reactivación para recuperar a estos clientes con una oferta."));
}
QString oneRelanceNote()
{
    return pickText(
        QStringLiteral(
            "Une seule relance par client : tant qu'il n'a pas repris rendez-vous, aucune "
            "autre ne part."),
        QStringLiteral(
            "Una sola reactivación por cliente: mientras no reserve de nuevo, no se envía "
            "ninguna otra."));
}
QString offerRunningChip()
{
    return pickText(QStringLiteral("Offre en cours"), QStringLiteral("Oferta en curso"));
}
QString waitingVisitChip()
{
    return pickText(QStringLiteral("En attente de sa visite"),
                    QStringLiteral("Esperando su visita"));
}
QString relanceLabel()
{
    return pickText(QStringLiteral("Relancer"), QStringLiteral("Reactivar"));
}
QString relanceSentText()
{
    return pickText(QStringLiteral("Relance envoyée"), QStringLiteral("Mensaje enviado"));
}
QString relancePendingText()
{
    return pickText(QStringLiteral("Une offre de retour est déjà en cours pour ce client."),
                    QStringLiteral("Ya hay una oferta de regreso en curso para este cliente."));
}
QString relanceSpentText()
{
    return pickText(
        QStringLiteral(
            "Ce client a déjà été relancé. La relance rouvrira quand il reprendra rendez-vous."),
        QStringLiteral(
            "Este cliente ya fue reactivado. Podrás volver a reactivarlo cuando reserve de "
            "nuevo."));
}
QString relanceFailedText()
{
    return pickText(QStringLiteral("Échec de l'envoi de la relance"),
                    QStringLiteral("No se pudo enviar la reactivación"));
}

QString enableTitle()
{
    return pickText(QStringLiteral("Activer la réactivation"),
                    QStringLiteral("Activar la reactivación"));
}
QString enableSubtitle()
{
    return pickText(
        QStringLiteral("Relancez les clients qui ne sont pas revenus depuis longtemps."),
        QStringLiteral("Recupera a los clientes que llevan tiempo sin volver."));
}
QString loyaltyHint()
{
    return pickText(
        QStringLiteral(
            "Tous les métiers ne misent pas sur la fidélisation. Si le vôtre vit surtout de "
            "nouveaux clients, laissez cette option désactivée."),
        QStringLiteral(
            "No todos los oficios se basan en la fidelización. Si el tuyo vive sobre todo de "
            "clientes nuevos, deja esta opción desactivada."));
}
QString thresholdHeading()
{
    return pickText(QStringLiteral("Seuil d'inactivité"), QStringLiteral("Umbral de inactividad"));
}
QString thresholdText(int days)
{
    // days fills %1: 30 reads "Un client est « à relancer » après 30 jours sans rendez-vous."
    return pickText(QStringLiteral("Un client est « à relancer » après %1 jours sans rendez-vous."),
                    QStringLiteral("Un cliente está « por reactivar » tras %1 días sin cita."))
        .arg(days);
}
QString offerHeading()
{
    return pickText(QStringLiteral("Offre de retour"), QStringLiteral("Oferta de regreso"));
}
QString offerText()
{
    return pickText(
        QStringLiteral(
            "La remise accordée au client quand il reprend rendez-vous après votre relance. "
            "Elle s'applique automatiquement à sa prochaine réservation."),
        QStringLiteral(
            "El descuento que recibe el cliente cuando vuelve a reservar tras tu mensaje. Se "
            "aplica automáticamente en su próxima cita."));
}
QString percentChip()
{
    // The chip labels come from the common texts, so the percent and fixed-amount wording matches
    // other screens.
    return common::percentageLabel();
}
QString amountChip()
{
    return common::fixedAmountLabel();
}
QString valueLabel()
{
    return pickText(QStringLiteral("Valeur"), QStringLiteral("Valor"));
}
QString valueSuffix(shared::ReactivationReward type)
{
    // Percent gets a literal percent sign. Any other reward type gets currencyMark().
    return type == shared::ReactivationReward::Percent ? QStringLiteral("%") : currencyMark();
}

QString valueProblemText(shared::RewardValueProblem problem, shared::ReactivationReward type)
{
    // Only AbovePercent has its own message, and it does not depend on the reward type. NotANumber
    // and NotPositive break out to the prompt below, which does depend on the type.
    switch (problem) {
    case shared::RewardValueProblem::AbovePercent:
        return pickText(QStringLiteral("Un pourcentage va de 1 à 100."),
                        QStringLiteral("Un porcentaje va de 1 a 100."));
    case shared::RewardValueProblem::NotANumber:
    case shared::RewardValueProblem::NotPositive:
        break;
    }
    // Percent asks for 1 to 100, and any other type asks for an amount above 0. Because the switch
    // has no default, a problem value outside the listed ones also lands here.
    return type == shared::ReactivationReward::Percent
               ? pickText(QStringLiteral("Indique un pourcentage de 1 à 100."),
                          QStringLiteral("Indica un porcentaje de 1 a 100."))
               : pickText(QStringLiteral("Indique un montant supérieur à 0."),
                          QStringLiteral("Indica un monto mayor que 0."));
}

QString validityHeading()
{
    return pickText(QStringLiteral("Validité de l'offre"), QStringLiteral("Validez de la oferta"));
}
QString validityText(int days)
{
    return pickText(QStringLiteral("L'offre reste valable %1 jours après l'envoi."),
                    QStringLiteral("La oferta sigue válida %1 días tras el envío."))
        .arg(days);
}
QString validityChip(int days)
{
    // Only 7, 14, 30 and 60 have their own wording. Every other count, 90 or the catalogue's 3
    // alike, reads as three months.
    switch (days) {
    case 7:
        return pickText(QStringLiteral("1 semaine"), QStringLiteral("1 semana"));
    case 14:
        return pickText(QStringLiteral("2 semaines"), QStringLiteral("2 semanas"));
    case 30:
        return pickText(QStringLiteral("1 mois"), QStringLiteral("1 mes"));
    case 60:
        return pickText(QStringLiteral("2 mois"), QStringLiteral("2 meses"));
    default:
        return pickText(QStringLiteral("3 mois"), QStringLiteral("3 meses"));
    }
}
QString messageHeading()
{
    return pickText(QStringLiteral("Message personnalisé"),
                    QStringLiteral("Mensaje personalizado"));
}
QString messageText()
{
    return pickText(
        QStringLiteral("Optionnel. Remplace le message amical par défaut envoyé au client."),
        QStringLiteral("Opcional. Reemplaza el mensaje amistoso por defecto enviado al cliente."));
}
QString messageHint()
{
    return pickText(QStringLiteral("Ex : Ça fait longtemps ! On serait ravis de vous revoir 💛"),
                    QStringLiteral("Ej: ¡Hace tiempo que no te vemos! Nos encantaría recibirte 💛"));
}
QString saveLabel()
{
    return common::saveLabel();
}
QString savedText()
{
    return pickText(QStringLiteral("Réglages enregistrés"), QStringLiteral("Ajustes guardados"));
}
QString saveFailedText(const QString &reason)
{
    // reason is appended untranslated after the common error title and " : ", so a reason r gives
    // errorTitle() + " : " + r.
    return common::errorTitle() + QStringLiteral(" : ") + reason;
}
QString ownerOnlyText()
{
    return pickText(QStringLiteral("Seul le propriétaire du salon peut modifier ces réglages."),
                    QStringLiteral("Solo el propietario del salón puede modificar estos ajustes."));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once as a function-local static, so the span stays valid. Only the two valueSuffix
    // entries are marked Same, since "%" and currencyMark() do not go through pickText.
    static const CatalogueText texts[] = {
        {"segmentsPageTitle", &segmentsPageTitle},
        {"bestTab", &bestTab},
        {"regularsTab", &regularsTab},
        {"atRiskTab", [] { return atRiskTab(3); }},
        {"settingsTitle", &settingsTitle},
        {"emptyText", [] { return emptyText(3); }},
        {"baseLine", [] { return baseLine(3, 2.5); }},
        {"regularLine", [] { return regularLine(3, QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"atRiskRhythmLine", [] { return atRiskRhythmLine(3, 3); }},
        {"atRiskLastLine", [] { return atRiskLastLine(3, 3); }},
        {"enableBannerText", &enableBannerText},
        {"oneRelanceNote", &oneRelanceNote},
        {"offerRunningChip", &offerRunningChip},
        {"waitingVisitChip", &waitingVisitChip},
        {"relanceLabel", &relanceLabel},
        {"relanceSentText", &relanceSentText},
        {"relancePendingText", &relancePendingText},
        {"relanceSpentText", &relanceSpentText},
        {"relanceFailedText", &relanceFailedText},
        {"enableTitle", &enableTitle},
        {"enableSubtitle", &enableSubtitle},
        {"loyaltyHint", &loyaltyHint},
        {"thresholdHeading", &thresholdHeading},
        {"thresholdText", [] { return thresholdText(3); }},
        {"offerHeading", &offerHeading},
        {"offerText", &offerText},
        {"percentChip", &percentChip},
        {"amountChip", &amountChip},
        {"valueLabel", &valueLabel},
        {"validityHeading", &validityHeading},
        {"validityText", [] { return validityText(3); }},
        {"validityChip", [] { return validityChip(3); }},
        {"messageHeading", &messageHeading},
        {"messageText", &messageText},
        {"messageHint", &messageHint},
        {"saveLabel", &saveLabel},
        {"savedText", &savedText},
        {"saveFailedText", [] { return saveFailedText(QStringLiteral("Awa")); }},
        {"ownerOnlyText", &ownerOnlyText},
        {"valueSuffix(Percent)", [] { return valueSuffix(shared::ReactivationReward::Percent); },
         InBothLanguages::Same},
        {"valueSuffix(Amount)", [] { return valueSuffix(shared::ReactivationReward::Amount); },
         InBothLanguages::Same},
    };
    return texts;
}

} // namespace brisq::app::segments

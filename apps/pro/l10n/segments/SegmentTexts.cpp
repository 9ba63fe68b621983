#include "apps/pro/l10n/segments/SegmentTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"

namespace brisq::app::segments {

namespace {

QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

} // namespace

QString segmentsPageTitle()
{
    return t("Mes clients", "Mis clientes");
}
QString bestTab()
{
    return t("Meilleurs clients", "Mejores clientes");
}
QString regularsTab()
{
    return t("Réguliers", "Regulares");
}
QString atRiskTab(int count)
{
    return t("À relancer", "Por reactivar") + QStringLiteral(" (%1)").arg(count);
}
QString settingsTitle()
{
    return t("Réactivation clients", "Reactivación de clientes");
}

QString emptyText(int tab)
{
    switch (tab) {
    case 0:
        return t("Pas encore de clients réguliers", "Aún no hay clientes habituales");
    case 1:
        return t("Aucun client régulier pour l'instant", "Ningún cliente regular por ahora");
    default:
        return t("Aucun client à relancer", "Ningún cliente por reactivar");
    }
}

QString positionText(int index)
{
    return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString baseLine(int count, double ltv)
{
    return clients::visitCountText(count) + QStringLiteral(" • ") +
           AppLocalizationsX::formatAmount(ltv);
}

QString regularLine(int weeks, const QDateTime &expected)
{
    return t("toutes les %1 sem. · revient vers le %2", "cada %1 sem. · vuelve hacia el %2")
        .arg(weeks)
        .arg(AppLocalizationsX::formatDate(expected, QStringLiteral("MMMd")));
}

QString atRiskRhythmLine(int weeks, int weeksSince)
{
    return t("vient toutes les %1 sem. · %2 sem. sans venir",
             "viene cada %1 sem. · %2 sem. sin venir")
        .arg(weeks)
        .arg(weeksSince);
}

QString atRiskLastLine(int count, int days)
{
    return clients::visitCountText(count) + QStringLiteral(" • ") +
           t("Dernier RDV il y a %1 jours", "Última cita hace %1 días").arg(days);
}

QString enableBannerText()
{
    return t("Activez la réactivation pour relancer ces clients avec une offre.",
             "Activa la reactivación para recuperar a estos clientes con una oferta.");
}
QString oneRelanceNote()
{
    return t("Une seule relance par client : tant qu'il n'a pas repris rendez-vous, aucune "
             "autre ne part.",
             "Una sola reactivación por cliente: mientras no reserve de nuevo, no se envía "
             "ninguna otra.");
}
QString offerRunningChip()
{
    return t("Offre en cours", "Oferta en curso");
}
QString waitingVisitChip()
{
    return t("En attente de sa visite", "Esperando su visita");
}
QString relanceLabel()
{
    return t("Relancer", "Reactivar");
}
QString relanceSentText()
{
    return t("Relance envoyée", "Mensaje enviado");
}
QString relancePendingText()
{
    return t("Une offre de retour est déjà en cours pour ce client.",
             "Ya hay una oferta de regreso en curso para este cliente.");
}
QString relanceSpentText()
{
    return t("Ce client a déjà été relancé. La relance rouvrira quand il reprendra rendez-vous.",
             "Este cliente ya fue reactivado. Podrás volver a reactivarlo cuando reserve de "
             "nuevo.");
}
QString relanceFailedText()
{
    return t("Échec de l'envoi de la relance", "No se pudo enviar la reactivación");
}

QString enableTitle()
{
    return t("Activer la réactivation", "Activar la reactivación");
}
QString enableSubtitle()
{
    return t("Relancez les clients qui ne sont pas revenus depuis longtemps.",
             "Recupera a los clientes que llevan tiempo sin volver.");
}
QString loyaltyHint()
{
    return t("Tous les métiers ne misent pas sur la fidélisation. Si le vôtre vit surtout de "
             "nouveaux clients, laissez cette option désactivée.",
             "No todos los oficios se basan en la fidelización. Si el tuyo vive sobre todo de "
             "clientes nuevos, deja esta opción desactivada.");
}
QString thresholdHeading()
{
    return t("Seuil d'inactivité", "Umbral de inactividad");
}
QString thresholdText(int days)
{
    return t("Un client est « à relancer » après %1 jours sans rendez-vous.",
             "Un cliente está « por reactivar » tras %1 días sin cita.")
        .arg(days);
}
QString offerHeading()
{
    return t("Offre de retour", "Oferta de regreso");
}
QString offerText()
{
    return t("La remise accordée au client quand il reprend rendez-vous après votre relance. "
             "Elle s'applique automatiquement à sa prochaine réservation.",
             "El descuento que recibe el cliente cuando vuelve a reservar tras tu mensaje. Se "
             "aplica automáticamente en su próxima cita.");
}
QString percentChip()
{
    return t("Pourcentage", "Porcentaje");
}
QString amountChip()
{
    return t("Montant fixe", "Monto fijo");
}
QString valueLabel()
{
    return t("Valeur", "Valor");
}
QString valueSuffix(shared::ReactivationReward type)
{
    return type == shared::ReactivationReward::Percent ? QStringLiteral("%") : currencyMark();
}

QString valueProblemText(shared::RewardValueProblem problem, shared::ReactivationReward type)
{
    switch (problem) {
    case shared::RewardValueProblem::AbovePercent:
        return t("Un pourcentage va de 1 à 100.", "Un porcentaje va de 1 a 100.");
    case shared::RewardValueProblem::NotANumber:
    case shared::RewardValueProblem::NotPositive:
        break;
    }
    return type == shared::ReactivationReward::Percent
               ? t("Indique un pourcentage de 1 à 100.", "Indica un porcentaje de 1 a 100.")
               : t("Indique un montant supérieur à 0.", "Indica un monto mayor que 0.");
}

QString validityHeading()
{
    return t("Validité de l'offre", "Validez de la oferta");
}
QString validityText(int days)
{
    return t("L'offre reste valable %1 jours après l'envoi.",
             "La oferta sigue válida %1 días tras el envío.")
        .arg(days);
}
QString validityChip(int days)
{
    switch (days) {
    case 7:
        return t("1 semaine", "1 semana");
    case 14:
        return t("2 semaines", "2 semanas");
    case 30:
        return t("1 mois", "1 mes");
    case 60:
        return t("2 mois", "2 meses");
    default:
        return t("3 mois", "3 meses");
    }
}
QString messageHeading()
{
    return t("Message personnalisé", "Mensaje personalizado");
}
QString messageText()
{
    return t("Optionnel. Remplace le message amical par défaut envoyé au client.",
             "Opcional. Reemplaza el mensaje amistoso por defecto enviado al cliente.");
}
QString messageHint()
{
    return t("Ex : Ça fait longtemps ! On serait ravis de vous revoir 💛",
             "Ej: ¡Hace tiempo que no te vemos! Nos encantaría recibirte 💛");
}
QString saveLabel()
{
    return t("Enregistrer", "Guardar");
}
QString savedText()
{
    return t("Réglages enregistrés", "Ajustes guardados");
}
QString saveFailedText(const QString &reason)
{
    return t("Erreur", "Error") + QStringLiteral(" : ") + reason;
}
QString ownerOnlyText()
{
    return t("Seul le propriétaire du salon peut modifier ces réglages.",
             "Solo el propietario del salón puede modificar estos ajustes.");
}

std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"segmentsPageTitle", &segmentsPageTitle},
        {"bestTab", &bestTab},
        {"regularsTab", &regularsTab},
        {"atRiskTab", [] { return atRiskTab(3); }},
        {"settingsTitle", &settingsTitle},
        {"emptyText", [] { return emptyText(3); }},
        {"positionText", [] { return positionText(3); }},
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
        {"valueSuffix(Percent)", [] { return valueSuffix(shared::ReactivationReward::Percent); }},
        {"valueSuffix(Amount)", [] { return valueSuffix(shared::ReactivationReward::Amount); }},
    };
    return texts;
}

} // namespace brisq::app::segments

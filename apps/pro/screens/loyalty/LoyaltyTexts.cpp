/*
 * Supplies the fixed French and Spanish wording of the loyalty screens. Each function hands both
 * texts to pickText through the local helper t, so every phrase is kept as a pair in one place.
 * Two functions return four-entry lists that line up by position with each other, and nearStatus
 * builds a client's distance to a reward from its ready flag, its remaining count and the counting
 * mode.
 */
#include "apps/pro/screens/loyalty/LoyaltyTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "shared_lib/constants/LoyaltyReachProcedures.h"

#include <algorithm>

namespace brisq::app::loyaltytext {

namespace {

namespace bucket = shared::tables::loyalty_bucket;

// Converts both literals from UTF-8 so the accents survive, and lets pickText choose between them.
QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

} // namespace

QString title() { return t("Fidélité", "Fidelidad"); }
QString clientsLoyalty() { return t("Fidélité de vos clients", "Fidelidad de tus clientes"); }
QString settings() { return t("Paramètres fidélité", "Ajustes de fidelidad"); }
QString communicate() { return t("Communiquer", "Comunicar"); }
QString clientPoints() { return t("Points des clients", "Puntos de clientes"); }
QString rewardsCaption() { return t("Récompenses utilisées · 30 jours", "Recompensas usadas · 30 días"); }
QString discountsApplied() { return t("remises appliquées", "descuentos aplicados"); }
QString freeServices() { return t("services offerts", "servicios gratis"); }
QString valueGranted() { return t("valeur accordée", "valor otorgado"); }
QString inactive()
{
    return t("Activez votre programme de fidélité pour voir vos clients ici.",
             "Activa tu programa de fidelidad para ver a tus clientes aquí.");
}
QString noLoyalClients() { return t("Pas encore de clients fidèles", "Aún no hay clientes fieles"); }
QString nearHeading() { return t("Au bord de leur récompense", "Al borde de su recompensa"); }
QString unknownClient() { return t("Inconnu", "Desconocido"); }

// Labels by position: entry i captions the bucket whose key is entry i of bucketNames for the same
// mode, so the two lists must keep the same order and length.
QStringList bucketLabels(bool points)
{
    if (points)
        return {t("0 point", "0 puntos"), t("1-99 points", "1-99 puntos"),
                t("100-499 points", "100-499 puntos"), t("500+ points", "500+ puntos")};
    return {t("Pas encore de récompense", "Sin recompensa aún"), t("1 récompense", "1 recompensa"),
            t("2 récompenses", "2 recompensas"), t("3+ récompenses", "3+ recompensas")};
}

// Keys in the same order as bucketLabels; the first key is shared by both modes, while the other
// three differ by mode.
QStringList bucketNames(bool points)
{
    if (points)
        return {QString(bucket::zero), QString(bucket::low), QString(bucket::mid), QString(bucket::high)};
    return {QString(bucket::zero), QString(bucket::one), QString(bucket::two), QString(bucket::threePlus)};
}

QString nearStatus(const shared::NearRewardClient &client, bool points)
{
    // Checked first, so a ready client shows the ready text whatever remaining holds.
    if (client.ready)
        return t("Récompense prête", "Recompensa lista");
    if (points)
        return QString::number(client.remaining) + QStringLiteral(" pts");
    // The true count of visits still missing (never "1 visite" for a client three away).
    const int visits = std::max(client.remaining, 1);
    // The count goes to plural with the French and Spanish singular/plural pairs; 3 gives "3
    // visites" or "3 visitas".
    return QString::number(visits) +
           AppLocalizationsX::l10n().plural(visits, PluralForms(QStringLiteral(" visite"), QStringLiteral(" visites")),
                                            PluralForms(QStringLiteral(" visita"), QStringLiteral(" visitas")));
}

QString othersLine(int others)
{
    // For example, 4 gives "+4 autres" or "+4 más"; the count is shown as given.
    return QStringLiteral("+") + QString::number(others) + t(" autres", " más");
}

} // namespace brisq::app::loyaltytext

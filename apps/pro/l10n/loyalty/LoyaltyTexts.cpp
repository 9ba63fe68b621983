/*
 * Supplies the loyalty dashboard's texts. Each function hands a French and a Spanish wording to
 * pickText, which returns the one for the interface language; a few reuse the shared common labels
 * instead. bucketLabels and bucketNames both give four entries in the same order, zero bucket
 * first, so the label at index i names the bucket at index i. nearStatus turns a client's ready
 * flag and remaining count into a row status, and catalogueTexts lists the texts under string keys
 * for the catalogue.
 */
#include "apps/pro/l10n/loyalty/LoyaltyTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "shared_lib/constants/LoyaltyReachProcedures.h"

#include <algorithm>

namespace brisq::app::loyaltytext {

namespace {

namespace bucket = shared::tables::loyalty_bucket;

} // namespace

// Returns the shared common label rather than its own wording, so the word reads the same here as
// wherever else that label is used; communicate and unknownClient follow the same pattern.
QString title()
{
    return common::loyaltyLabel();
}
QString clientsLoyalty()
{
    return pickText(QStringLiteral("Fidélité de vos clients"),
                    QStringLiteral("Fidelidad de tus clientes"));
}
QString settings()
{
    return pickText(QStringLiteral("Paramètres fidélité"), QStringLiteral("Ajustes de fidelidad"));
}
QString communicate()
{
    return common::communicateLabel();
}
QString clientPoints()
{
    return pickText(QStringLiteral("Points des clients"), QStringLiteral("Puntos de clientes"));
}
QString rewardsCaption()
{
    return pickText(QStringLiteral("Récompenses utilisées · 30 jours"),
                    QStringLiteral("Recompensas usadas · 30 días"));
}
QString discountsApplied()
{
    return pickText(QStringLiteral("remises appliquées"), QStringLiteral("descuentos aplicados"));
}
QString freeServices()
{
    return pickText(QStringLiteral("services offerts"), QStringLiteral("servicios gratis"));
}
QString valueGranted()
{
    return pickText(QStringLiteral("valeur accordée"), QStringLiteral("valor otorgado"));
}
QString inactive()
{
    return pickText(
        QStringLiteral("Activez votre programme de fidélité pour voir vos clients ici."),
        QStringLiteral("Activa tu programa de fidelidad para ver a tus clientes aquí."));
}
QString noSalonProgramme()
{
    return pickText(QStringLiteral("Le salon n'a pas encore de programme de fidélité."),
                    QStringLiteral("El salón aún no tiene programa de fidelidad."));
}
QString noLoyalClients()
{
    return pickText(QStringLiteral("Pas encore de clients fidèles"),
                    QStringLiteral("Aún no hay clientes fieles"));
}
QString nearHeading()
{
    return pickText(QStringLiteral("Au bord de leur récompense"),
                    QStringLiteral("Al borde de su recompensa"));
}
QString unknownClient()
{
    return common::unknownLabel();
}

// Points mode names spend ranges (0, 1-99, 100-499, 500+); visits mode counts earned rewards
// (none, 1, 2, 3+). The order must stay in step with bucketNames, or a label would sit over the
// wrong bucket.
QStringList bucketLabels(bool points)
{
    if (points)
        return {pickText(QStringLiteral("0 point"), QStringLiteral("0 puntos")),
                pickText(QStringLiteral("1-99 points"), QStringLiteral("1-99 puntos")),
                pickText(QStringLiteral("100-499 points"), QStringLiteral("100-499 puntos")),
                pickText(QStringLiteral("500+ points"), QStringLiteral("500+ puntos"))};
    return {
        pickText(QStringLiteral("Pas encore de récompense"), QStringLiteral("Sin recompensa aún")),
        pickText(QStringLiteral("1 récompense"), QStringLiteral("1 recompensa")),
        pickText(QStringLiteral("2 récompenses"), QStringLiteral("2 recompensas")),
        pickText(QStringLiteral("3+ récompenses"), QStringLiteral("3+ recompensas"))};
}

// Names come from the shared bucket table constants; index 0 is the zero bucket in both modes,
// then low/mid/high for points or one/two/threePlus for visits.
QStringList bucketNames(bool points)
{
    if (points)
        return {QString(bucket::zero), QString(bucket::low), QString(bucket::mid),
                QString(bucket::high)};
    return {QString(bucket::zero), QString(bucket::one), QString(bucket::two),
            QString(bucket::threePlus)};
}

// The ready flag is checked first, so a ready client shows "Récompense prête" whatever its
// remaining count. In points mode the number is followed by " pts" in both languages, e.g.
// remaining 40 gives "40 pts".
QString nearStatus(const shared::NearRewardClient &client, bool points)
{
    if (client.ready)
        return pickText(QStringLiteral("Récompense prête"), QStringLiteral("Recompensa lista"));
    if (points)
        return QString::number(client.remaining) + QStringLiteral(" pts");
    // The true count of visits still missing (never "1 visite" for a client three away).
    const int visits = std::max(client.remaining, 1);
    // The same clamped value feeds both the number and the plural choice, so they always agree:
    // remaining 3 gives "3 visites" / "3 visitas", and remaining 0 on a client not yet ready gives
    // "1 visite".
    return QString::number(visits) +
           AppLocalizationsX::l10n().plural(
               visits, PluralForms(QStringLiteral(" visite"), QStringLiteral(" visites")),
               PluralForms(QStringLiteral(" visita"), QStringLiteral(" visitas")));
}

// Builds "+3 autres" / "+3 más" for 3; the plus sign and number are the same in both languages and
// only the trailing word changes.
QString othersLine(int others)
{
    return QStringLiteral("+") + QString::number(others) +
           pickText(QStringLiteral(" autres"), QStringLiteral(" más"));
}

// The array is static, so it is built once on the first call and the returned span stays valid
// afterwards. othersLine takes an argument, so its entry is wrapped in a lambda that reads it with
// the sample count 3.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"title", &title},
        {"clientsLoyalty", &clientsLoyalty},
        {"settings", &settings},
        {"communicate", &communicate},
        {"clientPoints", &clientPoints},
        {"rewardsCaption", &rewardsCaption},
        {"discountsApplied", &discountsApplied},
        {"freeServices", &freeServices},
        {"valueGranted", &valueGranted},
        {"inactive", &inactive},
        {"noSalonProgramme", &noSalonProgramme},
        {"noLoyalClients", &noLoyalClients},
        {"nearHeading", &nearHeading},
        {"unknownClient", &unknownClient},
        {"othersLine", [] { return othersLine(3); }},
    };
    return texts;
}

} // namespace brisq::app::loyaltytext

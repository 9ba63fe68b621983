/*
 * Supplies the fixed French and Spanish labels of the reviews screen: the summary, the rating
 * criteria, the employee filters and the statistics card. Each label is a single pickText call
 * with no arguments, and catalogueTexts exposes them all by name.
 */
#include "apps/pro/l10n/reviews/ReviewTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::reviewtext {

QString averageRatingLabel()
{
    return pickText(QStringLiteral("Note moyenne"), QStringLiteral("Nota media"));
}

QString yourReviewsCapsTitle()
{
    // Both forms are capitalised in the literal itself, so no case conversion happens at run time.
    return pickText(QStringLiteral("VOS AVIS CLIENTS"), QStringLiteral("TUS RESEÑAS"));
}

QString noReviewYetText()
{
    return pickText(QStringLiteral("Aucun avis pour le moment"),
                    QStringLiteral("Sin reseñas por ahora"));
}

QString welcomeCriterion()
{
    return pickText(QStringLiteral("Accueil"), QStringLiteral("Recepción"));
}

QString cleanlinessCriterion()
{
    return pickText(QStringLiteral("Propreté"), QStringLiteral("Limpieza"));
}

QString settingCriterion()
{
    return pickText(QStringLiteral("Cadre & Ambiance"), QStringLiteral("Ambiente"));
}

QString serviceQualityCriterion()
{
    return pickText(QStringLiteral("Qualité de la prestation"),
                    QStringLiteral("Calidad del servicio"));
}

QString averageRatingTitle()
{
    return pickText(QStringLiteral("Note moyenne des avis"),
                    QStringLiteral("Calificación promedio"));
}

QString allEmployeesLabel()
{
    return pickText(QStringLiteral("Tous les employés"), QStringLiteral("Todos los empleados"));
}

QString meOwnerLabel()
{
    // The Spanish form covers both genders with "propietario/a", while the French form uses one
    // word.
    return pickText(QStringLiteral("Moi (propriétaire)"), QStringLiteral("Yo (propietario/a)"));
}

QString myReviewsLabel()
{
    return pickText(QStringLiteral("Mes avis"), QStringLiteral("Mis reseñas"));
}

QString allOrganisationReviewsLabel()
{
    return pickText(QStringLiteral("Tous les avis de l'organisation"),
                    QStringLiteral("Todas las reseñas del negocio"));
}

// The trailing space is part of the text, so a name can be appended directly with no separator.
QString byPrefix()
{
    return pickText(QStringLiteral("par "), QStringLiteral("por "));
}

QString professionalLabel()
{
    return pickText(QStringLiteral("Professionnel"), QStringLiteral("Profesional"));
}

QString allReviewsLabel()
{
    return pickText(QStringLiteral("Tous les avis"), QStringLiteral("Todas las reseñas"));
}

QString noReviewOnPeriodText()
{
    return pickText(QStringLiteral("Aucun avis sur cette période"),
                    QStringLiteral("Sin reseñas en este período"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // Built once as a function-local static, so the returned span stays valid. No function here
    // takes arguments, so each entry points straight at its function, and its key repeats the
    // function's name.
    static const CatalogueText texts[] = {
        {"averageRatingLabel", &averageRatingLabel},
        {"yourReviewsCapsTitle", &yourReviewsCapsTitle},
        {"noReviewYetText", &noReviewYetText},
        {"welcomeCriterion", &welcomeCriterion},
        {"cleanlinessCriterion", &cleanlinessCriterion},
        {"settingCriterion", &settingCriterion},
        {"serviceQualityCriterion", &serviceQualityCriterion},
        {"averageRatingTitle", &averageRatingTitle},
        {"allEmployeesLabel", &allEmployeesLabel},
        {"meOwnerLabel", &meOwnerLabel},
        {"myReviewsLabel", &myReviewsLabel},
        {"allOrganisationReviewsLabel", &allOrganisationReviewsLabel},
        {"byPrefix", &byPrefix},
        {"professionalLabel", &professionalLabel},
        {"allReviewsLabel", &allReviewsLabel},
        {"noReviewOnPeriodText", &noReviewOnPeriodText},
    };
    return texts;
}

} // namespace brisq::app::reviewtext

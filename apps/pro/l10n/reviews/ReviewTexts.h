#pragma once

// The reviews' words: summary, criteria, filters and statistics card.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::reviewtext {

QString averageRatingLabel();          // "Note moyenne"
QString yourReviewsCapsTitle();        // "VOS AVIS CLIENTS"
QString noReviewYetText();             // "Aucun avis pour le moment"
QString welcomeCriterion();            // "Accueil"
QString cleanlinessCriterion();        // "Propreté"
QString settingCriterion();            // "Cadre & Ambiance"
QString serviceQualityCriterion();     // "Qualité de la prestation"
QString averageRatingTitle();          // "Note moyenne des avis"
QString allEmployeesLabel();           // "Tous les employés"
QString meOwnerLabel();                // "Moi (propriétaire)"
QString myReviewsLabel();              // "Mes avis"
QString allOrganisationReviewsLabel(); // "Tous les avis de l'organisation"
QString byPrefix();                    // "par "
QString professionalLabel();           // "Professionnel"
QString allReviewsLabel();             // "Tous les avis"
QString noReviewOnPeriodText();        // "Aucun avis sur cette période"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::reviewtext

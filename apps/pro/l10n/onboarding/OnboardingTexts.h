#pragma once

// The onboarding pages' words.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::onboardingtext {

QString spaceReadyTourText();    // "Votre espace Brisqueval Pro est prêt. Voici..."
QString allReadyTitle();         // "Tout est prêt !"
QString startWithServicesText(); // "Commencez par ajouter vos services et config..."
QString openMySpaceLabel();      // "Accéder à mon espace"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::onboardingtext

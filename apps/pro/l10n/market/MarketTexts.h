#pragma once

// The market choice screen's words.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::markettext {

QString marketDetectedTitle();   // "Marché détecté"
QString locationMatchesPrefix(); // "Nous avons détecté que votre localisation co..."
QString changeMarketLabel();     // "Changer de marché"
QString selectMarketHeading();   // "Sélectionnez votre marché"
QString choiceIsFinalText();     // "Ce choix est définitif. Il ne pourra pas êtr..."
QString continueWithPrefix();    // "Continuer avec "
QString choiceNotSavedText();    // "Votre choix n'a pas pu être enregistré. Réessayez."

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::markettext

#pragma once

// The shared widgets' words: fields, pickers, confirmations and empty states.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::widgettext {

QString showPasswordLabel(); // "Afficher le mot de passe"
QString hidePasswordLabel(); // "Masquer le mot de passe"
QString searchLabel();       // "Rechercher"
QString twoWeeksLabel();     // "2 semaines"
QString orWord();            // "ou"
QString clearLabel();        // "Effacer"
QString chooseColourTitle(); // "Choisir une couleur"
QString recommendedTab();    // "Recommandé"
QString paletteTab();        // "Palette"
QString hexCodeLabel();      // "Code hex"
QString hideKeyboardLabel(); // "Masquer le clavier"
QString servicesLabel();     // "Services"
QString noResultText();      // "Aucun résultat."

QString confirmSignOutText();         // "Voulez-vous vraiment vous déconnecter ?"
QString signedOutText();              // "Vous avez été déconnecté"
QString signOutErrorPrefix();         // "Erreur lors de la déconnexion : "
QString irreversibleActionText();     // "Cette action est irréversible."
QString unsavedChangesTitle();        // "Modifications non enregistrées"
QString leaveWithoutSavingQuestion(); // "Voulez-vous quitter sans enregistrer ?"
QString stayLabel();                  // "Rester"
QString leaveWithoutSavingLabel();    // "Quitter sans enregistrer"
QString somethingWentWrongTitle();    // "Oups, une erreur est survenue"
QString checkConnectionText();        // "Vérifiez votre connexion et réessayez."
QString ownerOnlyAccessText();        // "Accès réservé au propriétaire de l'organisat..."
QString refreshLabel();               // "Actualiser"

QString noteNotReadText(); // "La note n'a pas pu être lue. Vérifiez votre..."
QString minuteLabel();     // "Minute"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::widgettext

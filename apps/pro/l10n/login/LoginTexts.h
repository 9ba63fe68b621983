#pragma once

// The sign-in screen's and the forgotten password dialog's words.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::logintext {

QString forgotPasswordTitle();    // "Mot de passe oublié"
QString emailRequiredLabel();     // "Email *"
QString checkEmailText();         // "Vérifiez votre adresse email et réessayez."
QString wrongCredentialsText();   // "Email ou mot de passe incorrect"
QString taglineText();            // "Fait pour les journées pleines"
QString gestureFirstText();       // "Le geste d’abord."
QString restFollowsText();        // "Le reste suit."
QString signInRuleText();         // "Connexion"
QString welcomeBackTitle();       // "Bon retour."
QString waitingForYouText();      // "Votre agenda, vos acomptes et vos chiffres v..."
QString workEmailLabel();         // "Email professionnel"
QString forgotPasswordLink();     // "Mot de passe oublié ?"
QString signInLabel();            // "Se connecter"
QString createProAccountLabel();  // "Créer un compte Pro"
QString sessionExpiredText();     // "Votre session a expiré. Reconnectez-vous."
QString unexpectedErrorText();    // "Une erreur inattendue est survenue. Veuillez..."
QString proAccountNotFoundText(); // "Compte professionnel non trouvé"
QString resetEmailSentText();     // "Email de réinitialisation envoyé. Vérifiez v..."

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::logintext

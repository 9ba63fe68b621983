#pragma once

// The sign-up screens' words: form, checks and confirmation.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::signuptext {

QString signupTitle();              // "Inscription Pro"
QString checkYourEmailTitle();      // "Vérifiez votre e-mail"
QString checkSpamHint();            // "Pensez à vérifier vos courriers indésirables..."
QString goToSignInLabel();          // "Aller à la connexion"
QString attachPositionLabel();      // "Joindre la position actuelle de cet appareil..."
QString selectServicesPrompt();     // "Sélectionnez les services que vous proposez"
QString offerPetServicesQuestion(); // "Proposez-vous des services pour animaux ?"
QString acceptTermsLabel();         // "J'accepte les CGU de Brisqueval"
QString createMyProAccountLabel();  // "Créer mon compte Pro"
QString acceptTermsRequiredText();  // "Cochez « J'accepte les CGU de Brisqueval » p..."
QString phoneRequiredText();        // "Numéro de téléphone requis"
QString invalidFormatText();        // "Format invalide"
QString emailRequiredText();        // "Email requis"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::signuptext

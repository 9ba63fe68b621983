#pragma once

// The words of the profile tab, its desktop page and its account dialogs, in both languages.
#include "shared_lib/auth/AccountSecurity.h"
#include "shared_lib/profile/ProfileSummary.h"

#include <QDate>
#include <QString>

#include <exception>
#include <optional>

namespace brisq::app::profile {

// "4.5 · 12 avis" / "4.5 · 1 reseña"; the rating alone without reviews; "" for a rating of 0.
QString ratingLineText(double rating, int reviewCount);

// "Réservations ouvertes jusqu'au 03 mars 2026" or "Pas de limite".
QString bookingHorizonText(const std::optional<QDate> &horizon);
QString bookingHorizonTitle(); // "Limiter les réservations à l'avance"

// "Changer le mot de passe", the dialog's checks and failures.
QString changePasswordTitle();
QString passwordProblemText(shared::PasswordChangeProblem problem);
QString passwordGenericFailureText(); // "Impossible de modifier le mot de passe. Réessayez."
QString wrongPasswordText();          // "Mot de passe incorrect."

// "Supprimer mon compte"; the snack bar of a failed deletion: the wrong password, or
// "Échec de la suppression : " and the failure (a refusal of the backend in words).
QString deleteAccountTitle();
QString deletionFailureText(const std::exception_ptr &failure);

// "fr" for the Côte d'Ivoire market, "es" otherwise: the legal pages' language.
QString legalPageLanguage();

QString cancelText(); // "Annuler" / "Cancelar"
QString saveText();   // "Enregistrer" / "Guardar"

} // namespace brisq::app::profile

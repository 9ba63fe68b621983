#pragma once

// The words several families of texts share, each defined once.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <optional>
#include <span>

namespace brisq::app::common {

// Actions
QString cancelLabel();          // "Annuler"
QString deleteLabel();          // "Supprimer"
QString saveLabel();            // "Enregistrer"
QString closeLabel();           // "Fermer"
QString editLabel();            // "Modifier"
QString addLabel();             // "Ajouter"
QString retryLabel();           // "Réessayer"
QString backLabel();            // "Retour" / "Volver"
QString titleBarBackLabel();    // "Retour" / "Atrás"
QString nextLabel();            // "Suivant"
QString previousLabel();        // "Précédent"
QString confirmLabel();         // "Confirmer"
QString validateLabel();        // "Valider"
QString refuseLabel();          // "Refuser"
QString sendLabel();            // "Envoyer"
QString shareLabel();           // "Partager"
QString skipLabel();            // "Passer"
QString signOutLabel();         // "Déconnexion"
QString choosePhotoLabel();     // "Choisir une photo"
QString newAppointmentLabel();  // "Nouveau RDV"
QString openAppointmentLabel(); // "Ouvrir le RDV"
QString newServiceLabel();      // "Nouveau service"
QString yesLabel();             // "Oui"
QString noLabel();              // "Non"

// People and roles
QString clientLabel();           // "Client"
QString clientsLabel();          // "Clients"
QString unknownClientLabel();    // "Client inconnu"
QString employeeLabel();         // "Employé" / "Empleado"
QString employeeRoleLabel();     // "Employé" / "Empleado/a"
QString ownerRoleLabel();        // "Propriétaire"
QString collaboratorRoleLabel(); // "Collaborateur"
// A `professionals` role as a person reads it: the owner's, the collaborator's, and the
// employee's for any other (a row without a role is an employee's).
QString roleLabel(const QString &role);
QString providerLabel();         // "Prestataire"
QString meLabel();               // "Moi"
QString teamLabel();             // "Équipe"
QString organisationLabel();     // "Organisation"

// The salon's things
QString serviceLabel();          // "Service"
QString treatmentLabel();        // "Prestation"
QString myServicesLabel();       // "Mes services"
QString noServiceDefinedText();  // "Aucun service défini"
// The person performs no service yet, so no client could book a slot: the signed-in user
// (self) or the staff member named ("Cette personne" without a name).
QString noServiceYetText(bool self, const QString &name);
QString appointmentsLabel();     // "Rendez-vous"
QString sessionPrefix();         // "Séance "
QString availabilityLabel();     // "Disponibilités"
QString openingLabel();          // "Ouverture"
QString closingLabel();          // "Fermeture"
QString closedLabel();           // "Fermé"
QString loyaltyLabel();          // "Fidélité"
QString loyaltyProgrammeLabel(); // "Programme de fidélité"
QString communicateLabel();      // "Communiquer"
QString profileLabel();          // "Profil"
QString profilePhotoLabel();     // "Photo de profil"
QString salonPhotosLabel();      // "Photos de l'organisation"
QString personalPhoneLabel();    // "Téléphone personnel"
QString passwordLabel();         // "Mot de passe"
QString notificationsLabel();    // "Notifications"
QString bookOnBrisquevalText();  // "Réservez sur Brisqueval"

// Money
QString depositLabel();                // "Acompte"
QString depositsLabel();               // "Acomptes"
QString depositValidatedLabel();       // "Acompte validé"
QString paymentProofLabel();           // "Justificatif de paiement"
QString proofAwaitingValidationText(); // "Justificatif reçu — en attente de validation"
QString amountPrefix();                // "Montant : "
QString fixedAmountLabel();            // "Montant fixe"
QString percentageLabel();             // "Pourcentage"
QString averageBasketLabel();          // "Panier moyen"

// Time
QString todayLabel();   // "Aujourd'hui"
QString hourLabel();    // "Heure"
QString weekLabel();    // "Semaine"
QString monthLabel();   // "Mois"
QString startLabel();   // "Début"
QString endDateLabel(); // "Date de fin"

// States and choices
QString allLabel();       // "Tous"
QString othersLabel();    // "Autres"
QString customLabel();    // "Personnalisé"
QString unknownLabel();   // "Inconnu"
QString requiredLabel();  // "Obligatoire"
QString optionalLabel();  // "Optionnel"
QString pendingLabel();   // "En attente"
QString cancelledLabel(); // "Annulé"
QString noShowLabel();    // "Non présenté"
QString completedLabel(); // "Terminé"
QString noShowsLabel();   // "No-shows"
// The words of the statuses the system writes once an appointment is over, wherever a status
// is shown: "completed" → completedLabel, "no_show" → noShowLabel; none for the others, which
// each view words itself.
std::optional<QString> endedStatusLabel(const QString &status);

// Messages
QString errorTitle();               // "Erreur"
QString errorPrefix();              // "Erreur : "
QString welcomeText();              // "Bienvenue !"
QString noDataForPeriodText();      // "Aucune donnée sur cette période"
QString loadFailedText();           // "Impossible de charger les données. Vérifiez..."
QString connectionLostText();       // "Connexion au service perdue"
QString sharingUnavailableText();   // "Le partage n'est pas disponible sur cet app..."
QString fillAllFieldsText();        // "Veuillez remplir tous les champs"
QString invalidEmailText();         // "Adresse email invalide"
QString atLeastSixCharactersText(); // "Au moins 6 caractères"
QString passwordsDifferText();      // "Les mots de passe ne correspondent pas"
QString lowContrastText();          // "Contraste insuffisant avec le texte : cette..."

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::common

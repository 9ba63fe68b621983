#pragma once

// The staff screens' words: the list, the invitation, editing and archiving sheets.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <exception>
#include <span>

namespace brisq::app::staff {

// The role's name in the choices of the invitation and editing sheets: "Employé" /
// "Empleado/a", "Collaborateur" / "Colaborador/a".
QString roleChoiceName(const QString &role);

// A failure's reason after a prefix: the owner-only wording for a refusal of the access rules,
// else the failure's reason (failureReason).
QString failureText(const std::exception_ptr &failure);

// The staff screens' labels and messages
QString invalidEmailText();        // "Adresse e-mail invalide"
QString addMemberTitle();          // "Ajouter un membre d'équipe"
QString chooseRoleHint();          // "Choisissez le rôle du nouveau membre"
QString firstNameFieldLabel();     // "Prénom *"
QString lastNameFieldLabel();      // "Nom de famille *"
QString workEmailFieldLabel();     // "Email professionnel *"
QString memberRoleHeading();       // "Rôle du membre"
QString collaboratorRoleHint();    // "Voit l'agenda de l'équipe en lecture seule ;..."
QString employeeRoleHint();        // "Peut gérer ses services, promotions et stati..."
QString createAndInviteLabel();    // "Créer le compte et envoyer l'invitation"
QString onlyOwnerAddsText();       // "Seul le propriétaire peut ajouter des membre..."
QString emailTakenText();          // "Cet email est déjà utilisé par un autre comp..."
QString ownerOnlyAccessText();     // "Accès réservé au propriétaire"
// "Erreur d'authentification (" + the function's reply code + ")".
QString authenticationErrorText(const QString &code);
QString accountCreatedText();      // "Compte créé et invitation envoyée ✅"
QString ownerSuffix();             // " (propriétaire)"
QString archiveQuestion();         // "Archiver %1 ?"
QString oneUpcomingText();         // "1 RDV à venir"
QString manyUpcomingText();        // "%1 RDV à venir"
QString nothingUpcomingText();     // "%1 n'a aucun RDV à venir.\n\nSon profil sera..."
QString upcomingChoiceHeading();   // "Que faire de ces rendez-vous ?"
QString reassignBusyText();        // "Cette personne est déjà prise à ces heures ;..."
QString reassignToLabel();         // "Réassigner à"
QString cancelAllLabel();          // "Annuler tous les RDV"
QString clientsNotifiedText();     // "Les clients recevront une notification d'ann..."
QString saveChangesLabel();        // "Enregistrer les modifications"
QString editEmployeeTitle();       // "Modifier employé"
QString bioFieldLabel();           // "Bio / Présentation"
QString bioFieldHint();            // "Décrivez brièvement ce professionnel..."
QString unavailableForNowHint();   // "Indisponible pour le moment"
QString websiteFieldLabel();       // "Site web / Portfolio"
QString roleFieldLabel();          // "Rôle"
QString bookableTitle();           // "Peut être réservé par les clients"
QString bookableHint();            // "Activez pour que les clients puissent prendr..."
QString saveErrorPrefix();         // "Erreur lors de la sauvegarde : "
QString employeeUpdatedText();     // "Employé mis à jour avec succès"
QString collaboratorBadge();       // "Collaborateur"
QString inactiveBadge();           // "inactif"
QString thisEmployeeText();        // "cet employé"
QString staffScreenTitle();        // "Gestion des employés"
QString addEmployeeLabel();        // "Ajouter un employé"
QString onlyOwnerManagesText();    // "Seul le propriétaire peut gérer les employés"
QString noEmployeeTitle();         // "Aucun employé pour le moment"
QString noEmployeeMessage();       // "Ajoutez votre premier collaborateur pour par..."

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::staff

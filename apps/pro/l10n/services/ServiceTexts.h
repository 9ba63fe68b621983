#pragma once

// The texts of the service form and the services list: currency and payment wording of the
// market in force, the fields' labels and checks' messages, the price line of a service, the
// wording of failed writes.
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/catalogue/ServiceChecks.h"

#include <QString>
#include <QVariantMap>

#include <exception>
#include <span>

namespace brisq::shared {
class MarketConfig;
}

namespace brisq::app::services {

// "Obligatoire", "Montant invalide", "Doit être > min", ...
QString fieldProblemMessage(shared::FieldProblem problem);

// The banner's message for a check that failed after the fields ("Sélectionnez au moins un
// jour", ...); empty for FieldInvalid, whose messages sit under the fields.
QString draftProblemMessage(const shared::DraftProblem &problem);

// What the banner says after a failed write: the draft's problem or the refusal in words,
// else "Erreur : " + what failed (the failure's own text goes to the log).
QString saveFailureMessage(const std::exception_ptr &failure);

// The price line of a service map: "À partir de 5000 FCFA", "100 – 150 FCFA", or the fixed
// price in the market's amount format.
QString servicePriceText(const QVariantMap &service);

// "Service sans nom" / "Servicio sin nombre" for a service without a name.
QString serviceNameText(const QVariantMap &service);

// "Obligatoire" / "Obligatorio", "Annuler" / "Cancelar", ... the words several places use.
QString requiredWord();
QString optionalWord();
QString cancelWord();
QString addWord();
QString saveWord();

// The first three letters of a weekday's name in the language in force ("Lun", "Mié").
QString weekdayShortName(int index);

// The service screens' labels and messages
QString groupOrderTitle();               // "Ordre des groupes"
QString dragToReorderHint();             // "Glissez pour réorganiser"
QString freeTextAnswerLabel();           // "Texte libre"
QString yesNoAnswerLabel();              // "Oui / Non"
QString multipleChoiceAnswerLabel();     // "Choix multiple"
QString addOptionLabel();                // "Ajouter une option"
QString newQuestionTitle();              // "Nouvelle question"
QString editQuestionTitle();             // "Modifier la question"
QString questionFieldLabel();            // "Question"
QString answerTypeFieldLabel();          // "Type de réponse"
QString typeFieldLabel();                // "Type"
QString requiredAnswerLabel();           // "Réponse obligatoire"
QString optionsHeading();                // "Options"
QString newOptionTitle();                // "Nouvelle option"
QString optionPlaceholder();             // "Option"
QString alertThresholdHint();            // "S'affiche quand il reste ce nombre de places..."
QString alertThresholdLabel();           // "Seuil d'alerte"
QString multiSessionTitle();             // "Service multi-séances"
QString multiSessionHint();              // "Ce service nécessite plusieurs rendez-vous"
QString sessionCountLabel();             // "Nombre de séances"
QString sessionInviteNote();             // "Le pro invite le client après chaque séance"
QString limitQuantityTitle();            // "Limiter la quantité"
QString limitQuantityHint();             // "Ex. : flash tattoo réservable une seule fois"
QString maxBookingsLabel();              // "Nombre maximum de réservations"
QString showRemainingTitle();            // "Afficher « Plus que X disponible(s) »"
QString showRemainingHint();             // "Avertit le client quand il reste peu de plac..."
QString groupAppointmentTitle();         // "RDV collectif"
QString groupAppointmentHint();          // "Plusieurs clients sur un même créneau (ex. c..."
QString seatsPerSlotLabel();             // "Places par créneau"
QString seatsPerSlotHint();              // "Capacité par défaut de chaque créneau"
QString specificCapacitiesHeading();     // "Capacités spécifiques"
QString specificCapacitiesHint();        // "Définir une capacité différente pour certain..."
QString addHourLabel();                  // "Ajouter une heure"
QString depositRequiredTitle();          // "Acompte requis"
QString depositAmountPrefix();           // "Montant de l'acompte ("
QString proofDeadlineHeading();          // "Délai limite pour envoyer le justificatif"
QString deadlineValueLabel();            // "Valeur"
QString deadlineUnitLabel();             // "Unité"
QString hoursUnitLabel();                // "Heure(s)"
QString daysUnitLabel();                 // "Jour(s)"
QString weeksUnitLabel();                // "Semaine(s)"
QString refundableDepositTitle();        // "Acompte remboursable"
QString acceptCardTitle();               // "Accepter le paiement par carte"
QString externalPaymentLinkHint();       // "Lien de paiement externe (Stripe, PayPal…)"
QString paymentLinkLabel();              // "Lien de paiement"
QString totalDurationPrefix();           // "Durée totale dans l'agenda : "
QString notDefinedText();                // "Non définie"
QString clientSendsProofNote();          // "Le client devra envoyer un justificatif de p..."
QString ownerOrCollaboratorOnlyNote();   // "Modifiable par le propriétaire ou collaborat..."
QString percentagePrefix();              // "Pourcentage : "
QString refundedOnCancelNote();          // "Remboursé au client s'il annule son rendez-v..."
QString keptOnCancelNote();              // "Conservé si le client annule (non remboursab..."
QString serviceNameFieldLabel();         // "Nom du service *"
QString pricingTypeLabel();              // "Type de tarification"
QString fixedPriceLabel();               // "Fixe"
QString fromPriceLabel();                // "À partir de"
QString priceRangeLabel();               // "Entre … et …"
QString exactPriceLaterNote();           // "Le prix exact sera défini après le rendez-vo..."
QString depositOnMaximumNote();          // "L'acompte (si activé) sera calculé sur le pr..."
QString descriptionFieldLabel();         // "Description"
QString groupFieldLabel();               // "Groupe (optionnel)"
QString groupFieldHint();                // "ex: Coiffure, Soins, Couleur…"
QString confirmationMessageLabel();      // "Message de confirmation / instructions"
QString questionnaireTitle();            // "Questionnaire avant réservation"
QString questionnaireHint();             // "Le client devra répondre avant de valider"
QString questionnaireQuestionsHeading(); // "Questions du questionnaire"
QString addQuestionLabel();              // "Ajouter une question"
QString serviceDurationHeading();        // "Durée du service"
QString hoursFieldLabel();               // "Heures"
QString minutesFieldLabel();             // "Minutes"
QString bufferTimeTitle();               // "Activer le temps de battement"
QString bufferTimeHint();                // "Temps de préparation entre deux rendez-vous"
QString bufferDurationLabel();           // "Durée du battement"
QString someDaysOnlyTitle();             // "Disponible certains jours uniquement"
QString someDaysOnlyHint();              // "Le service n'est proposé que les jours sélec..."
QString selectOneDayText();              // "Sélectionnez au moins un jour"
QString promotionTitle();                // "Activer une promotion"
QString promotionHint();                 // "Réduction temporaire sur ce service"
QString promotionTitleLabel();           // "Titre de la promotion"
QString promotionDescriptionLabel();     // "Description de la promotion"
QString promotionPercentLabel();         // "Pourcentage de réduction (%)"
QString untitledQuestionText();          // "Question sans texte"
QString organisationHoursText();         // "Horaires généraux de l'organisation"
QString saveServiceLabel();              // "Enregistrer le service"
QString editServiceTitle();              // "Modifier le service"
QString salonServiceReadOnlyText();      // "Ce service est celui du salon : seul le propr..."
QString reorderGroupsLabel();            // "Réorganiser les groupes"
QString orderSaveFailedText();           // "Erreur lors de la sauvegarde de l'ordre"
QString deleteServiceQuestion();         // "Supprimer le service ?"
QString serviceDeletedText();            // "Service supprimé"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::services

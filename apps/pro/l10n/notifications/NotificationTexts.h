#pragma once

// The notifications' words: titles by kind, filters, groups, detail and permission request.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::notificationtext {

QString detailDatePattern();                   // "EEEE d MMMM yyyy 'à' HH:mm"
QString markAsReadLabel();                     // "Marquer comme lu"
QString seeClientRecordLabel();                // "Voir fiche client"
QString cancellationReasonLabel();             // "Motif de l'annulation"
QString changeAcceptedText();                  // "Modification acceptée ✓"
QString changeRefusedText();                   // "Modification refusée ✗"
QString proposedDatePrefix();                  // "Date proposée : "
QString proposedServicePrefix();               // "Service proposé : "
QString dateAndTimeLabel();                    // "Date & heure"
QString statusRowLabel();                      // "Statut"
QString notesHeading();                        // "Notes"
QString seeInCalendarLabel();                  // "Voir dans le calendrier"
QString loyaltyRewardTitle();                  // "Récompense fidélité"
QString prepaymentProofTitle();                // "Justificatif de prépaiement"
QString autoCancelledTitle();                  // "RDV annulé automatiquement"
QString newAppointmentTitle();                 // "Nouveau rendez-vous"
QString birthdayThisWeekTitle();               // "Anniversaire cette semaine 🎂"
QString cancelledByClientTitle();              // "Annulé par le client"
QString rescheduledByClientTitle();            // "Reporté par le client"
QString proposalAcceptedTitle();               // "Proposition acceptée"
QString proposalRefusedTitle();                // "Proposition refusée"
QString proposalExpiredTitle();                // "Proposition expirée"
QString replyToRequestTitle();                 // "Réponse à votre demande"
QString newMessageTitle();                     // "Nouveau message"
QString newReviewTitle();                      // "Nouvel avis"
QString notificationTitle();                   // "Notification"
QString loyaltyRewardAppointmentTitle();       // "Rendez-vous récompense fidélité"
QString appointmentCancelledTitle();           // "Rendez-vous annulé"
QString appointmentCancelledByClientTitle();   // "Rendez-vous annulé par le client"
QString appointmentRescheduledByClientTitle(); // "Rendez-vous reporté par le client"
QString newClientReviewTitle();                // "Nouvel avis client"
QString requestAcceptedTitle();                // "Demande acceptée"
QString requestRefusedTitle();                 // "Demande refusée"
QString appointmentsFilter();                  // "RDV"
QString prepaymentFilter();                    // "Prépaiement"
QString cancelledFilter();                     // "Annulés"
QString proposalsFilter();                     // "Propositions"
QString yesterdayGroup();                      // "Hier"
QString thisWeekGroup();                       // "Cette semaine"
QString olderGroup();                          // "Plus ancien"
QString proofRefusedLateText();  // "Justificatif d'avance refusé, non renvoyé à..."
QString noAdvanceReceivedText(); // "Aucune avance reçue avant la date limite."
QString confirmedStatus();       // "Confirmé"
QString markAllReadLabel();      // "Tout lire"
QString noNotificationTitle();   // "Aucune notification"
QString changeFiltersHint();     // "Essayez de changer les filtres"
QString upToDateText();          // "Vous êtes à jour !"
QString allMarkedReadText();     // "Toutes les notifications marquées comme lues"

QString permissionTitle(); // "Nouveaux rendez-vous"
QString permissionText();  // "Soyez alerté instantanément dès qu'un client..."
QString enableLabel();     // "Activer"
QString laterLabel();      // "Plus tard"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::notificationtext

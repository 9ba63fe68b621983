#pragma once

// The agenda's words: day list, desktop view, detail panel, legend and statuses.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::agendatext {

QString selectDayPrompt();            // "Sélectionnez un jour"
QString noAppointmentThisDayText();   // "Aucun rendez-vous ce jour"
QString loyaltyRewardBadge();         // "Récompense fidélité"
QString priceToSetBadge();            // "Prix à définir"
QString awaitingClientReplyBadge();   // "En attente de réponse client"
QString dayViewLabel();               // "Jour"
QString shareMyAvailabilityLabel();   // "Partager mes dispos"
QString selectedAppointmentHeading(); // "Rendez-vous sélectionné"
QString priceLabel();                 // "Prix"
QString personalNoteLabel();          // "Note personnelle"
QString providersHeading();           // "Prestataires"
QString unavailableLabel();           // "Indisponible"
QString selectAppointmentHint();      // "Sélectionnez un rendez-vous dans l'agenda po..."
QString confirmedStatus();            // "Confirmé"
QString cancelledStatus();            // "Annulé"
QString toConfirmStatus();            // "À confirmer"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::agendatext

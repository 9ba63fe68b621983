#pragma once

// The guided tours' words: the first-run steps and the help buttons.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::tourtext {

QString gotItLabel();               // "Compris"
QString welcomeNameTitle();         // "Bienvenue, %1 !"
QString spaceReadyText();           // "Votre espace Brisqueval Pro est prêt. Voici..."
QString notificationsStepTitle();   // "Vos notifications"
QString notificationsStepText();    // "Nouvelles réservations, annulations, rappels..."
QString agendaStepText();           // "Visualisez et gérez tous vos rendez-vous. Ap..."
QString shareStepTitle();           // "Partager vos disponibilités"
QString shareStepText();            // "Générez une image de vos créneaux libres pou..."
QString clientsStepTitle();         // "Vos clients"
QString clientsStepText();          // "Retrouvez tous vos clients, leur historique..."
QString dashboardStepTitle();       // "Tableau de bord"
QString dashboardStepText();        // "Suivez vos revenus, le nombre de RDV et vos..."
QString resultsForecastStepTitle(); // "Résultats & prévisionnel"
QString resultsForecastStepText();  // "Basculez entre vos résultats réels et une pr..."
QString profileStepText();          // "Ici vous gérez vos prestations, vos horaires..."
QString servicesStepTitle();        // "Vos services & leurs options"
QString servicesStepText();         // "Créez vos prestations, regroupez-les et acti..."
QString activityStepTitle();        // "Gérez votre activité"
QString activityStepText();         // "Horaires d'ouverture, indisponibilités, équi..."
QString publicPageStepTitle();      // "Personnalisez Ma page pro"
QString publicPageStepText();       // "C'est votre vitrine côté client : photos, ga..."
QString replayHelpLabel();          // "Revoir l'aide"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::tourtext

#pragma once

// The texts of the loyalty dashboard and the loyalty block, in the interface language.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/loyalty/LoyaltyReach.h"

#include <QString>

#include <span>

namespace brisq::app::loyaltytext {

QString title();            // "Fidélité"
QString clientsLoyalty();   // "Fidélité de vos clients"
QString settings();         // "Paramètres fidélité"
QString communicate();      // "Communiquer"
QString clientPoints();     // "Points des clients"
QString rewardsCaption();   // "Récompenses utilisées · 30 jours"
QString discountsApplied(); // "remises appliquées"
QString freeServices();     // "services offerts"
QString valueGranted();     // "valeur accordée"
QString inactive();         // "Activez votre programme de fidélité pour voir vos clients ici."
QString noSalonProgramme(); // "Le salon n'a pas encore de programme de fidélité."
QString noLoyalClients();   // "Pas encore de clients fidèles"
QString nearHeading();      // "Au bord de leur récompense"
QString unknownClient();    // "Inconnu"

// The strip's four labels, in bucket order, for the distribution's mode.
QStringList bucketLabels(bool points);
// The bucket names in the strip's order.
QStringList bucketNames(bool points);

// A near-reward row's status: "Récompense prête" when ready; else in points "<n> pts", in
// visits "1 visite" / "<n> visites".
QString nearStatus(const shared::NearRewardClient &client, bool points);
// "+<n> autres" / "+<n> más".
QString othersLine(int others);

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::loyaltytext

#pragma once

// The loyalty programme's words: its checks, the points, and the settings, tiers and rewards
// screens' labels.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/loyalty/LoyaltyPointsService.h"
#include "shared_lib/loyalty/LoyaltyTiers.h"

#include <QString>

#include <exception>
#include <span>

namespace brisq::app::loyalty {

// The message that stops a save, in the interface language.
QString loyaltyProblemText(shared::LoyaltyProblem problem);

// What a failed deduction of points says: a short balance, a refused access, the network, or
// another failure, each its own words.
QString redeemFailureText(const std::exception_ptr &failure);

// " points" / " puntos" after a number.
QString pointsSuffix();

// The loyalty screens' labels and messages
QString decreaseTooltip();            // "Diminuer"
QString increaseTooltip();            // "Augmenter"
QString noClientWithPointsText();     // "Aucun client avec des points pour l'instant."
QString clientPointsTitle();          // "Points des clients"
QString rewardEveryText();            // "Une récompense tous les %1 rendez-vous"
QString clickSaveHint();              // "Cliquez sur Enregistrer pour sauvegarder vos..."
QString activateProgrammeTitle();     // "Activer le programme"
QString activateProgrammeHint();      // "Les clients verront leur progression"
QString programmeTypeHeading();       // "Type de programme"
QString programmeTypeHint();          // "Choisissez comment vos clients sont récompen..."
QString visitCardLabel();             // "Carte de visites"
QString loyaltyPointsLabel();         // "Points de fidélité"
QString pointsBySpendHint();          // "Des points selon le montant dépensé"
QString ownerOnlyProgrammeNote();     // "Seul le propriétaire du salon peut modifier..."
QString programmeSavedText();         // "Programme de fidélité enregistré"
QString firstCycleLabel();            // "1er cycle"
QString cycleOrdinalSuffix();         // "e cycle"
QString visitsPerCycleHeading();      // "Visites par cycle"
QString multiSessionsHeading();       // "Séances multiples"
QString multiSessionsQuestion();      // "Quelles séances d'un pack comptent pour la f..."
QString everySessionLabel();          // "Chaque séance"
QString everySessionHint();           // "Les séances 1, 2 et 3 comptent chacune"
QString firstSessionOnlyLabel();      // "Première séance uniquement"
QString firstSessionOnlyHint();       // "Seule la 1ère séance du pack est comptée"
QString lastSessionOnlyLabel();       // "Dernière séance uniquement"
QString lastSessionOnlyHint();        // "Seule la dernière séance du pack est comptée"
QString defaultRewardHeading();       // "Récompense par défaut"
QString defaultRewardHint();          // "Appliquée à tous les cycles non configurés c..."
QString pointsEarnedHeading();        // "Points gagnés"
QString pointsEarnedHint();           // "Vos clients cumulent des points automatiquem..."
QString rewardsHeading();             // "Récompenses"
QString rewardsPerCycleHeading();     // "Récompenses par cycle"
QString rewardsCatalogueHint();       // "Définissez ce que vos clients peuvent obteni..."
QString customCycleHint();            // "Personnalisez la récompense pour un cycle pr..."
QString noRewardDefinedText();        // "Aucune récompense définie — ajoutez-en au mo..."
QString noCustomCycleText();          // "Aucun cycle personnalisé — la récompense par..."
QString cyclePrefix();                // "Cycle "
QString tiersTitle();                 // "Grades clients"
QString tiersHint();                  // "Récompensez la fidélité dans la durée par un..."
QString tiersByPointsText();          // "Vos clients montent en grade selon les point..."
QString tiersByVisitsText();          // "Vos clients montent en grade selon le nombre..."
QString addTierLabel();               // "Ajouter"
QString tiersHeading();               // "Paliers"
QString useRewardLabel();             // "Utiliser"
QString otherAmountLabel();           // "Autre montant"
QString usePointsTitle();             // "Utiliser des points"
QString notEnoughPointsText();        // "Ce client n'a pas encore assez de points pou..."
QString pointsToDeductLabel();        // "Points à déduire"
QString grantedPerkLabel();           // "Avantage accordé (optionnel)"
QString discountChipLabel();          // "Réduction"
QString freeServiceChipLabel();       // "Service offert"
QString discountRangeText();          // "Entre 1 et 100 % : la remise reste à %1 %."
QString eligibleServicesHeading();    // "Services éligibles"
QString noSelectionAllServicesHint(); // "Aucune sélection = applicable à tous les ser..."
QString noServiceConfiguredText();    // "Aucun service configuré"
QString freeServiceHeading();         // "Service offert au client"
QString noServiceFoundText();         // "Aucun service trouvé — ajoutez des services..."
QString chooseServiceHint();          // "Choisir un service"
QString tierNameLabel();              // "Nom du grade"
QString tierNameHint();               // "Bronze, Argent, Or…"
QString tierFromLabel();              // "À partir de"
QString visitsUnitLabel();            // "visites"
QString tierPerksHeading();           // "Avantages de ce grade"
QString permanentDiscountLabel();     // "Remise permanente sur chaque rendez-vous"
QString boostedPointsLabel();         // "Points accélérés"
QString boostedPointsHint();          // "S'applique aussi aux points déjà cumulés : l..."
QString fasterRewardLabel();          // "Récompense atteinte plus vite"
QString otherPerkLabel();             // "Autre avantage (facultatif)"
QString otherPerkHint();              // "Boisson offerte, créneau prioritaire…"
QString appointmentsSuffix();         // " RDV"

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::loyalty

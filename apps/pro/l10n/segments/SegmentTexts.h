#pragma once

// The words of the client segments block, its page and the return-offer settings, in the
// language in force.
#include "apps/pro/l10n/TextCatalogue.h"
#include "shared_lib/clients/ReactivationSettings.h"

#include <QDateTime>
#include <QString>

#include <span>

namespace brisq::app::segments {

QString segmentsPageTitle(); // "Mes clients"
QString bestTab();
QString regularsTab();
QString atRiskTab(int count); // "À relancer (3)"
QString settingsTitle();      // "Réactivation clients", also the settings button's tooltip
QString emptyText(int tab);
QString positionText(int index); // "01" for the first row

// A row's line: "3 RDV • 45 000 FCFA".
QString baseLine(int count, double ltv);
// "toutes les 2 sem. · revient vers le 7 janv."
QString regularLine(int weeks, const QDateTime &expected);
// "vient toutes les 4 sem. · 14 sem. sans venir"
QString atRiskRhythmLine(int weeks, int weeksSince);
// "3 RDV • Dernier RDV il y a 120 jours"
QString atRiskLastLine(int count, int days);

QString enableBannerText();
QString oneRelanceNote();
QString offerRunningChip();
QString waitingVisitChip();
QString relanceLabel();
QString relanceSentText();
QString relancePendingText();
QString relanceSpentText();
QString relanceFailedText();

// The settings page.
QString enableTitle();
QString enableSubtitle();
QString loyaltyHint();
QString thresholdHeading();
QString thresholdText(int days);
QString offerHeading();
QString offerText();
QString percentChip();
QString amountChip();
QString valueLabel();
QString valueSuffix(shared::ReactivationReward type); // "%", "FCFA" or "₡"
QString valueProblemText(shared::RewardValueProblem problem, shared::ReactivationReward type);
QString validityHeading();
QString validityText(int days);
QString validityChip(int days); // "1 semaine", ..., "3 mois"
QString messageHeading();
QString messageText();
QString messageHint();
QString saveLabel();
QString savedText();
QString saveFailedText(const QString &reason); // "Erreur : ..."
QString ownerOnlyText();

// Its texts, for the catalogue (those with arguments read with sample ones).
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::segments

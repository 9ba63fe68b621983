#pragma once

// The statistics screens' words: titles, breakdowns, legends and chart series.
#include "apps/pro/l10n/TextCatalogue.h"

#include <QString>

#include <span>

namespace brisq::app::statstext {

QString otherLabel();                 // "Autre"
QString noShowStatsTitle();           // "Statistiques no-shows"
QString byServiceHeading();           // "Par prestation"
QString byWeekdayHeading();           // "Par jour de la semaine"
QString byHourHeading();              // "Par créneau horaire (top 5)"
QString noShowRateLabel();            // "Taux de no-show"
QString ofPeriodAppointmentsSuffix(); // "% des RDV de la période"
QString noShowListHeading();          // "Liste des no-shows"
QString busyMinutesText();            // " min occupés ("
QString occupationTitle();            // "Taux d'occupation"
QString globalOccupationText();       // "Taux d'occupation global sur la période"
QString calendarHeatmapHeading();     // "Carte de chaleur du calendrier"
QString heatmapHint();                // "Plus la case est foncée, plus le jour est oc..."
QString legendHeading();              // "Légende"
QString lightlyBusyLabel();           // "Peu occupé"
QString moderatelyBusyLabel();        // "Moyennement occupé"
QString veryBusyLabel();              // "Très occupé"
QString forecastBasketTitle();        // "Panier moyen projeté"
QString periodBasketTitle();          // "Panier moyen sur la période"
QString averageShortPrefix();         // "moy. "
QString forecastRevenueTitle();       // "CA projeté"
QString revenueTitle();               // "Chiffre d'affaires"
QString forecastRevenueSubtitle();    // "CA projeté sur la période"
QString periodTotalSubtitle();        // "Total sur la période"
QString noDataOnPeriodText();         // "Pas de données sur la période"
QString revenueTrendTitle();          // "Évolution du chiffre d'affaires"
QString confirmedSeriesLabel();       // "Confirmés"
QString cancelledSeriesLabel();       // "Annulés"
QString noShowSeriesLabel();          // "No-show"
QString statusChartTitle();           // "Rendez-vous par statut"

// Every text above, for the catalogue.
std::span<const CatalogueText> catalogueTexts();

} // namespace brisq::app::statstext

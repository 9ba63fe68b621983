/*
 * Supplies the statistics screens' fixed texts as stateless functions: each passes a French and a
 * Spanish wording to pickText and returns its result. None of them take arguments or placeholders;
 * pieces such as busyMinutesText and averageShortPrefix carry their own spaces and punctuation so
 * the caller can join them with numbers. catalogueTexts lists every function in this file under
 * its name, each one as a direct function pointer.
 */
#include "apps/pro/l10n/stats/StatsTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

namespace brisq::app::statstext {

// The French word is singular and the Spanish one plural; each is used as a label as it stands.
QString otherLabel()
{
    return pickText(QStringLiteral("Autre"), QStringLiteral("Otros"));
}

QString noShowStatsTitle()
{
    return pickText(QStringLiteral("Statistiques no-shows"),
                    QStringLiteral("Estadísticas de no-shows"));
}

QString byServiceHeading()
{
    // Part of a set of breakdown headings with byWeekdayHeading and byHourHeading.
    return pickText(QStringLiteral("Par prestation"), QStringLiteral("Por servicio"));
}

QString byWeekdayHeading()
{
    return pickText(QStringLiteral("Par jour de la semaine"),
                    QStringLiteral("Por día de la semana"));
}

QString byHourHeading()
{
    // The "top 5" is wording only; no limit is applied here.
    return pickText(QStringLiteral("Par créneau horaire (top 5)"),
                    QStringLiteral("Por franja horaria (top 5)"));
}

QString noShowRateLabel()
{
    return pickText(QStringLiteral("Taux de no-show"), QStringLiteral("Tasa de no-show"));
}

QString ofPeriodAppointmentsSuffix()
{
    // Starts with the percent sign, so it follows a number directly: 12 gives "12% des RDV de la
    // période".
    return pickText(QStringLiteral("% des RDV de la période"),
                    QStringLiteral("% de las citas del período"));
}

QString noShowListHeading()
{
    return pickText(QStringLiteral("Liste des no-shows"), QStringLiteral("Lista de no-shows"));
}

QString busyMinutesText()
{
    // Begins with a space and ends with an open parenthesis, so it sits between a minute count and
    // a value, and the caller closes it with ")".
    return pickText(QStringLiteral(" min occupés ("), QStringLiteral(" min ocupados ("));
}

QString occupationTitle()
{
    return pickText(QStringLiteral("Taux d'occupation"), QStringLiteral("Tasa de ocupación"));
}

QString globalOccupationText()
{
    return pickText(QStringLiteral("Taux d'occupation global sur la période"),
                    QStringLiteral("Tasa de ocupación global del período"));
}

QString calendarHeatmapHeading()
{
    return pickText(QStringLiteral("Carte de chaleur du calendrier"),
                    QStringLiteral("Mapa de calor del calendario"));
}

QString heatmapHint()
{
    // The hint and the three busy levels below describe the heatmap's shading together.
    return pickText(QStringLiteral("Plus la case est foncée, plus le jour est occupé"),
                    QStringLiteral("Cuanto más oscuro el cuadro, más ocupado el día"));
}

QString legendHeading()
{
    return pickText(QStringLiteral("Légende"), QStringLiteral("Leyenda"));
}

QString lightlyBusyLabel()
{
    // The three levels run from lightly to very busy; they keep that order in both languages.
    return pickText(QStringLiteral("Peu occupé"), QStringLiteral("Poco ocupado"));
}

QString moderatelyBusyLabel()
{
    return pickText(QStringLiteral("Moyennement occupé"), QStringLiteral("Medianamente ocupado"));
}

QString veryBusyLabel()
{
    return pickText(QStringLiteral("Très occupé"), QStringLiteral("Muy ocupado"));
}

QString forecastBasketTitle()
{
    // The projected basket titles pair with the period ones, one set for a forecast and one for
    // past data.
    return pickText(QStringLiteral("Panier moyen projeté"),
                    QStringLiteral("Ticket promedio proyectado"));
}

QString periodBasketTitle()
{
    return pickText(QStringLiteral("Panier moyen sur la période"),
                    QStringLiteral("Ticket promedio del período"));
}

QString averageShortPrefix()
{
    // Ends with a space so that a value can follow directly.
    return pickText(QStringLiteral("moy. "), QStringLiteral("prom. "));
}

QString forecastRevenueTitle()
{
    // The French uses the abbreviation CA; the Spanish spells out the word.
    return pickText(QStringLiteral("CA projeté"), QStringLiteral("Ingresos proyectados"));
}

QString revenueTitle()
{
    return pickText(QStringLiteral("Chiffre d'affaires"), QStringLiteral("Ingresos"));
}

QString forecastRevenueSubtitle()
{
    return pickText(QStringLiteral("CA projeté sur la période"),
                    QStringLiteral("Ingresos proyectados del período"));
}

QString periodTotalSubtitle()
{
    return pickText(QStringLiteral("Total sur la période"), QStringLiteral("Total del período"));
}

QString noDataOnPeriodText()
{
    return pickText(QStringLiteral("Pas de données sur la période"),
                    QStringLiteral("Sin datos en el período"));
}

QString revenueTrendTitle()
{
    return pickText(QStringLiteral("Évolution du chiffre d'affaires"),
                    QStringLiteral("Evolución de los ingresos"));
}

QString confirmedSeriesLabel()
{
    // The Spanish series labels are feminine plurals agreeing with "citas", and the French ones
    // masculine plurals agreeing with "rendez-vous".
    return pickText(QStringLiteral("Confirmés"), QStringLiteral("Confirmadas"));
}

QString cancelledSeriesLabel()
{
    return pickText(QStringLiteral("Annulés"), QStringLiteral("Canceladas"));
}

QString noShowSeriesLabel()
{
    // French keeps the loanword, while Spanish translates it, unlike noShowStatsTitle, which keeps
    // "no-shows" in both.
    return pickText(QStringLiteral("No-show"), QStringLiteral("No asistió"));
}

QString statusChartTitle()
{
    return pickText(QStringLiteral("Rendez-vous par statut"), QStringLiteral("Citas por estado"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // A function-local static array, built on the first call and kept for the program's life, so
    // the span returned stays valid. No text here needs arguments, so every entry is a plain
    // function pointer.
    static const CatalogueText texts[] = {
        {"otherLabel", &otherLabel},
        {"noShowStatsTitle", &noShowStatsTitle},
        {"byServiceHeading", &byServiceHeading},
        {"byWeekdayHeading", &byWeekdayHeading},
        {"byHourHeading", &byHourHeading},
        {"noShowRateLabel", &noShowRateLabel},
        {"ofPeriodAppointmentsSuffix", &ofPeriodAppointmentsSuffix},
        {"noShowListHeading", &noShowListHeading},
        {"busyMinutesText", &busyMinutesText},
        {"occupationTitle", &occupationTitle},
        {"globalOccupationText", &globalOccupationText},
        {"calendarHeatmapHeading", &calendarHeatmapHeading},
        {"heatmapHint", &heatmapHint},
        {"legendHeading", &legendHeading},
        {"lightlyBusyLabel", &lightlyBusyLabel},
        {"moderatelyBusyLabel", &moderatelyBusyLabel},
        {"veryBusyLabel", &veryBusyLabel},
        {"forecastBasketTitle", &forecastBasketTitle},
        {"periodBasketTitle", &periodBasketTitle},
        {"averageShortPrefix", &averageShortPrefix},
        {"forecastRevenueTitle", &forecastRevenueTitle},
        {"revenueTitle", &revenueTitle},
        {"forecastRevenueSubtitle", &forecastRevenueSubtitle},
        {"periodTotalSubtitle", &periodTotalSubtitle},
        {"noDataOnPeriodText", &noDataOnPeriodText},
        {"revenueTrendTitle", &revenueTrendTitle},
        {"confirmedSeriesLabel", &confirmedSeriesLabel},
        {"cancelledSeriesLabel", &cancelledSeriesLabel},
        {"noShowSeriesLabel", &noShowSeriesLabel},
        {"statusChartTitle", &statusChartTitle},
    };
    // The array converts to a span covering all of its entries; adding a text takes one new entry
    // above.
    return texts;
}

} // namespace brisq::app::statstext

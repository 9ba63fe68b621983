/*
 * Builds the dashboard's user-facing strings, each picked between a French and a Spanish form by
 * pickText or, for counts, by the localisation's plural rules. Several labels change their wording
 * with Mode (results versus forecast) through the private results() test. Numeric texts such as
 * the occupation's free share, the loyalty lines and the rates are built from numbers formatted
 * here or by AppLocalizationsX. infoTitle and infoText give each Info value a card title and its
 * explanation.
 */
#include "apps/pro/screens/dashboard/DashboardTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"

#include <algorithm>
#include <cmath>

namespace brisq::app::dashtext {

namespace {

// Both strings are UTF-8 literals, and pickText returns the one for the current language.
QString t(const char *fr, const char *es)
{
    return pickText(QString::fromUtf8(fr), QString::fromUtf8(es));
}

// Returns only the suffix that fits count. Callers put the number in front, so each form starts
// with a space.
QString plural(int count, const char *frOne, const char *frOther, const char *esOne,
               const char *esOther)
{
    return AppLocalizationsX::l10n().plural(
        count, PluralForms(QString::fromUtf8(frOne), QString::fromUtf8(frOther)),
        PluralForms(QString::fromUtf8(esOne), QString::fromUtf8(esOther)));
}

bool results(Mode mode)
{
    return mode == Mode::Results;
}

} // namespace

QString title() { return t("Activité", "Actividad"); }

QString modeLabel(Mode mode)
{
    return results(mode) ? t("Résultats", "Resultados") : t("Prévisionnel", "Proyección");
}

// Returns five labels in this fixed order: day, week, month, year, custom.
QStringList periodLabels()
{
    return {t("Jour", "Día"), t("Semaine", "Semana"), t("Mois", "Mes"), t("Année", "Año"),
            t("Perso", "Personalizado")};
}

// Both ends use the same pattern (day, short month, four-digit year) and are joined by an arrow.
QString rangeLabel(const shared::DateTimeRange &period)
{
    const QString pattern = QStringLiteral("d MMM yyyy");
    return AppLocalizationsX::formatDate(period.start, pattern) + QStringLiteral(" → ") +
           AppLocalizationsX::formatDate(period.end, pattern);
}

QString everyone() { return t("Tous", "Todos"); }
QString me() { return t("Moi", "Yo"); }
QString unknownMember() { return t("Inconnu", "Desconocido"); }

QString truncatedNotice()
{
    return t("Statistiques partielles : trop de rendez-vous sur cette période (plafond de 3 000). "
             "Réduisez la période pour un calcul exact.",
             "Estadísticas parciales: demasiadas citas en este período (límite de 3000). "
             "Reduzca el período para un cálculo exacto.");
}

// The section headings are upper case in both languages.
QString financesSection() { return t("FINANCES", "FINANZAS"); }
QString activitySection() { return t("ACTIVITÉ", "ACTIVIDAD"); }
QString clientsSection() { return t("CLIENTS", "CLIENTES"); }
QString loyaltySection() { return t("FIDÉLITÉ", "FIDELIDAD"); }
QString trendsSection() { return t("TENDANCES", "TENDENCIAS"); }

QString revenueLabel(Mode mode)
{
    return results(mode) ? t("Chiffre d'affaires", "Ingresos")
                         : t("CA projeté", "Ingresos proyectados");
}

QString basketLabel() { return t("Panier moyen", "Ticket promedio"); }
QString promoLabel() { return t("Remises promos", "Descuentos promo"); }

QString appointmentsLabel(Mode mode)
{
    return results(mode) ? t("Rendez-vous", "Citas") : t("RDV prévus", "Citas previstas");
}

QString cancellationLabel() { return t("Annulation", "Cancelaciones"); }
QString noShowLabel() { return t("Non présentés", "No presentados"); }
QString clientsLabel() { return t("Clients uniques", "Clientes únicos"); }
QString occupationTitle() { return t("Taux d'occupation", "Tasa de ocupación"); }

// The two French forms are the same, so only the Spanish text changes with the count: 1 gives the
// singular cita and 4 gives the plural citas.
QString cancellationCaption(int count)
{
    return QString::number(count) + plural(count, " RDV", " RDV", " cita", " citas");
}

// Takes the occupation rate in percent, rounds what is left to a whole number and clamps it to
// 0..100. For example, 72.6 gives 27, 62.5 gives 38 (lround rounds halves away from zero), 104
// gives 0 and -3 gives 100.
int freeShareOf(double rate)
{
    return std::clamp(static_cast<int>(std::lround(100 - rate)), 0, 100);
}

// The Spanish sentence needs an article before the number, so both forms are built here rather
// than through t().
QString occupationFree(double rate)
{
    const QString free = QString::number(freeShareOf(rate));
    return pickText(free + QStringLiteral(" % de vos créneaux ouverts restent libres."),
                    QStringLiteral("El ") + free +
                        QStringLiteral(" % de tus horarios abiertos sigue libre."));
}

// Puts the number before the plural suffix, so 1 takes the singular form and 3 takes the plural.
QString loyaltyTitle(int rewards)
{
    return QString::number(rewards) + plural(rewards, " récompense fidélité",
                                             " récompenses fidélité", " recompensa de fidelidad",
                                             " recompensas de fidelidad");
}

// In forecast mode the counts are ignored. In results mode each non-zero count becomes one part,
// and the parts are joined with a middle dot. So 2 discounts and 0 free services give only the
// discounts part, and if both are zero the function falls back to a generic rewards-used line.
QString loyaltySubtitle(Mode mode, int discounts, int freeServices)
{
    if (!results(mode))
        return t("à venir cette période", "próximas en este período");
    QStringList parts;
    if (discounts > 0)
        parts.append(QString::number(discounts) +
                     plural(discounts, " réduction", " réductions", " descuento", " descuentos"));
    if (freeServices > 0)
        parts.append(QString::number(freeServices) + plural(freeServices, " service offert",
                                                            " services offerts", " servicio gratis",
                                                            " servicios gratis"));
    if (parts.isEmpty())
        return t("récompenses utilisées", "recompensas utilizadas");
    return parts.join(QStringLiteral(" · "));
}

// The three top-item labels say requested or booked for results and expected for the forecast.
QString topServiceLabel(Mode mode)
{
    return results(mode) ? t("Service le + demandé", "Servicio más solicitado")
                         : t("Service le + attendu", "Servicio más esperado");
}

QString topHourLabel(Mode mode)
{
    return results(mode) ? t("Heure la + réservée", "Hora más reservada")
                         : t("Heure la + attendue", "Hora más esperada");
}

QString topDayLabel(Mode mode)
{
    return results(mode) ? t("Jour le + réservé", "Día más reservado")
                         : t("Jour le + attendu", "Día más esperado");
}

// Formats the rate with one decimal through the localisation, then appends a spaced percent sign.
QString rateText(double rate)
{
    return AppLocalizationsX::formatDecimal(rate, 1) + QStringLiteral(" %");
}

// Reuses the card labels so each title matches its card; only Revenue and Appointments follow the
// mode.
QString infoTitle(Info info, Mode mode)
{
    switch (info) {
    case Info::Revenue:
        return revenueLabel(mode);
    case Info::Basket:
        return basketLabel();
    case Info::Promo:
        return promoLabel();
    case Info::Appointments:
        return appointmentsLabel(mode);
    case Info::Cancellation:
        return cancellationLabel();
    case Info::NoShow:
        return noShowLabel();
    case Info::Clients:
        return clientsLabel();
    case Info::Occupation:
        return occupationTitle();
    case Info::Loyalty:
        return t("Programme de fidélité", "Programa de fidelidad");
    }
    // Reached only for a value outside the listed enumerators, and returns an empty string.
    return {};
}

// Gives the explanation for each card; only Revenue and Appointments change with the mode.
QString infoText(Info info, Mode mode)
{
    switch (info) {
    case Info::Revenue:
        return results(mode)
                   ? t("Total des revenus générés par les rendez-vous réalisés sur la période "
                       "sélectionnée.",
                       "Total de ingresos generados por las citas realizadas en el período "
                       "seleccionado.")
                   : t("Projection du chiffre d'affaires basée sur les rendez-vous déjà confirmés "
                       "pour la période à venir.",
                       "Proyección de ingresos basada en las citas ya confirmadas para el período "
                       "próximo.");
    case Info::Basket:
        return t("Revenu moyen par rendez-vous : chiffre d'affaires ÷ nombre de RDV réalisés.",
                 "Ingreso promedio por cita: ingresos ÷ número de citas realizadas.");
    case Info::Promo:
        return t("Total des réductions accordées via vos promotions actives sur la période.",
                 "Total de descuentos otorgados mediante tus promociones activas en el período.");
    case Info::Appointments:
        return results(mode)
                   ? t("Nombre total de rendez-vous réalisés sur la période sélectionnée.",
                       "Número total de citas realizadas en el período seleccionado.")
                   : t("Nombre de rendez-vous confirmés à venir sur la période sélectionnée.",
                       "Número de citas confirmadas próximas en el período seleccionado.");
    case Info::Cancellation:
        return t("Part des rendez-vous annulés sur la période : annulations ÷ (confirmés + "
                 "annulés + no-shows).",
                 "Proporción de citas canceladas: cancelaciones ÷ (confirmadas + canceladas + no "
                 "shows).");
    case Info::NoShow:
        return t("Clients qui n'ont pas honoré leur RDV. Le créneau était bloqué mais aucune "
                 "prestation n'a été réalisée.",
                 "Clientes que no se presentaron. El horario estaba bloqueado pero no se realizó "
                 "ningún servicio.");
    case Info::Clients:
        return t("Nombre de clients distincts ayant eu au moins un rendez-vous avec vous sur "
                 "cette période.",
                 "Número de clientes distintos que tuvieron al menos una cita contigo en este "
                 "período.");
    case Info::Occupation:
        return t("% du temps de travail disponible effectivement occupé par des rendez-vous "
                 "confirmés.",
                 "% del tiempo de trabajo disponible efectivamente ocupado por citas "
                 "confirmadas.");
    case Info::Loyalty:
        return t("Nombre de récompenses du programme de fidélité utilisées sur la période : "
                 "réductions appliquées et services offerts.",
                 "Número de recompensas del programa de fidelidad utilizadas en el período: "
                 "descuentos aplicados y servicios gratuitos.");
    }
    return {};
}

} // namespace brisq::app::dashtext

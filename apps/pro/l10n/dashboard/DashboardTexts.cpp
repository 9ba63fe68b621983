/*
 * Words for the activity dashboard: section headings, metric titles, help texts and counted
 * captions. Several of them switch between a results wording and a forecast wording on a Mode
 * argument. Fixed texts go through pickText, while counted ones go through a local plural helper
 * that hands both languages' singular and plural forms to the localisation object. Where the
 * dashboard means the same thing as a shared word, it calls the common functions instead of
 * repeating strings. infoTitle and infoText map an Info value to a metric's heading and help text,
 * and catalogueTexts lists the texts with sample arguments.
 */
#include "apps/pro/l10n/dashboard/DashboardTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/common/CommonTexts.h"

#include <algorithm>

namespace brisq::app::dashtext {

namespace {

// Converts the four UTF-8 byte strings to QString and passes the French one/other forms and the
// Spanish one/other forms to AppLocalizationsX::l10n().plural, which picks the form for count.
// Callers keep the leading space in each form because the number is prepended without one.
QString plural(int count, const char *frOne, const char *frOther, const char *esOne,
               const char *esOther)
{
    return AppLocalizationsX::l10n().plural(
        count, PluralForms(QString::fromUtf8(frOne), QString::fromUtf8(frOther)),
        PluralForms(QString::fromUtf8(esOne), QString::fromUtf8(esOther)));
}

// Any Mode other than Results takes the forecast wording in each function that calls this.
bool results(Mode mode)
{
    return mode == Mode::Results;
}

} // namespace

QString title()
{
    return pickText(QStringLiteral("Activité"), QStringLiteral("Actividad"));
}

QString modeLabel(Mode mode)
{
    return results(mode) ? pickText(QStringLiteral("Résultats"), QStringLiteral("Resultados"))
                         : pickText(QStringLiteral("Prévisionnel"), QStringLiteral("Proyección"));
}

// Returns five entries in a fixed order: day, week, month, year and custom. Week and month reuse
// the common words, so they match the shared labels.
QStringList periodLabels()
{
    return {pickText(QStringLiteral("Jour"), QStringLiteral("Día")), common::weekLabel(),
            common::monthLabel(), pickText(QStringLiteral("Année"), QStringLiteral("Año")),
            pickText(QStringLiteral("Perso"), QStringLiteral("Personalizado"))};
}

// Formats both ends of the period with the same pattern (day, abbreviated month, four-digit year)
// and joins them with an arrow. The start is always shown first, and the order of the two dates is
// not checked.
QString rangeLabel(const shared::DateTimeRange &period)
{
    const QString pattern = QStringLiteral("d MMM yyyy");
    return AppLocalizationsX::formatDate(period.start, pattern) + QStringLiteral(" → ") +
           AppLocalizationsX::formatDate(period.end, pattern);
}

// These three reuse shared words so they read the same as elsewhere: everyone is common::allLabel,
// me is common::meLabel, and an unresolved member is common::unknownLabel.
QString everyone()
{
    return common::allLabel();
}
QString me()
{
    return common::meLabel();
}
QString unknownMember()
{
    return common::unknownLabel();
}

// The cap is written into the text of both languages, with different digit grouping, and is not
// taken from any constant. If the cap changes, both strings must be edited together.
QString truncatedNotice()
{
    return pickText(
        QStringLiteral(
            "Statistiques partielles : trop de rendez-vous sur cette période (plafond de 3 000). "
            "Réduisez la période pour un calcul exact."),
        QStringLiteral("Estadísticas parciales: demasiadas citas en este período (límite de 3000). "
                       "Reduzca el período para un cálculo exacto."));
}

// The section headings are written in capitals in the strings themselves, including the accented É
// in French, rather than being upper-cased at display.
QString financesSection()
{
    return pickText(QStringLiteral("FINANCES"), QStringLiteral("FINANZAS"));
}
QString activitySection()
{
    return pickText(QStringLiteral("ACTIVITÉ"), QStringLiteral("ACTIVIDAD"));
}
QString clientsSection()
{
    return pickText(QStringLiteral("CLIENTS"), QStringLiteral("CLIENTES"));
}
QString loyaltySection()
{
    return pickText(QStringLiteral("FIDÉLITÉ"), QStringLiteral("FIDELIDAD"));
}
QString trendsSection()
{
    return pickText(QStringLiteral("TENDANCES"), QStringLiteral("TENDENCIAS"));
}

QString revenueLabel(Mode mode)
{
    return results(mode)
               ? pickText(QStringLiteral("Chiffre d'affaires"), QStringLiteral("Ingresos"))
               : pickText(QStringLiteral("CA projeté"), QStringLiteral("Ingresos proyectados"));
}

QString basketLabel()
{
    return common::averageBasketLabel();
}
QString promoLabel()
{
    return pickText(QStringLiteral("Remises promos"), QStringLiteral("Descuentos promo"));
}

// The common call is qualified because this namespace declares its own appointmentsLabel taking a
// Mode. That overload would hide the shared one for an unqualified call with no argument.
QString appointmentsLabel(Mode mode)
{
    return results(mode)
               ? common::appointmentsLabel()
               : pickText(QStringLiteral("RDV prévus"), QStringLiteral("Citas previstas"));
}

QString cancellationLabel()
{
    return pickText(QStringLiteral("Annulation"), QStringLiteral("Cancelaciones"));
}
// Plural metric title, unlike common::noShowLabel, which names a single appointment's status.
QString noShowLabel()
{
    return pickText(QStringLiteral("Non présentés"), QStringLiteral("No presentados"));
}
QString clientsLabel()
{
    return pickText(QStringLiteral("Clients uniques"), QStringLiteral("Clientes únicos"));
}
QString occupationTitle()
{
    return pickText(QStringLiteral("Taux d'occupation"), QStringLiteral("Tasa de ocupación"));
}

// Prepends the count as digits. In French both forms are ' RDV', so only the Spanish wording
// changes with the count: for count 3, the result is '3' followed by whichever of ' cita' or '
// citas' plural selects.
QString cancellationCaption(int count)
{
    return QString::number(count) + plural(count, " RDV", " RDV", " cita", " citas");
}

// Treats rate as the percentage of open slots already taken and returns the rest, clamped to
// 0–100. For example, 2.5 gives 97.5, 120 gives −20 clamped to 0, and −5 gives 105 clamped to 100.
double freeShareOf(double rate)
{
    return std::clamp(100 - rate, 0.0, 100.0);
}

// The free share is formatted once and placed where each language needs it: at the start in
// French, after 'El ' in Spanish. The catalogue sample of 2.5 passes 97.5 to formatPercentFigure.
QString occupationFree(double rate)
{
    const QString free = AppLocalizationsX::formatPercentFigure(freeShareOf(rate));
    return pickText(free + QStringLiteral(" % de vos créneaux ouverts restent libres."),
                    QStringLiteral("El ") + free +
                        QStringLiteral(" % de tus horarios abiertos sigue libre."));
}

// Same construction as cancellationCaption: the count as digits, then the form that plural
// selects.
QString loyaltyTitle(int rewards)
{
    return QString::number(rewards) + plural(rewards, " récompense fidélité",
                                             " récompenses fidélité", " recompensa de fidelidad",
                                             " recompensas de fidelidad");
}

// In forecast mode the counts are ignored and a fixed 'upcoming' phrase is returned. In results
// mode, each positive count adds a part, zero or negative counts are left out, and the parts are
// joined with a middle dot. For example, discounts 2 with freeServices 0 gives a single part with
// no separator, and both zero give the generic 'rewards used' phrase.
QString loyaltySubtitle(Mode mode, int discounts, int freeServices)
{
    if (!results(mode))
        return pickText(QStringLiteral("à venir cette période"),
                        QStringLiteral("próximas en este período"));
    QStringList parts;
    if (discounts > 0)
        parts.append(QString::number(discounts) +
                     plural(discounts, " réduction", " réductions", " descuento", " descuentos"));
    if (freeServices > 0)
        parts.append(QString::number(freeServices) + plural(freeServices, " service offert",
                                                            " services offerts", " servicio gratis",
                                                            " servicios gratis"));
    if (parts.isEmpty())
        return pickText(QStringLiteral("récompenses utilisées"),
                        QStringLiteral("recompensas utilizadas"));
    return parts.join(QStringLiteral(" · "));
}

// This and the two functions below choose between 'most requested/booked' and 'most expected'
// wording by mode.
QString topServiceLabel(Mode mode)
{
    return results(mode) ? pickText(QStringLiteral("Service le + demandé"),
                                    QStringLiteral("Servicio más solicitado"))
                         : pickText(QStringLiteral("Service le + attendu"),
                                    QStringLiteral("Servicio más esperado"));
}

QString topHourLabel(Mode mode)
{
    return results(mode) ? pickText(QStringLiteral("Heure la + réservée"),
                                    QStringLiteral("Hora más reservada"))
                         : pickText(QStringLiteral("Heure la + attendue"),
                                    QStringLiteral("Hora más esperada"));
}

QString topDayLabel(Mode mode)
{
    return results(mode)
               ? pickText(QStringLiteral("Jour le + réservé"), QStringLiteral("Día más reservado"))
               : pickText(QStringLiteral("Jour le + attendu"), QStringLiteral("Día más esperado"));
}

// Maps each of the nine listed Info values to the heading used elsewhere on the dashboard, passing
// mode on where the heading has a forecast form. There is no default case, so a value outside the
// listed ones reaches the empty return.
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
        return common::loyaltyProgrammeLabel();
    }
    return {};
}

// Only Revenue and Appointments vary with mode. The other texts, including the formulas written
// out for the basket and cancellation rates, read the same in both modes. A value outside the
// listed cases returns an empty string.
QString infoText(Info info, Mode mode)
{
    switch (info) {
    case Info::Revenue:
        return results(mode)
                   ? pickText(
                         QStringLiteral("Total des revenus générés par les rendez-vous réalisés "
                                        "sur la période "
                                        "sélectionnée."),
                         QStringLiteral(
                             "Total de ingresos generados por las citas realizadas en el período "
                             "seleccionado."))
                   : pickText(QStringLiteral("Projection du chiffre d'affaires basée sur les "
                                             "rendez-vous déjà confirmés "
                                             "pour la période à venir."),
                              QStringLiteral("Proyección de ingresos basada en las citas ya "
                                             "confirmadas para el período "
                                             "próximo."));
    case Info::Basket:
        return pickText(
            QStringLiteral(
                "Revenu moyen par rendez-vous : chiffre d'affaires ÷ nombre de RDV réalisés."),
            QStringLiteral("Ingreso promedio por cita: ingresos ÷ número de citas realizadas."));
    case Info::Promo:
        return pickText(
            QStringLiteral(
                "Total des réductions accordées via vos promotions actives sur la période."),
            QStringLiteral(
                "Total de descuentos otorgados mediante tus promociones activas en el período."));
    case Info::Appointments:
        return results(mode)
                   ? pickText(
                         QStringLiteral(
                             "Nombre total de rendez-vous réalisés sur la période sélectionnée."),
                         QStringLiteral(
                             "Número total de citas realizadas en el período seleccionado."))
                   : pickText(
                         QStringLiteral("Nombre de rendez-vous confirmés à venir sur la période "
                                        "sélectionnée."),
                         QStringLiteral(
                             "Número de citas confirmadas próximas en el período seleccionado."));
    case Info::Cancellation:
        return pickText(
            QStringLiteral(
                "Part des rendez-vous annulés sur la période : annulations ÷ (confirmés + "
                "annulés + no-shows)."),
            QStringLiteral(
                "Proporción de citas canceladas: cancelaciones ÷ (confirmadas + canceladas + no "
                "shows)."));
    case Info::NoShow:
        return pickText(
            QStringLiteral(
                "Clients qui n'ont pas honoré leur RDV. Le créneau était bloqué mais aucune "
                "prestation n'a été réalisée."),
            QStringLiteral(
                "Clientes que no se presentaron. El horario estaba bloqueado pero no se realizó "
                "ningún servicio."));
    case Info::Clients:
        return pickText(
            QStringLiteral(
                "Nombre de clients distincts ayant eu au moins un rendez-vous avec vous sur "
                "cette période."),
            QStringLiteral(
                "Número de clientes distintos que tuvieron al menos una cita contigo en este "
                "período."));
    case Info::Occupation:
        return pickText(
            QStringLiteral(
                "% du temps de travail disponible effectivement occupé par des rendez-vous "
                "confirmés."),
            QStringLiteral("% del tiempo de trabajo disponible efectivamente ocupado por citas "
                           "confirmadas."));
    case Info::Loyalty:
        return pickText(
            QStringLiteral(
                "Nombre de récompenses du programme de fidélité utilisées sur la période : "
                "réductions appliquées et services offerts."),
            QStringLiteral(
                "Número de recompensas del programa de fidelidad utilizadas en el período: "
                "descuentos aplicados y servicios gratuitos."));
    }
    return {};
}

// A function-local static array, built once, so the span it returns stays valid. Parameterised
// texts appear through captureless lambdas with fixed samples. Each Mode-dependent label is listed
// once per mode, the counted captions use 3, and occupationFree uses 2.5. infoTitle and infoText
// are listed once per Info value, with Mode::Results only.
std::span<const CatalogueText> catalogueTexts()
{
    static const CatalogueText texts[] = {
        {"title", &title},
        {"everyone", &everyone},
        {"me", &me},
        {"unknownMember", &unknownMember},
        {"truncatedNotice", &truncatedNotice},
        {"financesSection", &financesSection},
        {"activitySection", &activitySection},
        {"clientsSection", &clientsSection},
        {"loyaltySection", &loyaltySection},
        {"trendsSection", &trendsSection},
        {"basketLabel", &basketLabel},
        {"promoLabel", &promoLabel},
        {"cancellationLabel", &cancellationLabel},
        {"noShowLabel", &noShowLabel},
        {"clientsLabel", &clientsLabel},
        {"occupationTitle", &occupationTitle},
        {"cancellationCaption", [] { return cancellationCaption(3); }},
        {"occupationFree", [] { return occupationFree(2.5); }},
        {"loyaltyTitle", [] { return loyaltyTitle(3); }},
        {"modeLabel(Results)", [] { return modeLabel(Mode::Results); }},
        {"modeLabel(Forecast)", [] { return modeLabel(Mode::Forecast); }},
        {"revenueLabel(Results)", [] { return revenueLabel(Mode::Results); }},
        {"revenueLabel(Forecast)", [] { return revenueLabel(Mode::Forecast); }},
        {"appointmentsLabel(Results)", [] { return appointmentsLabel(Mode::Results); }},
        {"appointmentsLabel(Forecast)", [] { return appointmentsLabel(Mode::Forecast); }},
        {"topServiceLabel(Results)", [] { return topServiceLabel(Mode::Results); }},
        {"topServiceLabel(Forecast)", [] { return topServiceLabel(Mode::Forecast); }},
        {"topHourLabel(Results)", [] { return topHourLabel(Mode::Results); }},
        {"topHourLabel(Forecast)", [] { return topHourLabel(Mode::Forecast); }},
        {"topDayLabel(Results)", [] { return topDayLabel(Mode::Results); }},
        {"topDayLabel(Forecast)", [] { return topDayLabel(Mode::Forecast); }},
        {"infoTitle(Revenue)", [] { return infoTitle(Info::Revenue, Mode::Results); }},
        {"infoTitle(Basket)", [] { return infoTitle(Info::Basket, Mode::Results); }},
        {"infoTitle(Promo)", [] { return infoTitle(Info::Promo, Mode::Results); }},
        {"infoTitle(Appointments)", [] { return infoTitle(Info::Appointments, Mode::Results); }},
        {"infoTitle(Cancellation)", [] { return infoTitle(Info::Cancellation, Mode::Results); }},
        {"infoTitle(NoShow)", [] { return infoTitle(Info::NoShow, Mode::Results); }},
        {"infoTitle(Clients)", [] { return infoTitle(Info::Clients, Mode::Results); }},
        {"infoTitle(Occupation)", [] { return infoTitle(Info::Occupation, Mode::Results); }},
        {"infoTitle(Loyalty)", [] { return infoTitle(Info::Loyalty, Mode::Results); }},
        {"infoText(Revenue)", [] { return infoText(Info::Revenue, Mode::Results); }},
        {"infoText(Basket)", [] { return infoText(Info::Basket, Mode::Results); }},
        {"infoText(Promo)", [] { return infoText(Info::Promo, Mode::Results); }},
        {"infoText(Appointments)", [] { return infoText(Info::Appointments, Mode::Results); }},
        {"infoText(Cancellation)", [] { return infoText(Info::Cancellation, Mode::Results); }},
        {"infoText(NoShow)", [] { return infoText(Info::NoShow, Mode::Results); }},
        {"infoText(Clients)", [] { return infoText(Info::Clients, Mode::Results); }},
        {"infoText(Occupation)", [] { return infoText(Info::Occupation, Mode::Results); }},
        {"infoText(Loyalty)", [] { return infoText(Info::Loyalty, Mode::Results); }},
    };
    // The array converts to a span sized to its entries.
    return texts;
}

} // namespace brisq::app::dashtext

/*
 * Builds the texts of the day screen, the period lists and the lost-appointment views: greetings,
 * counted titles, opening-hours lines, list titles and loss badges. Counted titles go through
 * counted, which puts the number in front of a noun chosen by AppLocalizationsX's plural rules.
 * Templates are filled here with arg instead of being left to the caller. Several labels delegate
 * to the common texts so that a word reads alike across screens. catalogueTexts lists the texts
 * under names, calling the parameterised ones with fixed samples and lossBadge once per reason.
 */
#include "apps/pro/l10n/today/TodayTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"

#include <QTime>

namespace brisq::app::todaytext {

namespace {

// "N <noun>" by the catalogue language's plural rules.
QString counted(int count, const char *frOne, const char *frMany, const char *esOne,
                const char *esMany)
{
    // The number is printed with no locale grouping, and each noun carries its own leading space:
    // a count of 3 with " RDV" gives "3 RDV". fromUtf8 decodes the accented literals, and plural
    // receives both languages' one and many forms and chooses one by count.
    return QString::number(count) +
           AppLocalizationsX::l10n().plural(count,
                                            {QString::fromUtf8(frOne), QString::fromUtf8(frMany)},
                                            {QString::fromUtf8(esOne), QString::fromUtf8(esMany)});
}

QString upperFirst(QString text)
{
    // Empty text is returned unchanged, which avoids indexing an empty string. Only the first
    // character is raised, so a lowercase weekday such as "samedi 14 mars" becomes "Samedi 14
    // mars". The argument is taken by value so the copy can be edited.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

QString greeting(const QTime &time, const QString &firstName)
{
    // Only the hour is compared: 18:00 and later gets the evening wording, and anything earlier,
    // including just after midnight, gets the morning one. The catalogue's 9:30 sample yields
    // "Bonjour, " followed by the name.
    const bool evening = time.hour() >= 18;
    const QString hello =
        evening ? pickText(QStringLiteral("Bonsoir, "), QStringLiteral("Buenas noches, "))
                : pickText(QStringLiteral("Bonjour, "), QStringLiteral("Buenos días, "));
    return hello + firstName;
}

QString dayHeading(const QDate &day, bool withYear)
{
    // The y pattern adds the year only when asked. The result is capitalised because the pattern
    // starts with the weekday.
    return upperFirst(AppLocalizationsX::formatDate(day, withYear ? QStringLiteral("EEEE d MMMM y")
                                                                  : QStringLiteral("EEEE d MMMM")));
}

QString reactivateTitle(int count)
{
    // Each language passes a singular and a plural phrase, each starting with a space; a count of
    // 3 takes the plural, giving "3 clients en retard sur leur rythme".
    return counted(count, " client en retard sur son rythme", " clients en retard sur leur rythme",
                   " cliente atrasado en su ritmo", " clientes atrasados en su ritmo");
}

QString reactivateBody()
{
    return pickText(QStringLiteral("Ils venaient régulièrement et ne sont pas revenus."),
                    QStringLiteral("Venían con regularidad y no han vuelto."));
}

QString positionTitle()
{
    return pickText(QStringLiteral("Votre organisation n'apparaît pas dans la découverte"),
                    QStringLiteral("Tu negocio no aparece en la sección Descubrir"));
}

QString positionBody()
{
    return pickText(
        QStringLiteral("Ajoutez sa position pour être visible des clients autour de vous."),
        QStringLiteral("Agrega tu ubicación para ser visible para los clientes cercanos."));
}

QString depositsTitle(int count)
{
    return counted(count, " justificatif d'acompte en attente de validation",
                   " justificatifs d'acompte en attente de validation",
                   " comprobante de depósito pendiente de validación",
                   " comprobantes de depósito pendientes de validación");
}

QString depositsBody()
{
    return pickText(QStringLiteral("Validez ou refusez avant le rendez-vous"),
                    QStringLiteral("Valida o rechaza antes de la cita"));
}

QString nextEyebrow()
{
    return pickText(QStringLiteral("Prochain rendez-vous"), QStringLiteral("Próxima cita"));
}

QString depositValidated()
{
    // Delegates to the common texts so that this label matches the other screens; the other
    // delegating functions below work the same way.
    return common::depositValidatedLabel();
}

QString openAppointment()
{
    return common::openAppointmentLabel();
}

QString noneLeftTitle()
{
    return pickText(QStringLiteral("Plus de rendez-vous aujourd’hui"),
                    QStringLiteral("No quedan citas hoy"));
}

QString noneTodayTitle()
{
    return pickText(QStringLiteral("Aucun rendez-vous aujourd’hui"),
                    QStringLiteral("No hay citas hoy"));
}

QString noneLeftBody()
{
    return pickText(QStringLiteral("Votre journée est terminée."),
                    QStringLiteral("Tu jornada ha terminado."));
}

QString notStartedBody(const QString &opensAt)
{
    // The template is chosen first and filled afterwards, so one arg call serves both languages.
    // opensAt is inserted exactly as given, with no time formatting here.
    return pickText(QStringLiteral("Votre journée commence à %1."),
                    QStringLiteral("Tu jornada empieza a las %1."))
        .arg(opensAt);
}

QString openUntilBody(const QString &closesAt)
{
    // closesAt is inserted as given, the same way as in notStartedBody.
    return pickText(QStringLiteral("Ouvert jusqu'à %1."), QStringLiteral("Abierto hasta las %1."))
        .arg(closesAt);
}

QString closedTodayBody()
{
    return pickText(QStringLiteral("Votre salon est fermé aujourd'hui."),
                    QStringLiteral("Tu negocio está cerrado hoy."));
}

QString visitCount(int count)
{
    // French uses "RDV" for one and for many. The " · " separator comes first, so that the result
    // can follow other text on the same line: 3 gives " · 3 RDV".
    return QStringLiteral(" · ") + counted(count, " RDV", " RDV", " cita", " citas");
}

QString unknownClient()
{
    return common::unknownClientLabel();
}

QString depositToValidate()
{
    return pickText(QStringLiteral("Acompte à valider"), QStringLiteral("Depósito por validar"));
}

// An overload of dayHeading(const QDate &, bool); the catalogue keeps the two apart by their
// parameter lists. This one, countLabel and revenueLabel switch on the same flag, so the summary's
// heading and labels change together.
QString dayHeading(bool nextLeft)
{
    return nextLeft ? pickText(QStringLiteral("La journée"), QStringLiteral("La jornada"))
                    : pickText(QStringLiteral("La journée écoulée"),
                               QStringLiteral("El día transcurrido"));
}

QString countLabel(bool nextLeft)
{
    return nextLeft ? pickText(QStringLiteral("rendez-vous"), QStringLiteral("citas"))
                    : pickText(QStringLiteral("réalisés"), QStringLiteral("realizadas"));
}

QString revenueLabel(bool nextLeft)
{
    // The Spanish past form is singular while the French one is plural.
    return nextLeft ? pickText(QStringLiteral("attendus"), QStringLiteral("previstos"))
                    : pickText(QStringLiteral("encaissés"), QStringLiteral("cobrado"));
}

QString occupiedLabel()
{
    return pickText(QStringLiteral("occupé"), QStringLiteral("ocupado"));
}

QString newAppointment()
{
    return common::newAppointmentLabel();
}

QString periodTitle(const shared::PeriodListMode &mode)
{
    // The flags are tested in a fixed order, so when several are set the first wins:
    // depositsToValidate, then loyaltyOnly, discountOnly and upcoming. With none set, the
    // past-appointments title is returned.
    if (mode.depositsToValidate)
        return pickText(QStringLiteral("Acomptes à valider"),
                        QStringLiteral("Depósitos por validar"));
    if (mode.loyaltyOnly)
        return pickText(QStringLiteral("RDV récompenses fidélité"),
                        QStringLiteral("Citas de recompensa fidelidad"));
    if (mode.discountOnly)
        return pickText(QStringLiteral("RDV avec remise promo"),
                        QStringLiteral("Citas con descuento promo"));
    if (mode.upcoming)
        return pickText(QStringLiteral("Rendez-vous prévus"), QStringLiteral("Citas programadas"));
    return pickText(QStringLiteral("Rendez-vous passés"), QStringLiteral("Citas pasadas"));
}

QString periodEmpty()
{
    return pickText(QStringLiteral("Aucun rendez-vous sur cette période"),
                    QStringLiteral("Sin citas en este período"));
}

QString defaultService()
{
    return common::treatmentLabel();
}

QString unknown()
{
    return common::unknownLabel();
}

QString staffNamed()
{
    return common::employeeLabel();
}

QString savingsLine(double savings)
{
    // qRound64 rounds to the nearest whole amount, halves away from zero, so the catalogue's 2.5
    // gives "3" followed by a space and the currency mark. The number has no digit grouping.
    return QString::number(qRound64(savings)) + QLatin1Char(' ') + currencyMark() +
           pickText(QStringLiteral(" de réduction"), QStringLiteral(" de descuento"));
}

QString lineDate(const QDateTime &start)
{
    // The pattern gives a two-digit day, a short month name, a four-digit year and 24-hour time,
    // with a literal bullet between the date and the time.
    return AppLocalizationsX::formatInstant(start, QStringLiteral("dd MMM yyyy • HH:mm"));
}

QString lostTitle()
{
    return pickText(QStringLiteral("Annulés & Non présentés"),
                    QStringLiteral("Canceladas y No presentados"));
}

QString cancelledTab(int count)
{
    // The count is filled after the language is chosen, so one arg call serves both languages.
    return pickText(QStringLiteral("Annulés (%1)"), QStringLiteral("Canceladas (%1)")).arg(count);
}

QString noShowsTitle()
{
    return pickText(QStringLiteral("Non présentés"), QStringLiteral("No presentados"));
}

QString noShowTab(int count)
{
    // Reuses noShowsTitle and adds the count in a suffix that has no words, so the tab and the
    // title keep the same wording.
    return noShowsTitle() + QStringLiteral(" (%1)").arg(count);
}

QString lostEmpty()
{
    return common::noDataForPeriodText();
}

QString noShowStats()
{
    return pickText(QStringLiteral("Voir les statistiques détaillées"),
                    QStringLiteral("Ver estadísticas detalladas"));
}

QString lossBadge(shared::LossReason reason)
{
    // CancelledByClient breaks out of the switch and shares the final return with any value
    // outside the enumerators, so an unexpected reason shows as a client cancellation.
    switch (reason) {
    case shared::LossReason::NoShow:
        return pickText(QStringLiteral("Non présenté"), QStringLiteral("No presentado/a"));
    case shared::LossReason::CancelledByPro:
        return pickText(QStringLiteral("Annulé par le pro"),
                        QStringLiteral("Cancelado por el/la profesional"));
    case shared::LossReason::DepositNotSubmitted:
        return pickText(QStringLiteral("Acompte non soumis"),
                        QStringLiteral("Anticipo no enviado"));
    case shared::LossReason::DepositRejected:
        return pickText(QStringLiteral("Acompte refusé"), QStringLiteral("Anticipo rechazado"));
    case shared::LossReason::CancelledByClient:
        break;
    }
    return pickText(QStringLiteral("Annulé par le client"),
                    QStringLiteral("Cancelado por el/la cliente"));
}

std::span<const CatalogueText> catalogueTexts()
{
    // A function-local static array, so the span returned stays valid. The overloaded dayHeading
    // gets one entry for each overload, with its parameters in the name, and lossBadge gets one
    // entry per reason. Greeting's 9:30 sample shows only the morning wording, and the bool texts
    // are sampled only with true.
    static const CatalogueText texts[] = {
        {"greeting", [] { return greeting(QTime(9, 30), QStringLiteral("Awa")); }},
        {"dayHeading(const QDate &, bool)", [] { return dayHeading(QDate(2026, 3, 14), true); }},
        {"reactivateTitle", [] { return reactivateTitle(3); }},
        {"reactivateBody", &reactivateBody},
        {"positionTitle", &positionTitle},
        {"positionBody", &positionBody},
        {"depositsTitle", [] { return depositsTitle(3); }},
        {"depositsBody", &depositsBody},
        {"nextEyebrow", &nextEyebrow},
        {"depositValidated", &depositValidated},
        {"openAppointment", &openAppointment},
        {"noneLeftTitle", &noneLeftTitle},
        {"noneTodayTitle", &noneTodayTitle},
        {"noneLeftBody", &noneLeftBody},
        {"notStartedBody", [] { return notStartedBody(QStringLiteral("09:00")); }},
        {"openUntilBody", [] { return openUntilBody(QStringLiteral("18:00")); }},
        {"closedTodayBody", &closedTodayBody},
        {"visitCount", [] { return visitCount(3); }},
        {"unknownClient", &unknownClient},
        {"depositToValidate", &depositToValidate},
        {"dayHeading(bool)", [] { return dayHeading(true); }},
        {"countLabel", [] { return countLabel(true); }},
        {"revenueLabel", [] { return revenueLabel(true); }},
        {"occupiedLabel", &occupiedLabel},
        {"newAppointment", &newAppointment},
        {"periodEmpty", &periodEmpty},
        {"defaultService", &defaultService},
        {"unknown", &unknown},
        {"staffNamed", &staffNamed},
        {"savingsLine", [] { return savingsLine(2.5); }},
        {"lineDate", [] { return lineDate(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"lostTitle", &lostTitle},
        {"cancelledTab", [] { return cancelledTab(3); }},
        {"noShowTab", [] { return noShowTab(3); }},
        {"noShowsTitle", &noShowsTitle},
        {"lostEmpty", &lostEmpty},
        {"noShowStats", &noShowStats},
        {"lossBadge(NoShow)", [] { return lossBadge(shared::LossReason::NoShow); }},
        {"lossBadge(CancelledByPro)", [] { return lossBadge(shared::LossReason::CancelledByPro); }},
        {"lossBadge(DepositNotSubmitted)",
         [] { return lossBadge(shared::LossReason::DepositNotSubmitted); }},
        {"lossBadge(DepositRejected)",
         [] { return lossBadge(shared::LossReason::DepositRejected); }},
        {"lossBadge(CancelledByClient)",
         [] { return lossBadge(shared::LossReason::CancelledByClient); }},
    };
    // The array converts to a span covering all of its entries, with no separate count to keep in
    // step.
    return texts;
}

} // namespace brisq::app::todaytext

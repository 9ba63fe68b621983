/*
 * Supplies the texts of the client record: identity, figures, loyalty, habits, history and
 * internal notes. Each is given to pickText as a French and Spanish pair, with counted choosing
 * singular or plural first; the directory texts use counted as well. Dates are built from fixed
 * reference dates and formatted through AppLocalizationsX, and many plain labels forward to
 * common. recordCatalogueTexts exposes the texts by key with sample arguments, and every result is
 * computed when called, so it follows the language in force at that moment.
 */
#include "apps/pro/l10n/clients/ClientRecordTexts.h"

#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/Plural.h"
#include "apps/pro/l10n/PriceTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::clients {

namespace {

// Only a French locale selects the "fr" plural rule. Every other language, not only Spanish, is
// judged by the "es" rule.
bool isOne(int count)
{
    const QString language = AppLanguage::instance()->locale().language() == QLocale::French
                                 ? QStringLiteral("fr")
                                 : QStringLiteral("es");
    return pluralCategory(language, count) == PluralCategory::One;
}

} // namespace

// Decides singular or plural once with isOne, then lets pickText choose the language between the
// two forms of that case. No placeholder is filled here, so callers add the number themselves.
QString counted(int count, const QString &frOne, const QString &frOther, const QString &esOne,
                const QString &esOther)
{
    return isOne(count) ? pickText(frOne, esOne) : pickText(frOther, esOther);
}

QString recordTitle()
{
    return pickText(QStringLiteral("Fiche client"), QStringLiteral("Ficha del cliente"));
}

// The "MMMM yyyy" pattern shows only month and year, so the day and time of the first visit are
// dropped.
QString clientSinceText(const QDateTime &firstVisit)
{
    return pickText(QStringLiteral("Client depuis "), QStringLiteral("Cliente desde ")) +
           AppLocalizationsX::formatInstant(firstVisit, QStringLiteral("MMMM yyyy"));
}

// Uses the same leap-year base as the directory badge: the first of the month in 2000 plus day -
// 1, so 29 February is valid. The "d MMMM" pattern leaves the year out.
QString birthdayText(const shared::ClientBirthday &birthday)
{
    const QDate date = QDate(2000, birthday.month, 1).addDays(birthday.day - 1);
    return AppLocalizationsX::formatDate(date, QStringLiteral("d MMMM"));
}

// 0 gives the today text; any other value fills %1, so 3 gives "Dans 3 j".
QString birthdayBadgeText(int days)
{
    if (days == 0)
        return pickText(QStringLiteral("Aujourd'hui !"), QStringLiteral("¡Hoy!"));
    return pickText(QStringLiteral("Dans %1 j"), QStringLiteral("En %1 d")).arg(days);
}

QString totalSpentLabel()
{
    return pickText(QStringLiteral("Total dépensé"), QStringLiteral("Total gastado"));
}

QString averageBasketLabel()
{
    return common::averageBasketLabel();
}

QString confirmedLabel()
{
    return pickText(QStringLiteral("RDV confirmés"), QStringLiteral("Citas confirmadas"));
}

QString forecastLabel()
{
    return pickText(QStringLiteral("Prévisionnel"), QStringLiteral("Previsto"));
}

QString noShowsLabel()
{
    return common::noShowsLabel();
}

// Joins the label and the date with " · ", using the "d MMM yyyy" pattern.
QString lastVisitText(const QDateTime &lastVisit)
{
    return pickText(QStringLiteral("Dernière visite"), QStringLiteral("Última visita")) +
           QStringLiteral(" · ") +
           AppLocalizationsX::formatInstant(lastVisit, QStringLiteral("d MMM yyyy"));
}

QString loyaltyHeading()
{
    return pickText(QStringLiteral("Parcours fidélité"), QStringLiteral("Programa de fidelidad"));
}

// Returns the word alone, without the number: in French, "cycle complété" in the singular case and
// "cycles complétés" otherwise.
QString completedCyclesWord(int cycles)
{
    return counted(cycles, QStringLiteral("cycle complété"), QStringLiteral("cycles complétés"),
                   QStringLiteral("ciclo completado"), QStringLiteral("ciclos completados"));
}

// An available reward takes precedence over the cycle counts. Otherwise the chained arg calls fill
// %1 then %2, so progress 2 with required 5 gives "Cycle en cours (2 / 5 visites)".
QString loyaltyStatusText(const shared::LoyaltyProgress &progress)
{
    if (progress.rewardAvailable)
        return pickText(QStringLiteral("🎉 Récompense disponible !"),
                        QStringLiteral("🎉 ¡Recompensa disponible!"));
    return pickText(QStringLiteral("Cycle en cours (%1 / %2 visites)"),
                    QStringLiteral("Ciclo actual (%1 / %2 visitas)"))
        .arg(progress.progress)
        .arg(progress.required);
}

// Reads the terms through rewardTermsOf. A discount reward shows its percentage, so 20 gives "20%
// de réduction". A free service shows its name followed by " offert". Its price is added in
// parentheses only when above zero, written with no decimals (24.6 becomes "25") and followed by
// currencyMark().
QString rewardLabel(const QVariantMap &reward)
{
    const shared::RewardTerms terms = shared::rewardTermsOf(reward);
    if (!terms.freeService)
        return QString::number(terms.discountPercent) +
               pickText(QStringLiteral("% de réduction"), QStringLiteral("% de descuento"));
    const QString given = pickText(QStringLiteral(" offert"), QStringLiteral(" gratis"));
    if (terms.servicePrice <= 0)
        return terms.serviceName + given;
    return terms.serviceName + given + QStringLiteral(" (") +
           QString::number(terms.servicePrice, 'f', 0) + QStringLiteral(" ") + currencyMark() +
           QStringLiteral(")");
}

QString habitsHeading()
{
    return pickText(QStringLiteral("Habitudes"), QStringLiteral("Hábitos"));
}

// The singular case drops the number, giving "toutes les semaines". Otherwise %1 takes the week
// count, so 3 gives "toutes les 3 semaines".
QString cadenceText(int weeks)
{
    if (isOne(weeks))
        return pickText(QStringLiteral("Vient environ toutes les semaines"),
                        QStringLiteral("Viene más o menos cada semana"));
    return pickText(QStringLiteral("Vient environ toutes les %1 semaines"),
                    QStringLiteral("Viene más o menos cada %1 semanas"))
        .arg(weeks);
}

// Adding dayOfWeek to a known Sunday lands on the wanted weekday: 3 gives Wednesday 10 January
// 2024. Only the weekday name is formatted.
QString favoriteDayText(int dayOfWeek)
{
    const QDate day = QDate(2024, 1, 7).addDays(dayOfWeek); // 7 January 2024 is a Sunday
    return pickText(QStringLiteral("Plutôt le "), QStringLiteral("Sobre todo el ")) +
           AppLocalizationsX::formatDate(day, QStringLiteral("EEEE"));
}

QString typicalHourText(int hour)
{
    return pickText(QStringLiteral("Vers %1 h"), QStringLiteral("Alrededor de las %1 h")).arg(hour);
}

QString topServiceText(const QString &service)
{
    return pickText(QStringLiteral("Surtout : "), QStringLiteral("Sobre todo: ")) + service;
}

QString usualBasketText(double amount)
{
    return pickText(QStringLiteral("Panier moyen "), QStringLiteral("Ticket medio ")) +
           AppLocalizationsX::formatAmount(amount);
}

// The number comes first, then the counted word with its leading space, so 3 gives "3 absences".
// cancellationsText below works the same way.
QString absencesText(int count)
{
    return QString::number(count) +
           counted(count, QStringLiteral(" absence"), QStringLiteral(" absences"),
                   QStringLiteral(" ausencia"), QStringLiteral(" ausencias"));
}

QString cancellationsText(int count)
{
    return QString::number(count) +
           counted(count, QStringLiteral(" annulation"), QStringLiteral(" annulations"),
                   QStringLiteral(" cancelación"), QStringLiteral(" cancelaciones"));
}

QString historyHeading()
{
    return pickText(QStringLiteral("Historique des rendez-vous"),
                    QStringLiteral("Historial de citas"));
}

// The two French forms are identical, so only the Spanish text varies with count: "1 cita", "3
// citas".
QString appointmentCountText(int count)
{
    return QString::number(count) + counted(count, QStringLiteral(" RDV"), QStringLiteral(" RDV"),
                                            QStringLiteral(" cita"), QStringLiteral(" citas"));
}

QString emptyHistoryText()
{
    return pickText(QStringLiteral("Aucun rendez-vous dans cette organisation"),
                    QStringLiteral("Sin citas en este negocio"));
}

// The whole sentence changes with the count, not just the noun. In French, 1 gives "Charger le
// suivant (1 restant)" and 3 gives "Charger les suivants (3 restants)".
QString loadMoreText(int remaining)
{
    if (isOne(remaining))
        return pickText(QStringLiteral("Charger le suivant (%1 restant)"),
                        QStringLiteral("Cargar el siguiente (%1 restante)"))
            .arg(remaining);
    return pickText(QStringLiteral("Charger les suivants (%1 restants)"),
                    QStringLiteral("Cargar los siguientes (%1 restantes)"))
        .arg(remaining);
}

// The status is checked before the service, so a no-show or cancelled appointment shows its status
// label in place of the service name. Otherwise an empty service name falls back to the generic
// treatment label.
QString historyTitle(shared::HistoryStatus status, const QString &service)
{
    if (status == shared::HistoryStatus::NoShow)
        return common::noShowLabel();
    if (status == shared::HistoryStatus::Cancelled)
        return common::cancelledLabel();
    return service.isEmpty() ? common::treatmentLabel() : service;
}

// Only Completed and Pending get a label. Every other status reaches default and gets an empty
// QString, which callers can test with isEmpty.
QString historyStatusText(shared::HistoryStatus status)
{
    switch (status) {
    case shared::HistoryStatus::Completed:
        return common::completedLabel();
    case shared::HistoryStatus::Pending:
        return common::pendingLabel();
    default:
        return QString();
    }
}

QString notesHeading()
{
    return pickText(QStringLiteral("Notes internes"), QStringLiteral("Notas internas"));
}

QString addNoteLabel()
{
    return common::addLabel();
}

QString noNotesText()
{
    return pickText(QStringLiteral("Aucune note pour le moment"),
                    QStringLiteral("Sin notas por el momento"));
}

QString unknownAuthorText()
{
    return common::unknownLabel();
}

QString editNoteLabel()
{
    return common::editLabel();
}

QString deleteNoteLabel()
{
    return common::deleteLabel();
}

QString newNoteTitle()
{
    return pickText(QStringLiteral("Nouvelle note interne"), QStringLiteral("Nueva nota interna"));
}

QString editNoteTitle()
{
    return pickText(QStringLiteral("Modifier la note"), QStringLiteral("Editar nota"));
}

QString noteSheetSubtitle()
{
    return pickText(QStringLiteral("Visible par toute l'équipe de l'organisation"),
                    QStringLiteral("Visible para todo el equipo del negocio"));
}

QString noteHint()
{
    return pickText(QStringLiteral("Ex : Client fidèle, préfère les matins, allergie au latex…"),
                    QStringLiteral("Ej: Cliente fiel, prefiere las mañanas, alergia al látex…"));
}

QString cancelLabel()
{
    return common::cancelLabel();
}

QString saveLabel()
{
    return common::saveLabel();
}

QString deleteNoteTitle()
{
    return pickText(QStringLiteral("Supprimer la note"), QStringLiteral("Eliminar nota"));
}

QString deleteNoteQuestion()
{
    return pickText(QStringLiteral("Cette note sera définitivement supprimée pour toute l'équipe."),
                    QStringLiteral("Esta nota se eliminará permanentemente para todo el equipo."));
}

// Joins the common error title and the text from failureReason with " : ".
QString noteFailureText(const std::exception_ptr &failure)
{
    return common::errorTitle() + QStringLiteral(" : ") + failureReason(failure);
}

std::span<const CatalogueText> recordCatalogueTexts()
{
    // As in the directory list, texts that need arguments read sample values: 3 for counts, days
    // and weeks, 9:30 on 14 March 2026 for dates, "Awa" as a service name and 2.5 as an amount.
    // favoriteDayText(3) therefore shows Wednesday. historyStatusText has keys only for the two
    // statuses that give text.
    static const CatalogueText texts[] = {
        {"recordTitle", &recordTitle},
        {"clientSinceText",
         [] { return clientSinceText(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"birthdayBadgeText", [] { return birthdayBadgeText(3); }},
        {"totalSpentLabel", &totalSpentLabel},
        {"averageBasketLabel", &averageBasketLabel},
        {"confirmedLabel", &confirmedLabel},
        {"forecastLabel", &forecastLabel},
        {"noShowsLabel", &noShowsLabel},
        {"lastVisitText",
         [] { return lastVisitText(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"loyaltyHeading", &loyaltyHeading},
        {"completedCyclesWord", [] { return completedCyclesWord(3); }},
        {"habitsHeading", &habitsHeading},
        {"cadenceText", [] { return cadenceText(3); }},
        {"favoriteDayText", [] { return favoriteDayText(3); }},
        {"typicalHourText", [] { return typicalHourText(3); }},
        {"topServiceText", [] { return topServiceText(QStringLiteral("Awa")); }},
        {"usualBasketText", [] { return usualBasketText(2.5); }},
        {"absencesText", [] { return absencesText(3); }},
        {"cancellationsText", [] { return cancellationsText(3); }},
        {"historyHeading", &historyHeading},
        {"appointmentCountText", [] { return appointmentCountText(3); }},
        {"emptyHistoryText", &emptyHistoryText},
        {"loadMoreText", [] { return loadMoreText(3); }},
        {"notesHeading", &notesHeading},
        {"addNoteLabel", &addNoteLabel},
        {"noNotesText", &noNotesText},
        {"unknownAuthorText", &unknownAuthorText},
        {"editNoteLabel", &editNoteLabel},
        {"deleteNoteLabel", &deleteNoteLabel},
        {"newNoteTitle", &newNoteTitle},
        {"editNoteTitle", &editNoteTitle},
        {"noteSheetSubtitle", &noteSheetSubtitle},
        {"noteHint", &noteHint},
        {"cancelLabel", &cancelLabel},
        {"saveLabel", &saveLabel},
        {"deleteNoteTitle", &deleteNoteTitle},
        {"deleteNoteQuestion", &deleteNoteQuestion},
        {"historyStatusText(Completed)",
         [] { return historyStatusText(shared::HistoryStatus::Completed); }},
        {"historyStatusText(Pending)",
         [] { return historyStatusText(shared::HistoryStatus::Pending); }},
    };
    return texts;
}

} // namespace brisq::app::clients

/*
 * Supplies the texts of the client directory, its export header and the new-clients list, each
 * given to pickText as a French then a Spanish form. Counted texts go through counted from the
 * record texts, which chooses the singular or plural form before %1 is filled. Several labels
 * forward to common or record texts, so a single wording serves more than one screen. The texts
 * built from enums fall back to one default after their switch, and directoryCatalogueTexts lists
 * the texts by key, passing sample arguments to those that need them.
 */
#include "apps/pro/l10n/clients/ClientDirectoryTexts.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/clients/ClientRecordTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"

namespace brisq::app::clients {

using shared::ClientSegment;
using shared::DirectorySort;

QString directoryTitle()
{
    return pickText(QStringLiteral("Mes clients"), QStringLiteral("Mis clientes"));
}

// counted chooses the form from count and the language's plural rule, then arg puts the number in
// %1. In French, 3 gives "3 clients"; in Spanish, 1 gives "1 cliente".
QString clientCountText(int count)
{
    return counted(count, QStringLiteral("%1 client"), QStringLiteral("%1 clients"),
                   QStringLiteral("%1 cliente"), QStringLiteral("%1 clientes"))
        .arg(count);
}

QString segmentFilterTooltip()
{
    return pickText(QStringLiteral("Filtrer par segment"), QStringLiteral("Filtrar por segmento"));
}

QString noClientYetText()
{
    return pickText(QStringLiteral("Aucun client n'a encore pris rendez-vous."),
                    QStringLiteral("Ningún cliente ha reservado una cita todavía."));
}

QString searchHint()
{
    return pickText(QStringLiteral("Rechercher un client…"), QStringLiteral("Buscar un cliente…"));
}

QString closeLabel()
{
    return common::closeLabel();
}

QString sortLabel()
{
    return pickText(QStringLiteral("Classer par"), QStringLiteral("Ordenar por"));
}

// Spent and Appointments return early. Recency breaks out to the final return, which any value not
// listed in the switch also reaches.
QString sortName(DirectorySort sort)
{
    switch (sort) {
    case DirectorySort::Spent:
        return pickText(QStringLiteral("Montant dépensé"), QStringLiteral("Importe gastado"));
    case DirectorySort::Appointments:
        return pickText(QStringLiteral("Nb de RDV"), QStringLiteral("N.º de citas"));
    case DirectorySort::Recency:
        break;
    }
    return pickText(QStringLiteral("Récence"), QStringLiteral("Reciente"));
}

QString orderTooltip()
{
    return pickText(QStringLiteral("Inverser l'ordre"), QStringLiteral("Invertir el orden"));
}

// Returns the same words as segmentsHeading, but each has its own catalogue key, so editing one
// leaves the other unchanged.
QString segmentsLabel()
{
    return pickText(QStringLiteral("Segments"), QStringLiteral("Segmentos"));
}

QString exportLabel()
{
    return pickText(QStringLiteral("Exporter"), QStringLiteral("Exportar"));
}

QString noMatchText()
{
    return pickText(QStringLiteral("Aucun client ne correspond à cette recherche."),
                    QStringLiteral("Ningún cliente coincide con esta búsqueda."));
}

QString segmentsHeading()
{
    return pickText(QStringLiteral("Segments"), QStringLiteral("Segmentos"));
}

QString allSegmentsLabel()
{
    return common::allLabel();
}

// Loyal and Newcomer return early. AtRisk breaks out to the final return, which any unlisted value
// also reaches.
QString segmentLabel(ClientSegment segment)
{
    switch (segment) {
    case ClientSegment::Loyal:
        return pickText(QStringLiteral("Fidèle"), QStringLiteral("Fiel"));
    case ClientSegment::Newcomer:
        return pickText(QStringLiteral("Nouveau"), QStringLiteral("Nuevo"));
    case ClientSegment::AtRisk:
        break;
    }
    return pickText(QStringLiteral("À relancer"), QStringLiteral("Por reactivar"));
}

// Five headers, in this order: client, loyalty, appointment count, amount spent, last appointment.
// The first two come from common.
QStringList tableColumns()
{
    return {common::clientLabel(), common::loyaltyLabel(),
            pickText(QStringLiteral("RDV"), QStringLiteral("Citas")),
            pickText(QStringLiteral("Dépensé"), QStringLiteral("Gastado")),
            pickText(QStringLiteral("Dernier RDV"), QStringLiteral("Última cita"))};
}

QString asideHintText()
{
    return pickText(QStringLiteral("Sélectionnez un client pour voir sa fiche."),
                    QStringLiteral("Selecciona un cliente para ver su ficha."));
}

// Forwards to the record texts, so this text and the client record's total and average-basket
// labels share one wording.
QString totalSpentText()
{
    return totalSpentLabel();
}

QString averageBasketText()
{
    return averageBasketLabel();
}

QString openRecordLabel()
{
    return pickText(QStringLiteral("Ouvrir la fiche"), QStringLiteral("Abrir la ficha"));
}

QString unknownClientName()
{
    return common::unknownClientLabel();
}

// Only an empty name is replaced. A name made only of spaces is returned as it is.
QString displayName(const QString &name)
{
    return name.isEmpty() ? unknownClientName() : name;
}

// The two French forms are the same, so only the Spanish text changes with count: 1 gives "1
// cita", 3 gives "3 citas".
QString visitCountText(int count)
{
    return counted(count, QStringLiteral("%1 RDV"), QStringLiteral("%1 RDV"),
                   QStringLiteral("%1 cita"), QStringLiteral("%1 citas"))
        .arg(count);
}

// An empty optional means there is no past appointment and gets its own phrase. Otherwise the day
// count fills %1, so 0 gives "dernier il y a 0 j".
QString lastVisitText(std::optional<int> daysSince)
{
    if (!daysSince)
        return pickText(QStringLiteral("aucun RDV passé"), QStringLiteral("sin citas pasadas"));
    return pickText(QStringLiteral("dernier il y a %1 j"), QStringLiteral("última hace %1 d"))
        .arg(*daysSince);
}

// Adds day - 1 to the first of the month, so month 2, day 29 gives 29 February 2000. A day past
// the month's end rolls into the next month: month 4, day 31 gives 1 May.
QString birthdayBadgeText(const shared::ClientBirthday &birthday)
{
    // Built in 2000 so that 29 February can be written.
    const QDate day = QDate(2000, birthday.month, 1).addDays(birthday.day - 1);
    // The "d MMM" pattern formats only the day and month, so the year 2000 never shows.
    return pickText(QStringLiteral("Anniv. "), QStringLiteral("Cumple. ")) +
           AppLocalizationsX::formatDate(day, QStringLiteral("d MMM"));
}

// The spent column carries the currency exactly as given, in parentheses: with "EUR" it reads
// "Dépense (EUR)" in French.
QStringList exportHeader(const QString &currency)
{
    const QString spent = pickText(QStringLiteral("Dépense"), QStringLiteral("Gasto"));
    return {common::clientLabel(), common::appointmentsLabel(),
            spent + QStringLiteral(" (") + currency + u')',
            pickText(QStringLiteral("Première visite"), QStringLiteral("Primera visita")),
            pickText(QStringLiteral("Dernière visite"), QStringLiteral("Última visita"))};
}

QString nothingToExportText()
{
    return pickText(QStringLiteral("Aucun client à exporter."),
                    QStringLiteral("No hay clientes que exportar."));
}

QString exportFailedText()
{
    return pickText(QStringLiteral("L'export a échoué."), QStringLiteral("No se pudo exportar."));
}

QString shareUnavailableText()
{
    return common::sharingUnavailableText();
}

// When forecast is true, the title speaks of expected new clients rather than past ones.
QString newClientsTitle(bool forecast)
{
    if (forecast)
        return pickText(QStringLiteral("Nouveaux clients prévus"),
                        QStringLiteral("Clientes nuevos esperados"));
    return pickText(QStringLiteral("Nouveaux clients"), QStringLiteral("Clientes nuevos"));
}

QString noNewClientText()
{
    return pickText(QStringLiteral("Aucun nouveau client sur cette période"),
                    QStringLiteral("Sin clientes nuevos en este período"));
}

// Joins the label and the formatted instant with one space. The "dd" and "HH" parts give two
// digits, so 9:30 on 14 March 2026 shows "14" and "09:30".
QString firstAppointmentText(const QDateTime &at)
{
    return pickText(QStringLiteral("Premier RDV :"), QStringLiteral("Primera cita:")) + u' ' +
           AppLocalizationsX::formatInstant(at, QStringLiteral("dd MMMM yyyy • HH:mm"));
}

std::span<const CatalogueText> directoryCatalogueTexts()
{
    // Texts with no arguments are listed by function address. Those with arguments are wrapped in
    // a captureless lambda with sample values: 3 for counts and days, an empty name (which shows
    // the unknown-client text) and true for the forecast title. Each enum value of sortName and
    // segmentLabel has its own key.
    static const CatalogueText texts[] = {
        {"directoryTitle", &directoryTitle},
        {"clientCountText", [] { return clientCountText(3); }},
        {"segmentFilterTooltip", &segmentFilterTooltip},
        {"noClientYetText", &noClientYetText},
        {"searchHint", &searchHint},
        {"closeLabel", &closeLabel},
        {"sortLabel", &sortLabel},
        {"orderTooltip", &orderTooltip},
        {"exportLabel", &exportLabel},
        {"segmentsLabel", &segmentsLabel},
        {"noMatchText", &noMatchText},
        {"segmentsHeading", &segmentsHeading},
        {"allSegmentsLabel", &allSegmentsLabel},
        {"asideHintText", &asideHintText},
        {"totalSpentText", &totalSpentText},
        {"averageBasketText", &averageBasketText},
        {"openRecordLabel", &openRecordLabel},
        {"unknownClientName", &unknownClientName},
        {"displayName", [] { return displayName(QString()); }},
        {"visitCountText", [] { return visitCountText(3); }},
        {"lastVisitText", [] { return lastVisitText(3); }},
        {"nothingToExportText", &nothingToExportText},
        {"exportFailedText", &exportFailedText},
        {"shareUnavailableText", &shareUnavailableText},
        {"newClientsTitle", [] { return newClientsTitle(true); }},
        {"noNewClientText", &noNewClientText},
        {"firstAppointmentText",
         [] { return firstAppointmentText(QDateTime(QDate(2026, 3, 14), QTime(9, 30))); }},
        {"sortName(Appointments)", [] { return sortName(shared::DirectorySort::Appointments); }},
        {"sortName(Spent)", [] { return sortName(shared::DirectorySort::Spent); }},
        {"sortName(Recency)", [] { return sortName(shared::DirectorySort::Recency); }},
        {"segmentLabel(Loyal)", [] { return segmentLabel(shared::ClientSegment::Loyal); }},
        {"segmentLabel(Newcomer)", [] { return segmentLabel(shared::ClientSegment::Newcomer); }},
        {"segmentLabel(AtRisk)", [] { return segmentLabel(shared::ClientSegment::AtRisk); }},
    };
    // The static array lives for the whole program, so the returned span stays valid after this
    // call.
    return texts;
}

} // namespace brisq::app::clients

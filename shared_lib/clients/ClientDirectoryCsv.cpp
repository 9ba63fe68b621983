/*
 * Writes the clients CSV. csvLine quotes each cell with csvCell, the typed name passes through
 * inertCsvText first, and one SalonClock built from `zone` turns visit instants into dates.
 */
#include "shared_lib/clients/ClientDirectoryCsv.h"

#include "shared_lib/config/MarketTime.h"

namespace brisq::shared {

namespace {

QString dayCell(const std::optional<QDateTime> &moment, SalonClock &clock)
{
    // An entry without that visit gives an empty cell, still quoted.
    return moment ? clock.at(*moment).date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString csvLine(const QStringList &cells)
{
    QStringList quoted;
    quoted.reserve(cells.size());
    for (const QString &cell : cells)
        quoted.append(csvCell(cell));
    return quoted.join(u',') + u'\n';
}

} // namespace

QString csvCell(const QString &text)
{
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString inertCsvText(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character is tested: "-12" becomes "'-12", while "a=b" stays as is.
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return u'\'' + text;
    return text;
}

QByteArray clientDirectoryCsv(const QStringList &header, const QList<ExportedClient> &clients,
                              const std::optional<QTimeZone> &zone)
{
    SalonClock clock(zone);
    QString text;
    text.reserve(64 * (clients.size() + 1));
    // The byte-order mark goes first; toUtf8 then encodes it as UTF-8 at the start of the file.
    text.append(QChar(0xFEFF));
    text.append(csvLine(header));
    for (const ExportedClient &client : clients) {
        text.append(csvLine({inertCsvText(client.name), QString::number(client.visitCount),
                             QString::number(client.spent, 'f', 2),
                             dayCell(client.firstVisit, clock), dayCell(client.lastVisit, clock)}));
    }
    return text.toUtf8();
}

QString clientDirectoryFileName(QDate today)
{
    return QStringLiteral("brisqueval-clients-%1.csv").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace brisq::shared

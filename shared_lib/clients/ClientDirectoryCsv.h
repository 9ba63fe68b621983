#pragma once

// The CSV file of the salon's clients: UTF-8 with a byte-order mark (spreadsheets then read
// accents right), every cell in double quotes with inner quotes doubled, "," between cells and
// a line feed after every line. Text the clients typed that a spreadsheet would run as a
// formula (starting with "=", "+", "-", "@", a tab or a carriage return) is written with a
// leading apostrophe, so it shows as text.
//
//   const QByteArray file = clientDirectoryCsv(header, co_await reads.exportRows(ownerId), zone);
#include "shared_lib/clients/ClientDirectoryService.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace brisq::shared {

// One cell: the text in double quotes, inner quotes doubled.
QString csvCell(const QString &text);
// Text from outside as a spreadsheet must show it: prefixed with an apostrophe when it
// starts with a character that makes a formula.
QString inertCsvText(const QString &text);

// The header, then one line per client: the name, the visits, the amount with two decimals
// and no grouping ("12500.00"), the first and last visits as "yyyy-MM-dd" on the salon's
// calendar (`zone`; none: the machine's), empty without one.
QByteArray clientDirectoryCsv(const QStringList &header, const QList<ExportedClient> &clients,
                              const std::optional<QTimeZone> &zone);

// "brisqueval-clients-2026-12-14.csv" for that day.
QString clientDirectoryFileName(QDate today);

} // namespace brisq::shared

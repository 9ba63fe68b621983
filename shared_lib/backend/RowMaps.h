#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace brisq {

// Legacy key -> column name; the same table serves both directions.
using Renames = QMap<QString, QString>;

// Converts a legacy map (camelCase keys) to a backend row (snake_case columns): each key is
// renamed by the table or turned to snake_case; date-times become UTC ISO-8601 text; other
// values pass unchanged (nested maps and lists too). Two keys that name the same column:
// the later one in the map's order wins.
//
//   QVariantMap row = toRow(appointment, renames::appointments());
QVariantMap toRow(const QVariantMap &map, const Renames &renames = {});

// Converts a backend row to a legacy map: every column unchanged, then the entries of the
// JSON columns `data` and `extra` where the key is still free (`data` first), then the
// camelCase alias of each snake_case column where still free, then the renamed keys, which
// overwrite (also with null) whenever the row has the column.
//
//   QVariantMap appt = rowToLegacy(row, renames::appointments());
//   appt["date"] == appt["appointmentDate"] == row["appointment_date"]
QVariantMap rowToLegacy(const QVariantMap &row, const Renames &renames = {});

// rowToLegacy over a list, in order. Throws std::invalid_argument when an element is not a
// string-keyed map.
QVariantList rowsToLegacy(const QVariantList &rows, const Renames &renames = {});

namespace detail {
// "clientName" -> "client_name": each ASCII upper-case letter becomes "_" + its lower case.
QString _snake(const QString &key);
// "pro_id" -> "proId": each "_" followed by a word character becomes that character upper-cased.
QString _camel(const QString &column);
} // namespace detail

// The fixed rename tables of the rows that have some.
namespace renames {
const Renames &appointments();     // "service" <-> service_name, "date" <-> appointment_date
const Renames &services();         // "group" <-> service_group
const Renames &unavailabilities(); // "startDate" <-> start_date, "endDate" <-> end_date
const Renames &reviews();          // "service" <-> service_name
} // namespace renames

} // namespace brisq

/*
 * Converts between the program's camelCase legacy maps and the backend's snake_case rows. toRow
 * uses a rename table or _snake. rowToLegacy keeps every column and adds keys from the JSON
 * columns, from _camel aliases and from the same table read in reverse.
 */
#include "shared_lib/backend/RowMaps.h"

#include <QDateTime>

#include <stdexcept>

namespace brisq {

namespace detail {

QString _snake(const QString &key)
{
    QString out;
    out.reserve(key.size() + 4);
    for (const QChar c : key) {
        // Only ASCII A–Z count, so "clientName" gives "client_name", and a leading capital gives a
        // leading underscore: "Id" gives "_id".
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out += QLatin1Char('_');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    return out;
}

QString _camel(const QString &column)
{
    auto isWord = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    };
    QString out;
    out.reserve(column.size());
    for (qsizetype i = 0; i < column.size(); ++i) {
        const QChar c = column.at(i);
        // An underscore and the word character after it merge into one upper-case character:
        // "start_date" gives "startDate". A trailing underscore stays.
        if (c == QLatin1Char('_') && i + 1 < column.size() && isWord(column.at(i + 1))) {
            out += column.at(i + 1).toUpper();
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace detail

QVariantMap toRow(const QVariantMap &map, const Renames &renames)
{
    QVariantMap row;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const auto renamed = renames.constFind(it.key());
        const QString column =
            renamed != renames.cend() ? renamed.value() : detail::_snake(it.key());
        const QVariant &value = it.value();
        // Date-times become UTC ISO text with milliseconds, one fixed form whatever the local
        // zone.
        if (value.typeId() == QMetaType::QDateTime)
            row.insert(column, value.toDateTime().toUTC().toString(Qt::ISODateWithMs));
        else
            row.insert(column, value);
    }
    return row;
}

QVariantMap rowToLegacy(const QVariantMap &row, const Renames &renames)
{
    QVariantMap result = row;
    // Only a nested QVariantMap is merged. data is read before extra, so data's entry wins on a
    // shared key, and neither replaces a real column.
    for (const QString &jsonColumn : {QStringLiteral("data"), QStringLiteral("extra")}) {
        const QVariant nested = row.value(jsonColumn);
        if (nested.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entries = nested.toMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (!result.contains(it.key()))
                result.insert(it.key(), it.value());
        }
    }
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // Aliases come from the row's own columns, not from the merged JSON keys.
        if (!it.key().contains(QLatin1Char('_')))
            continue;
        const QString alias = detail::_camel(it.key());
        if (!result.contains(alias))
            result.insert(alias, it.value());
    }
    // Renames run last and overwrite. With the appointments table, a row holding appointment_date
    // yields appointment_date, appointmentDate and date, all equal.
    for (auto it = renames.cbegin(); it != renames.cend(); ++it) {
        if (row.contains(it.value()))
            result.insert(it.key(), row.value(it.value()));
    }
    return result;
}

QVariantList rowsToLegacy(const QVariantList &rows, const Renames &renames)
{
    QVariantList out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant &element = rows.at(i);
        // QVariantHash elements go through toMap. The first other element throws, naming its
        // index, and no partial list is returned.
        if (element.typeId() != QMetaType::QVariantMap &&
            element.typeId() != QMetaType::QVariantHash)
            throw std::invalid_argument(
                QStringLiteral("rowsToLegacy: element %1 is a %2, not a string-keyed map")
                    .arg(i)
                    .arg(QString::fromLatin1(element.typeName() ? element.typeName() : "null"))
                    .toStdString());
        out.append(rowToLegacy(element.toMap(), renames));
    }
    return out;
}

namespace renames {

const Renames &appointments()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const Renames table{{QStringLiteral("service"), QStringLiteral("service_name")},
                               {QStringLiteral("date"), QStringLiteral("appointment_date")}};
    return table;
}

const Renames &services()
{
    static const Renames table{{QStringLiteral("group"), QStringLiteral("service_group")}};
    return table;
}

const Renames &unavailabilities()
{
    static const Renames table{{QStringLiteral("startDate"), QStringLiteral("start_date")},
                               {QStringLiteral("endDate"), QStringLiteral("end_date")}};
    return table;
}

const Renames &reviews()
{
    static const Renames table{{QStringLiteral("service"), QStringLiteral("service_name")}};
    return table;
}

} // namespace renames

} // namespace brisq

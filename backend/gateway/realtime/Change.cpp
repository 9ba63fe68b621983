/*
 * Carries a database change from its notice to the channels. parseChange reads the notice payload
 * and checkBindings validates a join's bindings against the published catalog, having the database
 * cast each filter value to its column's type and deriving index keys. For each change, readChange
 * builds one statement, run with execReaderCheck, that returns the current row, which readers may
 * see it, which sessions are revoked and which filters match. changeData then shapes the payload
 * sent out, and readCurrentRow fetches a row by key without reader checks.
 */
#include "backend/gateway/realtime/Change.h"

#include "backend/gateway/realtime/PhoenixMessage.h"
#include "backend/gateway/realtime/ReaderCheck.h"
#include "backend/gateway/realtime/FilterKey.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace brisq::server::realtime {

namespace {

QString quoted(const QString &identifier)
{
    // Doubling the quotes keeps the name one identifier: a"b becomes "a""b".
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A text as an SQL literal.
QString literal(const QString &text)
{
    QString escaped = text;
    // Single quotes are doubled: O'Neil becomes 'O''Neil'.
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// A JSON value as a bound parameter's text (null stays NULL).
QVariant parameterOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool();
    // Numbers go as their printed text so that the `$n::type` cast parses them; undefined and null
    // fall to the default and bind as NULL.
    case QJsonValue::Double:
        return value.toVariant().toString();
    case QJsonValue::Array:
    case QJsonValue::Object:
        return value.toVariant();
    default:
        return {};
    }
}

// `t.key = $n::type and ...` for the change's row, its values appended to `params`; false when
// the change does not carry the whole key.
bool appendKeyCondition(const PublishedTable &table, const Change &change, QString &sql,
                        QVariantList &params)
{
    // A table without key columns has no way to address the changed row.
    if (table.keyColumns.isEmpty())
        return false;
    for (qsizetype i = 0; i < table.keyColumns.size(); ++i) {
        const PublishedColumn *key = table.column(table.keyColumns[i]);
        const QJsonValue value = change.record.value(key->name);
        // A missing or null key value cannot identify the row, so the caller gets nothing.
        if (value.isUndefined() || value.isNull())
            return false;
        params.append(parameterOf(value));
        // Placeholders are numbered from the current size of `params`, so this must be the last
        // thing appended: with four parameters already bound, the first key column reads $5.
        sql += QStringLiteral("%1t.%2 = $%3::%4")
                   .arg(i == 0 ? QString() : QStringLiteral(" and "), quoted(key->name))
                   .arg(params.size())
                   .arg(key->castType);
    }
    return true;
}

// The key values of the change's row as a JSON array of texts (for the readers' check).
QString keyArguments(const PublishedTable &table, const QJsonObject &row)
{
    QJsonArray values;
    for (const QString &column : table.keyColumns)
        values.append(parameterOf(row.value(column)).toString());
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// `select <whole row> is not null from the table where key = $1[i]`, for one reader: row
// security and the privilege on every column decide.
QString rowCheck(const PublishedTable &table)
{
    QString sql = QStringLiteral("select to_jsonb(t) is not null from public.%1 t where ")
                      .arg(quoted(table.name));
    for (qsizetype i = 0; i < table.keyColumns.size(); ++i) {
        const PublishedColumn *key = table.column(table.keyColumns[i]);
        // $1 is the array from keyArguments, read by position: keys (a, b) give t."a" = ($1 ->>
        // 0)::type and t."b" = ($1 ->> 1)::type.
        sql += QStringLiteral("%1t.%2 = ($1 ->> %3)::%4")
                   .arg(i == 0 ? QString() : QStringLiteral(" and "), quoted(key->name))
                   .arg(i)
                   .arg(key->castType);
    }
    return sql;
}

// Per reader of $2, the group the database puts its account in for `row` (an expression of the
// statement): private.realtime_reader_groups.
QString readerGroups(const PublishedTable &table, const QString &row)
{
    // The subs are taken from $2 in array order through ordinality, so the groups line up with the
    // readers.
    return QStringLiteral("private.realtime_reader_groups(%1, %2, array(select r.value -> 'claims'"
                          " ->> 'sub' from jsonb_array_elements($2::jsonb) with ordinality r(value, n)"
                          " order by r.n))")
        .arg(literal(table.name), row);
}

QString readersJson(const QList<ClaimSet> &readers)
{
    // Built as bytes so that each reader's compact claims JSON is spliced in as it is, with {} for
    // none; "share" appears only for readers that carry a share key.
    QByteArray json = "[";
    for (const ClaimSet &reader : readers) {
        if (json.size() > 1)
            json += ',';
        // The claims are the compact JSON object of a verified token.
        json += "{\"role\":" + jsonString(reader.role) + ",\"claims\":" +
                (reader.claimsJson.isEmpty() ? QByteArrayLiteral("{}") : reader.claimsJson);
        if (!reader.shareKey.isEmpty())
            json += ",\"share\":" + jsonString(QString::fromUtf8(reader.shareKey));
        json += '}';
    }
    return QString::fromUtf8(json + ']');
}

// A session id that names no session at all: not a UUID.
bool isSessionId(const QString &id)
{
    // The nil UUID also parses as null, so it too counts as no session.
    return !QUuid::fromString(id).isNull();
}

QString textsJson(const QStringList &texts)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// "{t,f,...}" as booleans.
QList<bool> booleansOf(const DbValue &array)
{
    QList<bool> values;
    const QString text = array.value_or(QString());
    // A NULL or too-short value gives an empty list; otherwise braces are stripped and each item
    // other than "t" is false: "{t,f,t}" gives [true, false, true].
    if (text.size() < 2)
        return values;
    for (const QStringView item : QStringView(text).mid(1, text.size() - 2).split(QLatin1Char(','))) {
        if (!item.isEmpty())
            values.append(item == QLatin1String("t"));
    }
    return values;
}

// The filters' columns, each with the indexes of its filters in the request.
QList<std::pair<const PublishedColumn *, QList<qsizetype>>>
filtersByColumn(const PublishedTable &table, const QList<ChangeFilter> &filters)
{
    QList<std::pair<const PublishedColumn *, QList<qsizetype>>> columns;
    QHash<QString, qsizetype> indexOf;
    for (qsizetype i = 0; i < filters.size(); ++i) {
        // A filter on an unknown column gets no group, so its match stays false.
        const PublishedColumn *column = table.column(filters[i].column);
        if (!column)
            continue; // never matches
        qsizetype &at = indexOf[column->name];
        // Positions are stored plus one, so the 0 that the hash inserts on first lookup means a
        // new column. Filters on a, b, a give [(a, [0, 2]), (b, [1])].
        if (at == 0) {
            columns.append(std::pair(column, QList<qsizetype>()));
            at = columns.size();
        }
        columns[at - 1].second.append(i);
    }
    return columns;
}

// A filter as the comparison statement reads it: {"o": operator, "x": value} or, for `in`,
// {"o": "in", "l": [values]}.
QJsonObject comparisonOf(const ChangeFilter &filter)
{
    QJsonObject comparison{{QStringLiteral("o"), filter.opName()}};
    if (filter.op == FilterOperator::In)
        comparison.insert(QStringLiteral("l"), QJsonArray::fromStringList(filter.values));
    else
        comparison.insert(QStringLiteral("x"), filter.value);
    return comparison;
}

// `left` compared with the filter `v.f` (comparisonOf), its values read as `type`.
QString comparisonSql(const QString &left, const QString &type)
{
    // Each value is cast to the column's type before comparing; an operator that is not listed
    // yields NULL, which the caller's coalesce turns into false.
    return QStringLiteral(
               "case v.f ->> 'o'"
               " when 'eq' then %1 = (v.f ->> 'x')::%2 when 'neq' then %1 <> (v.f ->> 'x')::%2"
               " when 'lt' then %1 < (v.f ->> 'x')::%2 when 'lte' then %1 <= (v.f ->> 'x')::%2"
               " when 'gt' then %1 > (v.f ->> 'x')::%2 when 'gte' then %1 >= (v.f ->> 'x')::%2"
               " when 'in' then exists (select from jsonb_array_elements_text(v.f -> 'l') e(x)"
               " where %1 = e.x::%2) end")
        .arg(left, type);
}

ReadOutcome readAll(DbConnection &db, const PublishedTable &table, const Change &change,
                    const ReadRequest &request)
{
    ReadOutcome outcome;
    const bool deleted = change.type == QLatin1String("DELETE");
    QStringList sessions;
    // Ids that are not UUIDs are revoked at once and kept out of $3, where the `::uuid` cast would
    // fail the whole statement.
    for (const QString &id : request.sessionIds) {
        if (isSessionId(id))
            sessions.append(id);
        else
            outcome.revokedSessions.insert(id);
    }
    // A deleted row is gone, so visibility is asked of private.realtime_visible with the table
    // name and the old row; otherwise the row is looked up by key.
    const QString check =
        deleted ? QStringLiteral("select coalesce(private.realtime_visible($1 ->> 0,"
                                 " ($1 ->> 1)::jsonb), false)")
                : rowCheck(table);
    // $1 is the check's argument, $2 the readers and $3 the session ids still to verify.
    QVariantList params{
        deleted ? textsJson({table.name, QString::fromUtf8(QJsonDocument(change.oldRecord)
                                                                .toJson(QJsonDocument::Compact))})
                : keyArguments(table, change.record),
        readersJson(request.readers), textsJson(sessions)};
    // Result columns: 0 the row as JSON (null for a delete), 1 the readers' visibility array, 2
    // the ids that auth.sessions does not hold. Filter columns follow from 3.
    QString sql = QStringLiteral(
                      "select %1, %2::text, (select coalesce(jsonb_agg(s.id), '[]')::text"
                      " from jsonb_array_elements_text($3::jsonb) s(id) where not exists"
                      " (select from auth.sessions x where x.id = s.id::uuid))")
                      .arg(deleted ? QStringLiteral("null") : QStringLiteral("to_jsonb(t)::text"),
                           readersMaySee(check, 1, 2,
                                         readerGroups(table, deleted ? QStringLiteral("($1 ->> 1)::jsonb")
                                                                     : QStringLiteral("to_jsonb(t)"))));
    const auto columns = filtersByColumn(table, request.filters);
    // Appended before any comparison parameter, so it is always $4 when the filters need it.
    if (deleted && !columns.isEmpty()) // $4: the old row's captured columns, for the filters
        params.append(
            QString::fromUtf8(QJsonDocument(change.oldRecord).toJson(QJsonDocument::Compact)));
    for (const auto &[column, indexes] : columns) {
        QJsonArray comparisons;
        for (const qsizetype i : indexes)
            comparisons.append(comparisonOf(request.filters[i]));
        params.append(
            QString::fromUtf8(QJsonDocument(comparisons).toJson(QJsonDocument::Compact)));
        // A delete reads the value from the old row's JSON and casts it; otherwise the live column
        // is used.
        const QString left = deleted ? QStringLiteral("($4::jsonb ->> %1)::%2")
                                           .arg(literal(column->name), column->castType)
                                     : QStringLiteral("t.%1").arg(quoted(column->name));
        // One array per column, one boolean per filter in request order; NULL comparisons count as
        // false. The placeholder is the parameter just appended for this column.
        sql += QStringLiteral(", (select coalesce(array_agg(coalesce(%1, false) order by v.n),"
                              " '{}') from jsonb_array_elements($%2::jsonb)"
                              " with ordinality v(f, n))::text")
                   .arg(comparisonSql(left, column->castType))
                   .arg(params.size());
    }
    if (!deleted) {
        sql += QStringLiteral(" from public.%1 t where ").arg(quoted(table.name));
        // The key condition goes last so that its placeholders follow all the others; a change
        // without its whole key yields an empty outcome.
        if (!appendKeyCondition(table, change, sql, params))
            return outcome;
    }
    const DbResult result = execReaderCheck(db, check, sql, params);
    if (!result.ok()) {
        qWarning().noquote() << "realtime: cannot check a change of" << table.name
                             << "for its readers:" << result.error().message;
        return outcome;
    }
    // No row means the row is gone since the change, so the outcome stays not found.
    if (result.rowCount() != 1)
        return outcome;
    outcome.found = true;
    if (!deleted)
        outcome.record =
            QJsonDocument::fromJson(result.value(0, 0).value_or(QString()).toUtf8()).object();
    outcome.visible = booleansOf(result.value(0, 1));
    // A visibility array that does not pair with the readers cannot be trusted, so the whole
    // outcome is dropped.
    if (outcome.visible.size() != request.readers.size())
        return {};
    for (const QJsonValue id :
         QJsonDocument::fromJson(result.value(0, 2).value_or(QString()).toUtf8()).array())
        outcome.revokedSessions.insert(id.toString());
    // Filters left out of every column group stay false.
    outcome.matches = QList<bool>(request.filters.size(), false);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const PublishedColumn *column = columns[c].first;
        const QList<bool> matches = booleansOf(result.value(0, 3 + c));
        const QList<qsizetype> &indexes = columns[c].second;
        for (qsizetype i = 0; i < indexes.size(); ++i)
            outcome.matches[indexes[i]] =
                (deleted && !change.oldRecord.contains(column->name)) || matches.value(i);
    }
    return outcome;
}

QJsonObject keyOf(const PublishedTable &table, const QJsonObject &row)
{
    QJsonObject key;
    // Only the key columns of the row are kept.
    for (const QString &column : table.keyColumns)
        key.insert(column, row.value(column));
    return key;
}

} // namespace

std::optional<Change> parseChange(const QByteArray &payload)
{
    // Unparsable JSON reads as an empty object, which fails the schema check below; the type must
    // be exactly upper case.
    const QJsonObject object = QJsonDocument::fromJson(payload).object();
    Change change;
    change.schema = object.value(QLatin1String("schema")).toString();
    change.table = object.value(QLatin1String("table")).toString();
    change.type = object.value(QLatin1String("type")).toString();
    change.commitTimestamp = object.value(QLatin1String("commit_timestamp")).toString();
    change.record = object.value(QLatin1String("record")).toObject();
    change.oldRecord = object.value(QLatin1String("old_record")).toObject();
    change.truncated = object.value(QLatin1String("truncated")).toBool();
    if (change.schema.isEmpty() || change.table.isEmpty() ||
        !(change.type == QLatin1String("INSERT") || change.type == QLatin1String("UPDATE") ||
          change.type == QLatin1String("DELETE")))
        return std::nullopt;
    return change;
}

ReadOutcome readChange(DbConnection &db, const PublishedTable &table, const Change &change,
                       const ReadRequest &request)
{
    // A truncated change, or one without readers, yields an empty outcome (found false).
    if (change.truncated || request.readers.isEmpty())
        return {};
    return readAll(db, table, change, request);
}

std::optional<QJsonObject> readCurrentRow(DbConnection &db, const PublishedTable &table,
                                          const Change &change)
{
    QString sql = QStringLiteral("select to_jsonb(t)::text from public.%1 t where ")
                      .arg(quoted(table.name));
    QVariantList params;
    // Nothing is returned when the change lacks its key, the query fails, or no single row
    // matches.
    if (!appendKeyCondition(table, change, sql, params))
        return std::nullopt;
    const DbResult result = db.exec(sql, params);
    if (!result.ok() || result.rowCount() != 1)
        return std::nullopt;
    return QJsonDocument::fromJson(result.value(0, 0).value_or(QString()).toUtf8()).object();
}

QJsonObject changeData(const PublishedTable &table, const Change &change, const QJsonObject &record)
{
    QJsonObject data{{QStringLiteral("type"), change.type},
                     {QStringLiteral("schema"), change.schema},
                     {QStringLiteral("table"), change.table},
                     {QStringLiteral("columns"), table.columnsJson},
                     {QStringLiteral("commit_timestamp"), change.commitTimestamp},
                     {QStringLiteral("errors"), QJsonValue::Null}};
    // A delete sends no record, and an insert no old_record; an old_record carries only the key
    // columns.
    if (change.type != QLatin1String("DELETE"))
        data.insert(QStringLiteral("record"), record);
    if (change.type != QLatin1String("INSERT"))
        data.insert(QStringLiteral("old_record"), keyOf(table, change.oldRecord));
    return data;
}

Expected<QList<Binding>, QString> checkBindings(DbConnection &db, CatalogCache &cache,
                                                QList<Binding> bindings)
{
    // With no bindings the catalog is never touched.
    if (bindings.isEmpty())
        return bindings;
    CatalogPtr catalog = cache.get(db);
    for (Binding &binding : bindings) {
        // Checked inside the loop because a reload below can also return no catalog.
        if (!catalog)
            return QStringLiteral("the database is unavailable");
        const PublishedTable *table = catalog->table(binding.schema, binding.table);
        // A table or filter column missing from the cached catalog triggers one reload per
        // binding, so a table published since the cache was filled is still found.
        if (!table || (binding.filter && !table->column(binding.filter->column))) {
            catalog = cache.reload(db);
            table = catalog ? catalog->table(binding.schema, binding.table) : nullptr;
        }
        if (!table)
            return QStringLiteral("unknown table %1.%2: not among the published tables")
                .arg(binding.schema.left(100), binding.table.left(100));
        if (!binding.filter)
            continue;
        const PublishedColumn *column = table->column(binding.filter->column);
        if (!column)
            return QStringLiteral("unknown column %1 in table %2.%3")
                .arg(binding.filter->column.left(100), binding.schema, binding.table);
        // Each value must read as the column's type, and the type must have the operator:
        // one statement for all the values of the filter.
        ChangeFilter &filter = *binding.filter;
        // lt, lte, gt and gte need a type with `<`; eq, neq and in need `=`. bool_and(x op x)
        // makes the statement fail when the type lacks the operator, and any value that does not
        // cast fails it too.
        const bool ordered = filter.op != FilterOperator::Eq && filter.op != FilterOperator::Neq &&
                             filter.op != FilterOperator::In;
        const QStringList given =
            filter.op == FilterOperator::In ? filter.values : QStringList{filter.value};
        // Column 0 holds each value as the type prints it, e.g. an integer "007" becomes "7";
        // column 1 holds the to_jsonb form that filterKey reads.
        const DbResult check = db.exec(
            QStringLiteral("select coalesce(jsonb_agg((e.x::%1)::text order by e.n), '[]')::text,"
                           " coalesce(jsonb_agg(to_jsonb(e.x::%1) order by e.n), '[]')::text,"
                           " bool_and(e.x::%1 %2 e.x::%1)"
                           " from jsonb_array_elements_text($1::jsonb) with ordinality e(x, n)")
                .arg(column->castType, ordered ? QStringLiteral("<") : QStringLiteral("=")),
            {textsJson(given)});
        if (!check.ok())
            return QStringLiteral("invalid filter value for column %1 (%2): %3")
                .arg(column->name, column->typeName, check.error().message);
        QStringList rendered;
        for (const QJsonValue value :
             QJsonDocument::fromJson(check.value(0, 0).value_or(QString()).toUtf8()).array())
            rendered.append(value.toString());
        const bool keyed = isKeyedType(column->typeName);
        const QJsonArray asJson =
            keyed ? QJsonDocument::fromJson(check.value(0, 1).value_or(QString()).toUtf8()).array()
                  : QJsonArray();
        if (filter.op == FilterOperator::In) {
            filter.values = rendered;
            if (keyed) {
                for (const QJsonValue value : asJson)
                    filter.keys.append(filterKey(value));
                // A value without a key could never be looked up: compare the whole filter.
                if (filter.keys.size() != filter.values.size() ||
                    filter.keys.contains(QString()))
                    filter.keys.clear();
            }
        } else {
            // Other operators send a single value, so the first rendered text is the value.
            filter.value = rendered.value(0);
            // Only eq on a keyed type gets a key; the other single-value operators stay unkeyed.
            if (filter.op == FilterOperator::Eq && keyed)
                filter.key = filterKey(asJson.at(0));
        }
    }
    return bindings;
}

} // namespace brisq::server::realtime

/*
 * Translates a parsed RestRequest into one parameterised PostgreSQL statement, checking every
 * table, column and function name against the Catalog. A Builder lives for one statement: bind
 * appends each value to m_params and returns its numbered placeholder, so the SQL text holds no
 * request value. build sends reads, writes and calls to their builders. These share shapedRows for
 * select, filter, order and paging, and each ends in finish, whose single reply row carries the
 * row count, the JSON body, the total and the body's byte length. Streamed reads and plan
 * estimates are separate entry points with their own row shapes.
 */
#include "backend/gateway/rest/SqlBuilder.h"

#include "backend/gateway/rest/QueryGrammar.h"
#include "backend/gateway/rest/RestLimits.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace brisq::server::rest {

namespace {

// Fixed aliases used unquoted inside the generated SQL.
const QString kTarget = QStringLiteral("_m");  // the table being read or written
const QString kWritten = QStringLiteral("_w"); // rows a write returned
const QString kPayload = QStringLiteral("_b"); // the payload as rows of the table's type
const QString kArgs = QStringLiteral("_a");    // a function's arguments as one row
const QString kBulkObject = QStringLiteral("_o");  // one object of a bulk payload
// Built-in functions are named with their schema so that nothing in `public` can stand in.

RestError unknownColumn(const TableInfo &table, const QString &column)
{
    // 42703 is PostgreSQL's own code for an undefined column, and isUnknownNameError groups it
    // with the catalogue's not-found codes.
    return RestError{400,
                     QStringLiteral("42703"),
                     QStringLiteral("column %1.%2 does not exist").arg(table.name, column),
                     {},
                     {}};
}

QString relation(const QString &name)
{
    // Every table is named with schema public, so its name is never resolved through the search
    // path.
    return QStringLiteral("public.") + quoteIdentifier(name);
}

// Holds the catalogue and the parameters bound so far. Methods append to m_params as they build
// text, so a second statement built with the same Builder would carry the first one's values.
class Builder {
public:
    explicit Builder(const Catalog &catalog)
        : m_catalog(catalog)
    {
    }

    Expected<SqlStatement, RestError> build(const RestRequest &request);
    Expected<SqlStatement, RestError> planEstimate(const RestRequest &request);
    Expected<SqlStatement, RestError> streamedRead(const RestRequest &request);

private:
    // `$n::type` bound to `value` (no cast when type is empty).
    QString bind(const QString &value, const QString &type = {})
    {
        // Numbering is by position in m_params: the first bind is `$1`, and a second bound as
        // integer is `$2::integer`. The value is appended as a string and the cast converts it in
        // the database.
        m_params.append(value);
        QString placeholder = QStringLiteral("$%1").arg(m_params.size());
        if (!type.isEmpty())
            placeholder += QStringLiteral("::") + type;
        return placeholder;
    }

    Expected<const TableInfo *, RestError> tableOf(const QString &name) const;
    Expected<QString, RestError> fieldSql(const TableInfo &table, const Field &field,
                                          QString *type);
    Expected<QString, RestError> filterSql(const TableInfo &table, const Filter &filter);
    Expected<QString, RestError> operatorSql(const TableInfo &table, const Filter &filter);
    Expected<QString, RestError> conditionSql(const TableInfo &table, const Condition &condition);
    Expected<QString, RestError> whereSql(const TableInfo &table,
                                          const std::vector<Condition> &where);
    Expected<QString, RestError> selectList(const TableInfo &table, const QList<SelectItem> &items,
                                            const QString &qualifier);
    Expected<QString, RestError> orderSql(const TableInfo &table, const QList<OrderTerm> &order);
    // The names quoted and comma separated; an unknown one is PGRST204 for payload keys,
    // 42703 otherwise.
    Expected<QString, RestError> columnList(const TableInfo &table, const QStringList &names,
                                            bool payload);

    // The rows a read answers: `SELECT <select> <from> WHERE ... ORDER BY ... LIMIT/OFFSET`
    // over `from` (which names its rows kTarget), and the WHERE part alone.
    struct Shaped {
        QString sql;
        QString where;
    };
    Expected<Shaped, RestError> shapedRows(const RestRequest &request, const TableInfo &table,
                                           const QString &from);
    Expected<SqlStatement, RestError> read(const RestRequest &request, const TableInfo &table);
    Expected<SqlStatement, RestError> write(const RestRequest &request, const TableInfo &table);
    Expected<SqlStatement, RestError> call(const RestRequest &given);
    // The call's statement, its result shaped as the request asks.
    Expected<SqlStatement, RestError> shapedCall(const RestRequest &request,
                                                 const FunctionInfo &function,
                                                 const QString &invocation, const QString &from,
                                                 const QString &source, bool rowsShaped);
    Expected<RestRequest, RestError> resolveGetCall(const RestRequest &request) const;
    Expected<QString, RestError> insertSql(const RestRequest &request, const TableInfo &table);

    // The statement of `reply` (one row: rows, body, total) preceded by `with`: the body is
    // measured where it is made, and left out past kMaxReplyBytes.
    SqlStatement finish(const QString &reply, const QString &with = {})
    {
        // OFFSET 0 keeps the reply a subquery of its own, so a function in it runs once.
        return SqlStatement{
            with + QStringLiteral("SELECT _reply.n, CASE WHEN pg_catalog.octet_length(_reply.b) "
                                  "<= %1 THEN _reply.b END, _reply.t, "
                                  "pg_catalog.octet_length(_reply.b)::text FROM (%2 OFFSET 0) "
                                  "AS _reply(n, b, t)")
                       .arg(kMaxReplyBytes)
                       .arg(reply),
            m_params};
    }

    const Catalog &m_catalog;
    // Parameter values in placeholder order, handed to each SqlStatement the builder returns.
    QVariantList m_params;
};

// The body column over the rows of `_rows`: a JSON array, or its only element.
QString bodyOf(const RestRequest &request, const QString &rowExpression)
{
    // json_agg over zero rows is NULL. The singular form then gives NULL, as it does for two or
    // more rows, while the array form falls back to '[]'. `->0` takes the only element as an
    // object.
    if (request.singular)
        return QStringLiteral(
                   "CASE WHEN pg_catalog.count(*) = 1 THEN (pg_catalog.json_agg(%1)->0)::text END")
            .arg(rowExpression);
    return QStringLiteral("coalesce(pg_catalog.json_agg(%1), '[]')::text").arg(rowExpression);
}

Expected<const TableInfo *, RestError> Builder::tableOf(const QString &name) const
{
    // A name missing from the catalogue is a 404 PGRST205 before any SQL is built.
    if (const TableInfo *table = m_catalog.table(name))
        return table;
    return RestError{
        404,
        QStringLiteral("PGRST205"),
        QStringLiteral("Could not find the table 'public.%1' in the schema cache").arg(name),
        {},
        {}};
}

Expected<QString, RestError> Builder::fieldSql(const TableInfo &table, const Field &field,
                                               QString *type)
{
    // The column is checked first, and each JSON step then wraps the expression.
    // `data->>requestId` gives `(_m."data"->>$1::text)` with `requestId` bound.
    const ColumnInfo *column = table.column(field.column);
    if (!column)
        return unknownColumn(table, field.column);
    QString sql = kTarget + u'.' + quoteIdentifier(column->name);
    // A step that looks like a whole number of up to 9 digits, possibly negative, is bound as
    // integer so `->0` or `->-1` index an array; any other key is bound as text and reads an
    // object.
    static const QRegularExpression index(QStringLiteral("^-?\\d{1,9}$"));
    for (const JsonStep &step : field.path) {
        const bool isIndex = index.match(step.key).hasMatch();
        sql =
            QStringLiteral("(%1%2%3)")
                .arg(sql, step.asText ? QStringLiteral("->>") : QStringLiteral("->"),
                     bind(step.key, isIndex ? QStringLiteral("integer") : QStringLiteral("text")));
    }
    *type = column->type;
    // type is what compared values are cast to: the column's own type, text after `->>`, or jsonb
    // after `->`, with the expression cast to match.
    if (!field.path.isEmpty()) {
        // `json` has no equality: JSON values compare as jsonb.
        if (field.path.last().asText) {
            *type = QStringLiteral("text");
        } else {
            *type = QStringLiteral("jsonb");
            sql += QStringLiteral("::jsonb");
        }
    }
    return sql;
}

Expected<QString, RestError> Builder::filterSql(const TableInfo &table, const Filter &filter)
{
    auto sql = operatorSql(table, filter);
    // Errors and unnegated filters pass through; `not.eq.5` becomes `NOT (... = $n)`.
    if (!sql.ok() || !filter.negated)
        return sql;
    return QStringLiteral("NOT (%1)").arg(sql.value());
}

Expected<QString, RestError> Builder::operatorSql(const TableInfo &table, const Filter &filter)
{
    QString type;
    auto field = fieldSql(table, filter.field, &type);
    if (!field.ok())
        return field;
    const QString &lhs = field.value();
    // Every comparison binds the value cast to the field's type. `age=gt.5` on an integer column
    // becomes `_m."age" > $1::integer`, and a value that is not an integer fails in the database,
    // not here.
    auto compare = [&](const char *op) {
        return QStringLiteral("%1 %2 %3").arg(lhs, QLatin1String(op), bind(filter.value, type));
    };
    switch (filter.op) {
    case FilterOp::Eq:
        return compare("=");
    case FilterOp::Neq:
        return compare("<>");
    case FilterOp::Gt:
        return compare(">");
    case FilterOp::Gte:
        return compare(">=");
    case FilterOp::Lt:
        return compare("<");
    case FilterOp::Lte:
        return compare("<=");
    case FilterOp::Cs:
        return compare("@>");
    case FilterOp::Cd:
        return compare("<@");
    // LIKE and ILIKE bind the pattern as text whatever the column type.
    case FilterOp::Like:
        return QStringLiteral("%1 LIKE %2").arg(lhs, bind(filter.value, QStringLiteral("text")));
    case FilterOp::Ilike:
        return QStringLiteral("%1 ILIKE %2").arg(lhs, bind(filter.value, QStringLiteral("text")));
    case FilterOp::In: {
        // `in.()` matches nothing, so it becomes false instead of an empty IN list, which
        // PostgreSQL does not accept.
        if (filter.list.isEmpty())
            return QStringLiteral("false");
        // Each item gets its own placeholder, so a long list uses up many of the 65535 that
        // buildStatement allows.
        QStringList placeholders;
        for (const QString &item : filter.list)
            placeholders.append(bind(item, type));
        return QStringLiteral("%1 IN (%2)").arg(lhs, placeholders.join(QStringLiteral(", ")));
    }
    // `is` takes no parameter; its values are keywords.
    case FilterOp::Is:
        switch (filter.isValue) {
        case IsValue::Null:
            return lhs + QStringLiteral(" IS NULL");
        case IsValue::True:
            return lhs + QStringLiteral(" IS TRUE");
        case IsValue::False:
            return lhs + QStringLiteral(" IS FALSE");
        case IsValue::Unknown:
            return lhs + QStringLiteral(" IS UNKNOWN");
        }
    }
    return QStringLiteral("false");
}

Expected<QString, RestError> Builder::conditionSql(const TableInfo &table,
                                                   const Condition &condition)
{
    if (condition.kind == Condition::Kind::Leaf)
        return filterSql(table, condition.filter);
    QStringList parts;
    // Children are built depth-first and the first error ends the walk; placeholders are numbered
    // in that walk's order.
    for (const Condition &child : condition.children) {
        auto part = conditionSql(table, child);
        if (!part.ok())
            return part;
        parts.append(part.value());
    }
    const QString glue =
        condition.kind == Condition::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    // The group is always parenthesised, so `not.or(...)` negates the whole disjunction and an OR
    // inside an AND keeps its meaning.
    const QString group = u'(' + parts.join(glue) + u')';
    return condition.negated ? QStringLiteral("NOT ") + group : group;
}

Expected<QString, RestError> Builder::whereSql(const TableInfo &table,
                                               const std::vector<Condition> &where)
{
    // No conditions gives an empty string, so callers can append the result directly; otherwise it
    // carries its own leading space.
    if (where.empty())
        return QString();
    QStringList parts;
    for (const Condition &condition : where) {
        auto part = conditionSql(table, condition);
        if (!part.ok())
            return part;
        parts.append(part.value());
    }
    // Top-level items are ANDed, so `a=eq.1&b=eq.2` needs both.
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

Expected<QString, RestError> Builder::selectList(const TableInfo &table,
                                                 const QList<SelectItem> &items,
                                                 const QString &qualifier)
{
    QStringList parts;
    // qualifier is kTarget for reads and kWritten for returned rows. Each output name is quoted,
    // so `n:name` gives `_m."name" AS "n"`.
    for (const SelectItem &item : items) {
        if (item.star) {
            parts.append(qualifier + QStringLiteral(".*"));
            continue;
        }
        if (!table.column(item.column))
            return unknownColumn(table, item.column);
        parts.append(QStringLiteral("%1.%2 AS %3")
                         .arg(qualifier, quoteIdentifier(item.column),
                              quoteIdentifier(item.alias.isEmpty() ? item.column : item.alias)));
    }
    return parts.join(QStringLiteral(", "));
}

Expected<QString, RestError> Builder::orderSql(const TableInfo &table,
                                               const QList<OrderTerm> &order)
{
    if (order.isEmpty())
        return QString();
    QStringList parts;
    for (const OrderTerm &term : order) {
        QString type;
        // Order terms go through fieldSql, so they may follow JSON paths; the type it reports is
        // not needed here.
        auto field = fieldSql(table, term.field, &type);
        if (!field.ok())
            return field;
        QString part = field.value();
        // A default direction or nulls setting adds nothing, leaving PostgreSQL's own defaults.
        if (term.direction == OrderTerm::Direction::Asc)
            part += QStringLiteral(" ASC");
        else if (term.direction == OrderTerm::Direction::Desc)
            part += QStringLiteral(" DESC");
        if (term.nulls == OrderTerm::Nulls::First)
            part += QStringLiteral(" NULLS FIRST");
        else if (term.nulls == OrderTerm::Nulls::Last)
            part += QStringLiteral(" NULLS LAST");
        parts.append(part);
    }
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

Expected<QString, RestError> Builder::columnList(const TableInfo &table, const QStringList &names,
                                                 bool payload)
{
    QStringList quoted;
    // The first unknown name ends the list. Only payload keys get PGRST204, as a column the body
    // names; other names, such as on_conflict's, get 42703.
    for (const QString &name : names) {
        if (table.column(name)) {
            quoted.append(quoteIdentifier(name));
            continue;
        }
        if (!payload)
            return unknownColumn(table, name);
        return RestError{
            400,
            QStringLiteral("PGRST204"),
            QStringLiteral("Could not find the '%1' column of '%2' in the schema cache")
                .arg(name, table.name),
            {},
            {}};
    }
    return quoted.join(QStringLiteral(", "));
}

Expected<Builder::Shaped, RestError> Builder::shapedRows(const RestRequest &request,
                                                         const TableInfo &table,
                                                         const QString &from)
{
    // Parts are built in the order select, where, order, then paging, and their placeholders are
    // numbered in that order.
    auto columns = selectList(table, request.select, kTarget);
    if (!columns.ok())
        return columns.error();
    auto where = whereSql(table, request.where);
    if (!where.ok())
        return where.error();
    auto order = orderSql(table, request.order);
    if (!order.ok())
        return order.error();
    // Limit and offset are bound as bigint. No LIMIT is written without a limit, and OFFSET 0 is
    // left out.
    QString page;
    if (request.limit)
        page += QStringLiteral(" LIMIT ") +
                bind(QString::number(*request.limit), QStringLiteral("bigint"));
    if (request.offset > 0)
        page += QStringLiteral(" OFFSET ") +
                bind(QString::number(request.offset), QStringLiteral("bigint"));
    // The WHERE text is returned as well so an exact count can repeat it against the same
    // placeholders without binding its values again.
    return Shaped{QStringLiteral("SELECT %1%2%3%4%5")
                      .arg(columns.value(), from, where.value(), order.value(), page),
                  where.value()};
}

Expected<SqlStatement, RestError> Builder::read(const RestRequest &request, const TableInfo &table)
{
    const QString from = QStringLiteral(" FROM %1 AS %2").arg(relation(table.name), kTarget);
    auto rows = shapedRows(request, table, from);
    if (!rows.ok())
        return rows.error();
    // An exact total counts every matching row, ignoring limit and offset; other count preferences
    // leave it NULL here.
    const QString total =
        request.count == CountPreference::Exact
            ? QStringLiteral("(SELECT pg_catalog.count(*)%1%2)::text").arg(from, rows->where)
            : QStringLiteral("NULL::text");
    QString body = bodyOf(request, QStringLiteral("_rows.*"));
    // With bodyUpToRows 100 and 150 rows found, the reply keeps its count of 150 but its body is
    // NULL. Singular replies ignore the cap.
    if (request.bodyUpToRows && !request.singular)
        body = QStringLiteral("CASE WHEN pg_catalog.count(*) <= %1 THEN %2 END")
                   .arg(*request.bodyUpToRows)
                   .arg(body);
    // The columns are count, body and total, the three that finish expects of its reply.
    return finish(QStringLiteral("SELECT pg_catalog.count(*)::text, %1, %2 FROM (%3) AS _rows")
                      .arg(body, total, rows->sql));
}

Expected<SqlStatement, RestError> Builder::streamedRead(const RestRequest &request)
{
    // Unlike read, this yields one row per result row and is not wrapped by finish. Window
    // functions over the whole result give every row the row count and the summed byte length of
    // all rows, so each row carries the totals. Zero matching rows give zero rows.
    auto table = tableOf(request.target);
    if (!table.ok())
        return table.error();
    const QString from = QStringLiteral(" FROM %1 AS %2").arg(relation(table.value()->name), kTarget);
    auto rows = shapedRows(request, *table.value(), from);
    if (!rows.ok())
        return rows.error();
    const QString total =
        request.count == CountPreference::Exact
            ? QStringLiteral("(SELECT pg_catalog.count(*)%1%2)::text").arg(from, rows->where)
            : QStringLiteral("NULL::text");
    // row_to_json writes a row as json_agg writes it as an element; the window keeps the rows'
    // order.
    return SqlStatement{
        QStringLiteral("SELECT pg_catalog.count(*) OVER ()::text, %1, "
                       "pg_catalog.sum(pg_catalog.octet_length(_row.e)) OVER ()::text, _row.e "
                       "FROM (SELECT pg_catalog.row_to_json(_rows.*)::text AS e FROM (%2) AS _rows)"
                       " AS _row")
            .arg(total, rows->sql),
        m_params};
}

Expected<SqlStatement, RestError> Builder::planEstimate(const RestRequest &request)
{
    auto table = tableOf(request.target);
    if (!table.ok())
        return table.error();
    // Only the filters matter for an estimate, so select, order and paging are left out; EXPLAIN
    // in JSON form carries the planner's row estimate.
    auto where = whereSql(*table.value(), request.where);
    if (!where.ok())
        return where.error();
    return SqlStatement{QStringLiteral("EXPLAIN (FORMAT JSON) SELECT 1 FROM %1 AS %2%3")
                            .arg(relation(table.value()->name), kTarget, where.value()),
                        m_params};
}

Expected<QString, RestError> Builder::insertSql(const RestRequest &request, const TableInfo &table)
{
    // Checked first so every payload key is known to be a column; the defaultSql lookup below
    // relies on that.
    auto columns = columnList(table, request.payloadKeys, true);
    if (!columns.ok())
        return columns;
    // `missing=default` on a bulk insert: each object's absent keys take the column's default,
    // so the objects are read one by one to ask which keys each holds.
    const bool perObjectDefaults = request.missingDefault && request.bodyIsArray;
    // The whole body is bound once as jsonb, and every row source reads from that one parameter.
    const QString payload = bind(QString::fromUtf8(request.body), QStringLiteral("jsonb"));
    // A single object uses jsonb_populate_record and an array jsonb_populate_recordset; both turn
    // keys into columns of the table's row type and absent keys into NULL. The per-object form
    // keeps each element (kBulkObject) beside its row so that element's own keys can be tested.
    const QString rows =
        perObjectDefaults
            ? QStringLiteral("pg_catalog.jsonb_array_elements(%1) AS %2 CROSS JOIN LATERAL "
                             "pg_catalog.jsonb_populate_record(NULL::%3, %2) AS %4")
                  .arg(payload, kBulkObject, relation(table.name), kPayload)
            : QStringLiteral("%1(NULL::%2, %3) AS %4")
                  .arg(request.bodyIsArray ? QStringLiteral("pg_catalog.jsonb_populate_recordset")
                                           : QStringLiteral("pg_catalog.jsonb_populate_record"),
                       relation(table.name), payload, kPayload);
    QString sql;
    if (request.payloadKeys.isEmpty()) {
        // Objects without keys: one row of defaults each.
        sql = QStringLiteral("INSERT INTO %1 AS %2 SELECT FROM %3")
                  .arg(relation(table.name), kTarget, rows);
    } else {
        QStringList values;
        for (const QString &key : request.payloadKeys) {
            const QString value = kPayload + u'.' + quoteIdentifier(key);
            const QString fallback = table.column(key)->defaultSql;
            // For a key an object lacks, the column's default expression is used. A column with no
            // default takes the populated value, which is NULL. The key is bound again as text for
            // each column.
            if (perObjectDefaults && !fallback.isEmpty())
                values.append(QStringLiteral("CASE WHEN pg_catalog.jsonb_exists(%1, %2) THEN %3 "
                                             "ELSE (%4) END")
                                  .arg(kBulkObject, bind(key, QStringLiteral("text")), value, fallback));
            else
                values.append(value);
        }
        sql = QStringLiteral("INSERT INTO %1 AS %2 (%3) SELECT %4 FROM %5")
                  .arg(relation(table.name), kTarget, columns.value(),
                       values.join(QStringLiteral(", ")), rows);
    }
    // Without a resolution preference, no ON CONFLICT clause is added.
    if (request.resolution == Resolution::None)
        return sql;
    // on_conflict names the conflict target; otherwise the primary key does.
    const QStringList target = request.onConflict.isEmpty() ? table.primaryKey : request.onConflict;
    auto targetColumns = columnList(table, target, false);
    if (!targetColumns.ok())
        return targetColumns;
    // ignore-duplicates, or a keyless insert with nothing to update, becomes DO NOTHING. With no
    // target at all it skips a conflict on any constraint.
    if (request.resolution == Resolution::IgnoreDuplicates || request.payloadKeys.isEmpty()) {
        if (target.isEmpty())
            return sql + QStringLiteral(" ON CONFLICT DO NOTHING");
        return sql + QStringLiteral(" ON CONFLICT (%1) DO NOTHING").arg(targetColumns.value());
    }
    // Merging needs a target to name in ON CONFLICT (...).
    if (target.isEmpty())
        return RestError{400,
                         QStringLiteral("42P10"),
                         QStringLiteral("%1 has no primary key: name the conflict columns with "
                                        "on_conflict")
                             .arg(table.name),
                         {},
                         {}};
    // Every payload column is overwritten from the proposed row. Keys id and name with key id give
    // `ON CONFLICT ("id") DO UPDATE SET "id" = EXCLUDED."id", "name" = EXCLUDED."name"`.
    QStringList assignments;
    for (const QString &key : request.payloadKeys)
        assignments.append(QStringLiteral("%1 = EXCLUDED.%1").arg(quoteIdentifier(key)));
    return sql + QStringLiteral(" ON CONFLICT (%1) DO UPDATE SET %2")
                     .arg(targetColumns.value(), assignments.join(QStringLiteral(", ")));
}

Expected<SqlStatement, RestError> Builder::write(const RestRequest &request, const TableInfo &table)
{
    const bool representation = request.returning == ReturnPreference::Representation;
    // The select list is built against kWritten, the rows the mutation returns, and is checked
    // before any other SQL is made.
    auto columns = selectList(table, request.select, kWritten);
    if (!columns.ok())
        return columns.error();
    QString mutation;
    if (request.verb == Verb::Insert) {
        auto insert = insertSql(request, table);
        if (!insert.ok())
            return insert.error();
        mutation = insert.value();
    } else {
        // An update with an empty object answers 0 rows without running an UPDATE, and with
        // return=representation an empty array.
        if (request.verb == Verb::Update && request.payloadKeys.isEmpty()) {
            // Nothing to change: no row is touched.
            return finish(
                QStringLiteral("SELECT '0', %1, NULL::text")
                    .arg(representation ? QStringLiteral("'[]'") : QStringLiteral("NULL")));
        }
        QString head;
        if (request.verb == Verb::Update) {
            // Keys are checked as columns before the SET list quotes them.
            auto keys = columnList(table, request.payloadKeys, true);
            if (!keys.ok())
                return keys.error();
            QStringList assignments;
            for (const QString &key : request.payloadKeys)
                assignments.append(
                    QStringLiteral("%1 = %2.%1").arg(quoteIdentifier(key), kPayload));
            // The body becomes one row of the table's type and each named column is set from it.
            // Filters then choose the rows, and a column not in the body keeps its value.
            head =
                QStringLiteral(
                    "UPDATE %1 AS %2 SET %3 FROM pg_catalog.jsonb_populate_record(NULL::%1, %4) "
                    "AS %5")
                    .arg(relation(table.name), kTarget, assignments.join(QStringLiteral(", ")),
                         bind(QString::fromUtf8(request.body), QStringLiteral("jsonb")), kPayload);
        } else {
            head = QStringLiteral("DELETE FROM %1 AS %2").arg(relation(table.name), kTarget);
        }
        auto where = whereSql(table, request.where);
        if (!where.ok())
            return where.error();
        // Filters follow the head, so their placeholders are numbered after the body's.
        mutation = head + where.value();
    }
    // RETURNING 1 reads no column, so row security asks no read access of a plain write.
    mutation += representation ? QStringLiteral(" RETURNING %1.*").arg(kTarget)
                               : QStringLiteral(" RETURNING 1");
    // The mutation runs once as a data-modifying CTE. The reply counts its rows and, for
    // representation, aggregates their selected columns.
    const QString result =
        representation
            ? QStringLiteral("SELECT pg_catalog.count(*)::text, %1, NULL::text FROM (SELECT %2 "
                             "FROM %3) AS _rows")
                  .arg(bodyOf(request, QStringLiteral("_rows.*")), columns.value(), kWritten)
            : QStringLiteral("SELECT pg_catalog.count(*)::text, NULL::text, NULL::text FROM %1")
                  .arg(kWritten);
    return finish(result, QStringLiteral("WITH %1 AS (%2) ").arg(kWritten, mutation));
}

// A GET call's query items: those named like an argument of some overload are arguments
// (their text read as the argument's type), the others filters on the result.
Expected<RestRequest, RestError> Builder::resolveGetCall(const RestRequest &request) const
{
    RestRequest resolved = request;
    const auto overloads = m_catalog.functions.constFind(request.target);
    // A name counts as an argument if any overload of the function has it. With argument id,
    // `fn?id=5&status=eq.x` yields id as an argument and status as a filter.
    const auto isArgument = [&](const QString &name) {
        if (overloads == m_catalog.functions.cend())
            return false;
        return std::any_of(overloads->cbegin(), overloads->cend(), [&](const FunctionInfo &f) {
            return std::any_of(f.args.cbegin(), f.args.cend(),
                               [&](const FunctionArg &arg) { return arg.name == name; });
        });
    };
    QJsonObject arguments;
    for (const auto &[key, value] : request.callItems) {
        if (isArgument(key)) {
            // Values are stored as JSON strings, and the argument definitions convert them when
            // the call reads its arguments. A repeated name keeps its last value.
            arguments.insert(key, value);
            continue;
        }
        // The rest are parsed exactly as parseRestRequest parses filters on a table read.
        if (isLogicKey(key)) {
            auto tree = parseLogicParameter(key, value);
            if (!tree.ok())
                return tree.error();
            resolved.where.push_back(std::move(tree).value());
            continue;
        }
        auto field = parseFilterKey(key);
        if (!field.ok())
            return field.error();
        auto filter = parseFilter(field.value(), value);
        if (!filter.ok())
            return filter.error();
        resolved.where.push_back(Condition{Condition::Kind::Leaf, filter.value(), {}});
    }
    // The arguments now stand as a body would for a POST call, so both paths share what follows in
    // call.
    resolved.payloadKeys = arguments.keys();
    resolved.body = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    return resolved;
}

Expected<SqlStatement, RestError> Builder::call(const RestRequest &given)
{
    RestRequest resolvedGet;
    if (given.callByGet) {
        auto resolved = resolveGetCall(given);
        if (!resolved.ok())
            return resolved.error();
        resolvedGet = std::move(resolved).value();
    }
    // request is the GET call with its arguments sorted out, or the POST call as given.
    const RestRequest &request = given.callByGet ? resolvedGet : given;
    const QStringList &keys = request.payloadKeys;
    QList<const FunctionInfo *> candidates;
    const auto overloads = m_catalog.functions.constFind(request.target);
    const QList<FunctionInfo> none;
    // An overload fits when every key names one of its arguments and every argument without a
    // default is given. For f(a, b default 0), keys [a] and [a, b] fit, while [b] and [a, c] do
    // not.
    for (const FunctionInfo &function :
         overloads == m_catalog.functions.cend() ? none : *overloads) {
        bool fits = true;
        for (const QString &key : keys)
            fits = fits && std::any_of(function.args.cbegin(), function.args.cend(),
                                       [&](const FunctionArg &arg) { return arg.name == key; });
        for (const FunctionArg &arg : function.args)
            fits = fits && (arg.hasDefault || keys.contains(arg.name));
        if (fits)
            candidates.append(&function);
    }
    // The signature lists the keys sorted, e.g. `public.f(a, b)`, and appears only in messages.
    QStringList sortedKeys = keys;
    sortedKeys.sort();
    const QString signature =
        QStringLiteral("public.%1(%2)").arg(request.target, sortedKeys.join(QStringLiteral(", ")));
    if (candidates.isEmpty())
        return RestError{
            404,
            QStringLiteral("PGRST202"),
            QStringLiteral("Could not find the function %1 in the schema cache").arg(signature),
            {},
            {}};
    // Two fitting overloads are ambiguous and refused with 300 rather than picked between.
    if (candidates.size() > 1)
        return RestError{
            300,
            QStringLiteral("PGRST203"),
            QStringLiteral("Could not choose the best candidate function for %1").arg(signature),
            {},
            {}};
    const FunctionInfo &function = *candidates.first();
    // As PostgREST: a function that may write is called with POST only.
    if (request.callByGet && function.isVolatile)
        return RestError{405,
                         QStringLiteral("PGRST101"),
                         QStringLiteral("Cannot use the GET method on volatile functions"),
                         {},
                         QStringLiteral("Call it with POST")};

    QStringList definitions;
    QStringList arguments;
    // Only given arguments are defined and passed, by name with `:=`, so omitted ones take their
    // defaults in the database.
    for (const FunctionArg &arg : function.args) {
        if (!keys.contains(arg.name))
            continue;
        definitions.append(quoteIdentifier(arg.name) + u' ' + arg.type);
        arguments.append(QStringLiteral("%1 := %2.%1").arg(quoteIdentifier(arg.name), kArgs));
    }
    const QString invocation =
        QStringLiteral("public.%1(%2)")
            .arg(quoteIdentifier(function.name), arguments.join(QStringLiteral(", ")));
    // jsonb_to_record reads the body as one row typed by the argument definitions. A call with no
    // arguments has no FROM at all.
    const QString source =
        definitions.isEmpty()
            ? QString()
            : QStringLiteral("pg_catalog.jsonb_to_record(%1) AS %2(%3)")
                  .arg(bind(QString::fromUtf8(request.body), QStringLiteral("jsonb")), kArgs,
                       definitions.join(QStringLiteral(", ")));
    const QString from = source.isEmpty() ? QString() : QStringLiteral(" FROM ") + source;

    // Anything beyond a plain `*` select with no filter, order or paging asks for the result to be
    // shaped as rows.
    const bool rowsShaped = !request.where.empty() || !request.order.isEmpty() ||
                            request.limit || request.offset > 0 ||
                            !(request.select.size() == 1 && request.select.first().star);
    const bool returnsRows = function.shape == ReturnShape::Composite ||
                             function.shape == ReturnShape::SetOfComposite;
    if (rowsShaped && !returnsRows)
        return RestError::parse(QStringLiteral("Filters, order, limit, offset and select apply "
                                               "only to functions returning rows"),
                                QStringLiteral("%1 returns no rows").arg(signature));

    Expected<SqlStatement, RestError> statement = shapedCall(request, function, invocation, from,
                                                             source, rowsShaped);
    // A paced function's statement also carries a second query, to private.pace_<name>, whose only
    // parameter `$1` is the call's arguments, numbered apart from the main statement's.
    if (statement.ok() && function.paced) {
        SqlStatement &paced = statement.value();
        paced.paceSql = QStringLiteral("SELECT private.%1($1::pg_catalog.jsonb)")
                            .arg(quoteIdentifier(QStringLiteral("pace_") + function.name));
        paced.paceArguments = QString::fromUtf8(request.body);
    }
    return statement;
}

Expected<SqlStatement, RestError> Builder::shapedCall(const RestRequest &request,
                                                      const FunctionInfo &function,
                                                      const QString &invocation,
                                                      const QString &from, const QString &source,
                                                      bool rowsShaped)
{
    switch (function.shape) {
    case ReturnShape::Void:
        // A void function still runs once through the subquery, giving a count of 1 and no body.
        return finish(
            QStringLiteral("SELECT pg_catalog.count(*)::text, NULL::text, NULL::text FROM "
                           "(SELECT %1::text AS v%2) AS _call")
                .arg(invocation, from));
    case ReturnShape::Scalar:
        // A scalar result is one JSON value; a NULL result becomes the JSON literal null rather
        // than no body.
        return finish(
            QStringLiteral(
                "SELECT '1', coalesce(pg_catalog.to_json(%1), 'null')::text, NULL::text%2")
                .arg(invocation, from));
    case ReturnShape::SetOfScalar:
    case ReturnShape::Composite:
    case ReturnShape::SetOfComposite: {
        // Rows come through a subquery so that a one-column TABLE result still reads as
        // objects named after its columns.
        const bool scalar = function.shape == ReturnShape::SetOfScalar;
        // The argument row, when there is one, is joined laterally so the call can read it.
        QString rows =
            (source.isEmpty() ? QString() : source + QStringLiteral(" CROSS JOIN LATERAL ")) +
            (scalar ? invocation + QStringLiteral(" AS _rows(v)")
                    : QStringLiteral("(SELECT * FROM %1) AS _rows").arg(invocation));
        // Only composite shapes get here with rowsShaped, since call refuses shaping otherwise.
        // The result columns act as a table named after the function, so select, filter and order
        // names are checked against them.
        if (rowsShaped) {
            // The result filtered, ordered, paged and shaped as a table's rows would be.
            const TableInfo result{function.name, function.resultColumns, {}};
            auto shaped = shapedRows(
                request, result,
                QStringLiteral(" FROM (SELECT _rows.* FROM %1) AS %2").arg(rows, kTarget));
            if (!shaped.ok())
                return shaped.error();
            rows = QStringLiteral("(%1) AS _rows").arg(shaped->sql);
        }
        QString body =
            bodyOf(request, scalar ? QStringLiteral("_rows.v") : QStringLiteral("_rows.*"));
        // A composite result answers one object even without the singular Accept type, rather than
        // a one-element array.
        if (function.shape == ReturnShape::Composite && !request.singular)
            body = QStringLiteral("(pg_catalog.json_agg(_rows.*)->0)::text");
        return finish(QStringLiteral("SELECT pg_catalog.count(*)::text, %1, NULL::text FROM %2")
                          .arg(body, rows));
    }
    }
    // Reached for a shape none of the cases above handles; it returns an empty statement.
    return SqlStatement{};
}

Expected<SqlStatement, RestError> Builder::build(const RestRequest &request)
{
    // Calls resolve their own function; reads and writes first need the table.
    if (request.verb == Verb::Call)
        return call(request);
    auto table = tableOf(request.target);
    if (!table.ok())
        return table.error();
    if (request.verb == Verb::Read)
        return read(request, *table.value());
    return write(request, *table.value());
}

} // namespace

QString quoteIdentifier(const QString &name)
{
    // Double quotes are doubled inside double quotes, so `a"b` becomes `"a""b"` and a name cannot
    // end the identifier early. Quoting also keeps the name's case.
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

Expected<SqlStatement, RestError> buildPlanEstimate(const RestRequest &request,
                                                    const Catalog &catalog)
{
    // Each entry point builds with a fresh Builder, so its placeholders start at $1.
    return Builder(catalog).planEstimate(request);
}

Expected<SqlStatement, RestError> buildStreamedRead(const RestRequest &request,
                                                    const Catalog &catalog)
{
    return Builder(catalog).streamedRead(request);
}

bool isUnknownNameError(const RestError &error)
{
    // These are the codes this file gives for a table, function, payload column or column that the
    // catalogue does not hold.
    return error.code == u"PGRST205" || error.code == u"PGRST202" || error.code == u"PGRST204" ||
           error.code == u"42703";
}

Expected<SqlStatement, RestError> buildStatement(const RestRequest &request, const Catalog &catalog)
{
    auto statement = Builder(catalog).build(request);
    // PostgreSQL binds at most 65535 parameters to one statement.
    if (statement.ok() && statement->params.size() > 65535)
        return RestError::parse(
            QStringLiteral("Too many values in one request"),
            QStringLiteral("%1 values; at most 65535 may be sent").arg(statement->params.size()));
    return statement;
}

} // namespace brisq::server::rest

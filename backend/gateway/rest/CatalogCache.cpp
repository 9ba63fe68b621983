/*
 * Builds the REST layer's catalogue of schema public from two queries on the system catalogs and
 * keeps the latest one for every thread. loadCatalog folds the table query's one-row-per-column
 * result into TableInfo entries, then turns each function row into a FunctionInfo through
 * functionFrom; either query failing yields a 503 error and no catalogue. CatalogCache guards the
 * current catalogue with a mutex: get returns it or loads one, and reload loads and replaces it.
 */
#include "backend/gateway/rest/CatalogCache.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::server::rest {

namespace {

// Types are named by schema and internal name (`pg_catalog.bpchar`, `pg_catalog._text`):
// format_type's spelling would read `character` as char(1) and truncate values cast to it.
const QString kTablesSql = QStringLiteral(R"SQL(
select c.relname::text, a.attname::text,
       quote_ident(tn.nspname) || '.' || quote_ident(ty.typname),
       coalesce(array_position(pk.conkey, a.attnum), 0)::text,
       case when a.attgenerated = '' then pg_get_expr(d.adbin, d.adrelid) end
from pg_class c
join pg_namespace n on n.oid = c.relnamespace
join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped
join pg_type ty on ty.oid = a.atttypid
join pg_namespace tn on tn.oid = ty.typnamespace
left join pg_constraint pk on pk.conrelid = c.oid and pk.contype = 'p'
left join pg_attrdef d on d.adrelid = c.oid and d.adnum = a.attnum
where n.nspname = 'public' and c.relkind in ('r', 'v', 'm', 'p', 'f')
order by c.relname, a.attnum
)SQL");

// One row per ordinary function, read by index in functionFrom: name, argument names, modes and
// all argument types as JSON arrays, count of defaulted inputs, whether it returns a set,
// void/composite/scalar, the return type's attributes as [name, type] pairs, volatility letter,
// and whether private.pace_<name>(jsonb) exists. Types come from proallargtypes, which also lists
// outputs, else from proargtypes.
const QString kFunctionsSql = QStringLiteral(R"SQL(
select p.proname::text,
       coalesce(array_to_json(p.proargnames), '[]')::text,
       coalesce(array_to_json(p.proargmodes), '[]')::text,
       (select coalesce(json_agg(quote_ident(tn.nspname) || '.' || quote_ident(ty.typname)
                                 order by a.i), '[]')
        from unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) with ordinality as a(t, i)
        join pg_type ty on ty.oid = a.t
        join pg_namespace tn on tn.oid = ty.typnamespace)::text,
       p.pronargdefaults::text,
       p.proretset::text,
       case when p.prorettype = 'void'::regtype then 'void'
            when rt.typtype = 'c' then 'composite'
            else 'scalar' end,
       (select coalesce(json_agg(json_build_array(a.attname,
                                     quote_ident(tn.nspname) || '.' || quote_ident(ty.typname))
                                 order by a.attnum), '[]')
        from pg_attribute a
        join pg_type ty on ty.oid = a.atttypid
        join pg_namespace tn on tn.oid = ty.typnamespace
        where a.attrelid = rt.typrelid and a.attnum > 0 and not a.attisdropped)::text,
       p.provolatile::text,
       (pg_catalog.to_regprocedure('private.' || pg_catalog.quote_ident('pace_' || p.proname)
                                   || '(jsonb)') is not null)::text
from pg_proc p
join pg_namespace n on n.oid = p.pronamespace
join pg_type rt on rt.oid = p.prorettype
where n.nspname = 'public' and p.prokind = 'f'
  and p.prorettype not in ('trigger'::regtype, 'event_trigger'::regtype)
)SQL");

// A null cell or text that is not a JSON array yields an empty list; items that are not strings
// become empty strings.
QStringList jsonStrings(const DbValue &value)
{
    QStringList out;
    const QJsonArray array = QJsonDocument::fromJson(value.value_or(QString()).toUtf8()).array();
    for (const QJsonValue &item : array)
        out.append(item.toString());
    return out;
}

FunctionInfo functionFrom(const DbResult &result, qsizetype row)
{
    FunctionInfo function;
    function.name = result.value(row, 0).value_or(QString());
    const QStringList names = jsonStrings(result.value(row, 1));
    const QStringList modes = jsonStrings(result.value(row, 2));
    const QStringList types = jsonStrings(result.value(row, 3));
    const int defaults = result.value(row, 4).value_or(QStringLiteral("0")).toInt();
    const bool isSet = result.value(row, 5) == QStringLiteral("true");
    const QString kind = result.value(row, 6).value_or(QString());
    function.isVolatile = result.value(row, 8) == QStringLiteral("v");
    function.paced = result.value(row, 9) == QStringLiteral("true");

    bool hasOutputs = false;
    for (qsizetype i = 0; i < types.size(); ++i) {
        // With no modes array every argument is an input. The letters are PostgreSQL's: i in, o
        // out, b inout, v variadic, t a RETURNS TABLE column; b is both a result column and an
        // argument.
        const QString mode = modes.isEmpty() ? QStringLiteral("i") : modes.value(i);
        if (mode == u"o" || mode == u"t" || mode == u"b") {
            hasOutputs = true;
            function.resultColumns.append(ColumnInfo{names.value(i), types.value(i)});
        }
        if (mode == u"i" || mode == u"b" || mode == u"v")
            function.args.append(FunctionArg{names.value(i), types.value(i), false});
    }
    // pronargdefaults counts trailing inputs with defaults: with 3 inputs and 2 defaults, i runs 1
    // to 2, marking args[1] and args[2]; a count above the input count starts i below 0, and those
    // indices are skipped.
    for (qsizetype i = function.args.size() - defaults; i < function.args.size(); ++i)
        if (i >= 0)
            function.args[i].hasDefault = true;

    // Without output arguments, the columns come from the return type's attributes, which the
    // query gives as an empty array for a non-composite type.
    if (!hasOutputs) {
        const QJsonArray columns =
            QJsonDocument::fromJson(result.value(row, 7).value_or(QString()).toUtf8()).array();
        for (const QJsonValue &column : columns)
            function.resultColumns.append(
                ColumnInfo{column[0].toString(), column[1].toString()});
    }
    // Output arguments make each result a row even when the query classed the return type as
    // scalar, so hasOutputs chooses a composite shape.
    if (kind == u"void")
        function.shape = ReturnShape::Void;
    else if (kind == u"composite" || hasOutputs)
        function.shape = isSet ? ReturnShape::SetOfComposite : ReturnShape::Composite;
    else
        function.shape = isSet ? ReturnShape::SetOfScalar : ReturnShape::Scalar;
    return function;
}

RestError unavailable(const DbError &error)
{
    return RestError{503,
                     QStringLiteral("PGRST002"),
                     QStringLiteral("Could not query the database for the schema cache"),
                     error.message,
                     {}};
}

} // namespace

Expected<CatalogPtr, RestError> loadCatalog(DbConnection &connection)
{
    auto catalog = std::make_shared<Catalog>();
    const DbResult tables = connection.exec(kTablesSql);
    if (!tables.ok())
        return unavailable(tables.error());
    for (qsizetype row = 0; row < tables.rowCount(); ++row) {
        const QString name = tables.value(row, 0).value_or(QString());
        // Rows are ordered by table and attribute number, so operator[] creates each table at its
        // first column and columns append in attribute order.
        TableInfo &table = catalog->tables[name];
        table.name = name;
        const QString column = tables.value(row, 1).value_or(QString());
        table.columns.append(ColumnInfo{column, tables.value(row, 2).value_or(QString()),
                                        tables.value(row, 4).value_or(QString())});
        const int keyPosition = tables.value(row, 3).value_or(QStringLiteral("0")).toInt();
        // The position is 1-based within the key but rows come in attribute order, so the list
        // grows to fit: for primary key (b, a) with a declared first, a arrives with position 2
        // and fills slot 1, then b fills slot 0.
        if (keyPosition > 0) {
            if (table.primaryKey.size() < keyPosition)
                table.primaryKey.resize(keyPosition);
            table.primaryKey[keyPosition - 1] = column;
        }
    }
    const DbResult functions = connection.exec(kFunctionsSql);
    if (!functions.ok())
        return unavailable(functions.error());
    for (qsizetype row = 0; row < functions.rowCount(); ++row) {
        FunctionInfo function = functionFrom(functions, row);
        catalog->functions[function.name].append(std::move(function));
    }
    return CatalogPtr(std::move(catalog));
}

Expected<CatalogPtr, RestError> CatalogCache::get(DbConnection &connection)
{
    {
        // The lock covers only the pointer read; loading runs unlocked, so callers arriving
        // together with no catalogue may each load one, and the reload finishing last stays
        // current.
        QMutexLocker lock(&m_mutex);
        if (m_catalog)
            return m_catalog;
    }
    return reload(connection);
}

Expected<CatalogPtr, RestError> CatalogCache::reload(DbConnection &connection)
{
    auto loaded = loadCatalog(connection);
    // A failed load leaves the held catalogue unchanged; the error still reaches the caller.
    if (loaded.ok()) {
        QMutexLocker lock(&m_mutex);
        m_catalog = loaded.value();
    }
    return loaded;
}

} // namespace brisq::server::rest

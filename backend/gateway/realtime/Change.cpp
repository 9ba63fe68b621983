#include "backend/gateway/realtime/Change.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/realtime/FilterKey.h"

#include <QJsonDocument>

namespace brisq::server::realtime {

namespace {

constexpr std::chrono::milliseconds kReadTimeout{5000};
// Filters compared in one read; PostgreSQL takes at most 1664 result columns.
constexpr qsizetype kFiltersPerRead = 500;

QString quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A JSON value as a bound parameter's text (null stays NULL).
QVariant parameterOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool();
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
    if (table.keyColumns.isEmpty())
        return false;
    for (qsizetype i = 0; i < table.keyColumns.size(); ++i) {
        const PublishedColumn *key = table.column(table.keyColumns[i]);
        const QJsonValue value = change.record.value(key->name);
        if (value.isUndefined() || value.isNull())
            return false;
        params.append(parameterOf(value));
        sql += QStringLiteral("%1t.%2 = $%3::%4")
                   .arg(i == 0 ? QString() : QStringLiteral(" and "), quoted(key->name))
                   .arg(params.size())
                   .arg(key->castType);
    }
    return true;
}

ReadOutcome readRow(DbConnection &db, const PublishedTable &table, const Change &change,
                    const ReadRequest &request)
{
    ReadOutcome outcome;
    QString sql = QStringLiteral("select to_jsonb(t)::text");
    QVariantList params;
    for (const ChangeFilter &filter : request.filters) {
        const PublishedColumn *column = table.column(filter.column);
        if (!column) {
            sql += QStringLiteral(", false");
            continue;
        }
        params.append(filter.value);
        sql += QStringLiteral(", coalesce(t.%1 = $%2::%3, false)")
                   .arg(quoted(column->name))
                   .arg(params.size())
                   .arg(column->castType);
    }
    sql += QStringLiteral(" from public.%1 t where ").arg(quoted(table.name));
    if (!appendKeyCondition(table, change, sql, params))
        return outcome;
    DbResult result;
    const Expected<void, DbError> failed = runAsRequest(
        db, request.role, request.claimsJson,
        [&](DbConnection &connection) {
            result = connection.exec(sql, params);
            return false; // read only
        },
        kReadTimeout);
    if (!failed.ok() || !result.ok() || result.rowCount() != 1)
        return outcome;
    outcome.visible = true;
    outcome.record =
        QJsonDocument::fromJson(result.value(0, 0).value_or(QString()).toUtf8()).object();
    for (qsizetype i = 0; i < request.filters.size(); ++i)
        outcome.matches.append(result.value(0, i + 1) == QStringLiteral("t"));
    return outcome;
}

ReadOutcome readDeleted(DbConnection &db, const PublishedTable &table, const Change &change,
                        const ReadRequest &request)
{
    ReadOutcome outcome;
    QString sql = QStringLiteral("select coalesce(private.realtime_visible($1, $2::jsonb), false)");
    QVariantList params{
        table.name,
        QString::fromUtf8(QJsonDocument(change.oldRecord).toJson(QJsonDocument::Compact))};
    for (const ChangeFilter &filter : request.filters) {
        const PublishedColumn *column = table.column(filter.column);
        if (!column) {
            sql += QStringLiteral(", false");
        } else if (!change.oldRecord.contains(column->name)) {
            sql += QStringLiteral(", true");
        } else {
            params.append(column->name);
            params.append(filter.value);
            sql += QStringLiteral(", coalesce(($2::jsonb ->> $%1)::%3 = $%2::%3, false)")
                       .arg(params.size() - 1)
                       .arg(params.size())
                       .arg(column->castType);
        }
    }
    DbResult result;
    const Expected<void, DbError> failed = runAsRequest(
        db, request.role, request.claimsJson,
        [&](DbConnection &connection) {
            result = connection.exec(sql, params);
            return false;
        },
        kReadTimeout);
    if (!failed.ok() || !result.ok() || result.rowCount() != 1)
        return outcome;
    outcome.visible = result.value(0, 0) == QStringLiteral("t");
    for (qsizetype i = 0; i < request.filters.size(); ++i)
        outcome.matches.append(result.value(0, i + 1) == QStringLiteral("t"));
    return outcome;
}

QJsonObject keyOf(const PublishedTable &table, const QJsonObject &row)
{
    QJsonObject key;
    for (const QString &column : table.keyColumns)
        key.insert(column, row.value(column));
    return key;
}

} // namespace

std::optional<Change> parseChange(const QByteArray &payload)
{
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
    if (change.truncated)
        return {};
    const auto read = [&](const ReadRequest &part) {
        return change.type == QLatin1String("DELETE") ? readDeleted(db, table, change, part)
                                                      : readRow(db, table, change, part);
    };
    if (request.filters.size() <= kFiltersPerRead)
        return read(request);
    // Many distinct filters under one set of claims: compared a slice per read.
    ReadOutcome outcome;
    for (qsizetype first = 0; first < request.filters.size(); first += kFiltersPerRead) {
        ReadRequest part{request.role, request.claimsJson,
                         request.filters.mid(first, kFiltersPerRead)};
        ReadOutcome slice = read(part);
        if (!slice.visible)
            return {};
        if (first == 0) {
            outcome.visible = true;
            outcome.record = std::move(slice.record);
        }
        outcome.matches.append(slice.matches);
    }
    return outcome;
}

std::optional<QJsonObject> readCurrentRow(DbConnection &db, const PublishedTable &table,
                                          const Change &change)
{
    QString sql = QStringLiteral("select to_jsonb(t)::text from public.%1 t where ")
                      .arg(quoted(table.name));
    QVariantList params;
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
    if (change.type != QLatin1String("DELETE"))
        data.insert(QStringLiteral("record"), record);
    if (change.type != QLatin1String("INSERT"))
        data.insert(QStringLiteral("old_record"), keyOf(table, change.oldRecord));
    return data;
}

Expected<QList<Binding>, QString> checkBindings(DbConnection &db, CatalogCache &cache,
                                                QList<Binding> bindings)
{
    if (bindings.isEmpty())
        return bindings;
    CatalogPtr catalog = cache.get(db);
    for (Binding &binding : bindings) {
        if (!catalog)
            return QStringLiteral("the database is unavailable");
        const PublishedTable *table = catalog->table(binding.schema, binding.table);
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
        // The value must read as the column's type, and the type must have an equality.
        const DbResult check = db.exec(QStringLiteral("select $1::%1 = $1::%1, $1::%1::text,"
                                                      " jsonb_build_array($1::%1)::text")
                                           .arg(column->castType),
                                       {binding.filter->value});
        if (!check.ok())
            return QStringLiteral("invalid filter value for column %1 (%2): %3")
                .arg(column->name, column->typeName, check.error().message);
        binding.filter->value = check.value(0, 1).value_or(QString());
        binding.filter->key =
            isKeyedType(column->typeName)
                ? filterKey(QJsonDocument::fromJson(check.value(0, 2).value_or(QString()).toUtf8())
                                .array()
                                .at(0))
                : QString();
    }
    return bindings;
}

} // namespace brisq::server::realtime

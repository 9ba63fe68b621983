#include "backend/gateway/realtime/Change.h"

#include "backend/db/RequestScope.h"

#include <QJsonDocument>

namespace brisq::backend::realtime {

namespace {

constexpr std::chrono::milliseconds kReadTimeout{5000};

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
    if (table.keyColumns.isEmpty())
        return outcome;
    for (qsizetype i = 0; i < table.keyColumns.size(); ++i) {
        const PublishedColumn *key = table.column(table.keyColumns[i]);
        const QJsonValue value = change.record.value(key->name);
        if (value.isUndefined() || value.isNull())
            return outcome;
        params.append(parameterOf(value));
        sql += QStringLiteral("%1t.%2 = $%3::%4")
                   .arg(i == 0 ? QString() : QStringLiteral(" and "), quoted(key->name))
                   .arg(params.size())
                   .arg(key->castType);
    }
    DbResult result;
    const DbError failed = runAsRequest(
        db, request.role, request.claimsJson,
        [&](DbConnection &connection) {
            result = connection.exec(sql, params);
            return false; // read only
        },
        kReadTimeout);
    if (failed || !result.ok() || result.rowCount() != 1)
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
    const DbError failed = runAsRequest(
        db, request.role, request.claimsJson,
        [&](DbConnection &connection) {
            result = connection.exec(sql, params);
            return false;
        },
        kReadTimeout);
    if (failed || !result.ok() || result.rowCount() != 1)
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
    return change.type == QLatin1String("DELETE") ? readDeleted(db, table, change, request)
                                                  : readRow(db, table, change, request);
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

QString checkBindings(DbConnection &db, CatalogCache &cache, const QList<Binding> &bindings)
{
    if (bindings.isEmpty())
        return {};
    CatalogPtr catalog = cache.get(db);
    for (const Binding &binding : bindings) {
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
        const DbResult check =
            db.exec(QStringLiteral("select $1::%1 = $1::%1").arg(column->castType),
                    {binding.filter->value});
        if (!check.ok())
            return QStringLiteral("invalid filter value for column %1 (%2): %3")
                .arg(column->name, column->typeName, check.error().message);
    }
    return {};
}

} // namespace brisq::backend::realtime

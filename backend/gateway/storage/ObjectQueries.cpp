// The read-only object routes besides downloads: a folder's listing, an object's description
// and whether it exists. Each reads storage.objects as the caller, so the storage policies
// decide what is seen, as on a hosted project.
#include "backend/gateway/storage/StorageService.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/storage/StorageError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::server::storage {

namespace {

// Most entries one listing answers.
constexpr qint64 kMaxListed = 1000;

// `statement`'s one text value (NULL: no row) read as the caller.
Expected<DbValue, DbError> readAsCaller(DbConnection &db, const CallerScope &caller,
                                        const QString &statement, const QVariantList &params)
{
    // Stays empty unless the statement returns exactly one row.
    DbValue value;
    std::optional<DbError> failure;
    const Expected<void, DbError> ran =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            const DbResult result = connection.exec(statement, params);
            if (!result.ok())
                failure = result.error();
            else if (result.rowCount() == 1)
                value = result.value(0, 0);
            return false; // read only
        });
    // The statement's own error is checked first, so it is the one reported when both fail.
    if (failure)
        return *failure;
    if (!ran.ok())
        return ran.error();
    return value;
}

// The same for the object `key` ($1 bucket, $2 name), read on comparableName's row.
Expected<DbValue, DbError> readObjectAsCaller(DbConnection &db, const CallerScope &caller,
                                              const QString &statement, const ObjectKey &key)
{
    // comparableName gives key.name when the object exists, else another name in the same bucket,
    // so the caller's read runs on a real row either way.
    const Expected<QString, DbError> looked = comparableName(db, key);
    if (!looked.ok())
        return looked.error();
    const Expected<DbValue, DbError> value =
        readAsCaller(db, caller, statement, {key.bucket, looked.value()});
    // Example: a request for "zz.png" in a bucket holding "a.png" reads a.png as the caller, then
    // answers as if nothing was found; an error from that read is still returned.
    if (value.ok() && looked.value() != key.name)
        return DbValue(); // another object's answer
    return value;
}

// One folder level below `prefix`: its objects, and each folder under it once, as an entry
// without id, dates or metadata. $1 bucket, $2 prefix, $3 search, $4 limit, $5 offset; the
// order (%1) is one of the listed columns, never a request's text.
const char *const kListSql = R"sql(
with items as (
    select substr(o.name, char_length($2) + 1) as rest, o.id, o.updated_at, o.created_at,
           o.last_accessed_at, o.metadata
    from storage.objects o
    where o.bucket_id = $1 and left(o.name, char_length($2)) = $2
), entries as (
    select split_part(rest, '/', 1) as name, null::uuid as id, null::timestamptz as updated_at,
           null::timestamptz as created_at, null::timestamptz as last_accessed_at,
           null::jsonb as metadata
    from items where strpos(rest, '/') > 0 group by 1
    union all
    select rest, id, updated_at, created_at, last_accessed_at, metadata
    from items where strpos(rest, '/') = 0
)
select coalesce(json_agg(e), '[]')::text from (
    select * from entries where starts_with(lower(name), lower($3))
    order by %1, name limit $4::bigint offset $5::bigint) e
)sql";

// One JSON object for the row at $1 bucket, $2 name; size, type, cache setting and ETag come out
// of metadata, so a row without those keys gives nulls for them.
const char *const kInfoSql = R"sql(
select json_build_object('id', o.id, 'name', o.name, 'version', o.version,
    'bucket_id', o.bucket_id, 'size', (o.metadata ->> 'size')::bigint,
    'content_type', o.metadata ->> 'mimetype', 'cache_control', o.metadata ->> 'cacheControl',
    'etag', o.metadata ->> 'eTag', 'metadata', o.user_metadata,
    'last_modified', o.updated_at, 'created_at', o.created_at)::text
from storage.objects o where o.bucket_id = $1 and o.name = $2
)sql";

HttpReply invalidListing(const QString &message)
{
    return storageError(400, QStringLiteral("InvalidRequest"), message);
}

} // namespace

// Both subqueries run in one statement returning one row: the first is NULL when key.name is not
// stored, the second is the bucket's first name in sort order.
Expected<QString, DbError> comparableName(DbConnection &db, const ObjectKey &key)
{
    // Both lookups whichever name is used, so that they cost the same too.
    const DbResult row = db.exec(
        QStringLiteral("select (select name from storage.objects where bucket_id = $1 and name = $2),"
                       " (select name from storage.objects where bucket_id = $1 order by name"
                       " limit 1)"),
        {key.bucket, key.name});
    if (!row.ok())
        return row.error();
    if (row.value(0, 0))
        return key.name;
    // In an empty bucket the second value is NULL as well, and key.name comes back.
    return row.value(0, 1).value_or(key.name);
}

HttpReply StorageService::list(DbConnection &db, const CallerScope &caller, const QString &bucket,
                               const QByteArray &body) const
{
    // A body that is not a JSON object gives an empty object, so every field falls back to its
    // default.
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    QString prefix = request.value(QLatin1String("prefix")).toString();
    // "folder" and "folder/" both list the folder's content.
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // toInteger returns the default when the field is missing or not an integer, so "limit": "5"
    // lists up to 100.
    const qint64 limit = request.value(QLatin1String("limit")).toInteger(100);
    const qint64 offset = request.value(QLatin1String("offset")).toInteger(0);
    // A limit of 0 is accepted and lists nothing.
    if (limit < 0 || limit > kMaxListed || offset < 0)
        return invalidListing(
            QStringLiteral("limit must be 0 to %1 and offset 0 or more").arg(kMaxListed));
    const QJsonObject sortBy = request.value(QLatin1String("sortBy")).toObject();
    const QString column = sortBy.value(QLatin1String("column")).toString(QStringLiteral("name"));
    const QString order = sortBy.value(QLatin1String("order")).toString(QStringLiteral("asc"));
    static const QStringList kColumns{QStringLiteral("name"), QStringLiteral("updated_at"),
                                      QStringLiteral("created_at"),
                                      QStringLiteral("last_accessed_at")};
    if (!kColumns.contains(column) ||
        !(order.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0 ||
          order.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0))
        return invalidListing(QStringLiteral("sortBy must name a column (name, updated_at, "
                                             "created_at, last_accessed_at) and asc or desc"));
    // Only a column from kColumns reaches the SQL text. Folder entries have NULL dates: ascending
    // they sort first, descending last, and name breaks ties; e.g. updated_at desc gives
    // "updated_at desc nulls last".
    const QString orderSql = column + (order.toLower() == QLatin1String("desc")
                                           ? QStringLiteral(" desc nulls last")
                                           : QStringLiteral(" asc nulls first"));
    // The prefix is compared with left() rather than LIKE, so "_" or "%" in it match only
    // themselves; search is a case-insensitive start of each entry's name. Example: prefix "u1/"
    // over "u1/a.png", "u1/pics/b.png" and "u1/pics/c.png" gives the object "a.png" and the folder
    // "pics" once.
    const Expected<DbValue, DbError> listed = readAsCaller(
        db, caller, QString::fromLatin1(kListSql).arg(orderSql),
        {bucket, prefix, request.value(QLatin1String("search")).toString(), limit, offset});
    if (!listed.ok())
        return databaseError(listed.error());
    // The SQL turns an empty listing into "[]"; value_or gives the same list when no single row
    // came back.
    return HttpReply::json(200, listed.value().value_or(QStringLiteral("[]")).toUtf8());
}

HttpReply StorageService::info(DbConnection &db, const CallerScope &caller,
                               const ObjectKey &key) const
{
    const Expected<DbValue, DbError> found =
        readObjectAsCaller(db, caller, QString::fromLatin1(kInfoSql), key);
    if (!found.ok())
        return databaseError(found.error());
    // An empty value means no row of that name the caller may see, and answers objectNotFound.
    if (!found.value())
        return objectNotFound();
    return HttpReply::json(200, found.value()->toUtf8());
}

HttpReply StorageService::exists(DbConnection &db, const CallerScope &caller,
                                 const ObjectKey &key) const
{
    const Expected<DbValue, DbError> found = readObjectAsCaller(
        db, caller,
        QStringLiteral("select 'found' from storage.objects where bucket_id = $1 and name = $2"),
        key);
    // The reply has no body either way; a database failure keeps only the status databaseError
    // would send.
    if (!found.ok())
        return HttpReply::empty(databaseError(found.error()).status);
    // 404 covers both a missing object and one the caller's role cannot read.
    return HttpReply::empty(found.value() ? 200 : 404);
}

} // namespace brisq::server::storage

/*
 * Carries out storage operations on the storage.buckets and storage.objects tables and on a
 * BlobStore that keeps object bytes by version. Reads made for a caller, uploads and deletes run
 * inside runAsRequest with the caller's role and claims, so the database's row policies decide
 * access. Public and signed-link downloads read the table directly. An upload writes its bytes as
 * a new version first, then the row that names that version. Afterwards it removes the losing
 * version's bytes: the new version's if the row write fails, the old version's once the write
 * commits. A delete removes its rows first and only then their bytes.
 */
#include "backend/gateway/storage/StorageService.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/storage/MultipartUpload.h"
#include "backend/gateway/storage/SignedLink.h"
#include "backend/gateway/storage/StorageError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

namespace brisq::server::storage {

namespace {

const QString kDefaultContentType = QStringLiteral("application/octet-stream");

// When found is false there is no such bucket, and every other field keeps its default.
struct Bucket {
    bool found = false;
    bool isPublic = false;
    std::optional<qint64> sizeLimit;
    QStringList mimeTypes; // empty: any
};

Expected<Bucket, DbError> readBucket(DbConnection &db, const QString &id)
{
    Bucket bucket;
    // allowed_mime_types comes back as JSON text, with '[]' for null. An unset list and an empty
    // list therefore both mean any type is allowed.
    const DbResult row =
        db.exec(QStringLiteral("select public, file_size_limit,"
                               " coalesce(array_to_json(allowed_mime_types)::text, '[]')"
                               " from storage.buckets where id = $1"),
                {id});
    if (!row.ok())
        return row.error();
    if (row.rowCount() == 0)
        return bucket;
    bucket.found = true;
    // Booleans arrive as text, and only "t" counts as public.
    bucket.isPublic = row.value(0, 0) == QStringLiteral("t");
    // A null file_size_limit leaves sizeLimit unset, which means the bucket has no size limit of
    // its own.
    if (const DbValue limit = row.value(0, 1))
        bucket.sizeLimit = limit->toLongLong();
    for (const QJsonValue type :
         QJsonDocument::fromJson(row.value(0, 2).value_or(QString()).toUtf8()).array())
        bucket.mimeTypes.append(type.toString().toLower());
    return bucket;
}

// "image/png; charset=x" → "image/png"; empty when it is not a media type.
QString mediaType(const QString &contentType)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+$"));
    // Parameters after ';' are dropped and the rest is lowercased. A missing content type becomes
    // application/octet-stream. A value without a slash, such as "png", gives empty, and
    // typeAndCache refuses it.
    const QString base = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (base.isEmpty())
        return kDefaultContentType;
    return pattern.match(base).hasMatch() ? base : QString();
}

bool mimeAllowed(const QStringList &allowed, const QString &type)
{
    // An empty allowed list accepts every type.
    if (allowed.isEmpty())
        return true;
    for (const QString &entry : allowed) {
        if (entry == type)
            return true;
        if (entry.endsWith(QLatin1String("/*")) && type.startsWith(entry.chopped(1)))
            return true;
    }
    return false;
}

// "3600" → "max-age=3600"; empty → "no-cache"; anything else as sent when it is printable
// ASCII (it is sent back as a header); std::nullopt when it is not.
std::optional<QString> cacheControlOf(const QString &sent)
{
    const QString value = sent.trimmed();
    if (value.isEmpty())
        return QStringLiteral("no-cache");
    for (const QChar c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return std::nullopt;
    }
    bool number = false;
    value.toULongLong(&number);
    // Only an unsigned whole number gets max-age= in front: 3600 becomes max-age=3600. Values such
    // as -1, 3600.5 or "public" are kept as sent.
    return number ? QStringLiteral("max-age=") + value : value;
}

QVariant userUuid(const CallerScope &caller)
{
    // Any user id that is not a UUID, including an empty one, stores a null owner. owner_id in
    // rowValues still takes any non-empty id.
    return QUuid(caller.userId).isNull() ? QVariant() : QVariant(caller.userId);
}

// One stored object as the database names it.
struct Stored {
    QString version;
    QJsonObject metadata;
    // Already formatted as an HTTP date by kStoredColumns, so it can be sent as Last-Modified
    // without change.
    QByteArray lastModified;
};

// The three columns are version, metadata as text and the formatted updated_at, which storedOf
// reads in that order.
const QString kStoredColumns =
    QStringLiteral("select o.version, o.metadata::text,"
                   " to_char(o.updated_at at time zone 'UTC', 'Dy, DD Mon YYYY HH24:MI:SS \"GMT\"')"
                   " from storage.objects o where o.bucket_id = $1 and o.name = $2");

// The object, none when there is no such row (or the caller may not see it).
using Lookup = Expected<std::optional<Stored>, DbError>;

Lookup storedOf(const DbResult &row)
{
    if (!row.ok())
        return row.error();
    if (row.rowCount() == 0)
        return std::optional<Stored>();
    // Null or missing values become empty strings. Metadata that fails to parse becomes an empty
    // object.
    return std::optional<Stored>(
        Stored{row.value(0, 0).value_or(QString()),
               QJsonDocument::fromJson(row.value(0, 1).value_or(QString()).toUtf8()).object(),
               row.value(0, 2).value_or(QString()).toLatin1()});
}

// Read on comparableName's row: another object's answer is dropped.
Lookup lookupAsCaller(DbConnection &db, const CallerScope &caller, const ObjectKey &key)
{
    // comparableName runs before the caller's scope is set, and its result is the name the row is
    // looked up by.
    const Expected<QString, DbError> looked = comparableName(db, key);
    if (!looked.ok())
        return looked.error();
    Lookup lookup = std::optional<Stored>();
    const Expected<void, DbError> ran =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            lookup = storedOf(connection.exec(kStoredColumns, {key.bucket, looked.value()}));
            return false; // read only
        });
    if (!ran.ok())
        return ran.error();
    // The answer is dropped only when the lookup succeeded under a different name. A database
    // error is still returned as it is.
    if (lookup.ok() && looked.value() != key.name)
        return std::optional<Stored>();
    return lookup;
}

Lookup lookupDirect(DbConnection &db, const ObjectKey &key, bool publicOnly)
{
    // No caller scope here. With publicOnly, the bucket's public flag is the only check. Signed
    // downloads pass false because the link has already been checked.
    QString sql = kStoredColumns;
    if (publicOnly)
        sql += QStringLiteral(" and exists (select 1 from storage.buckets b"
                              " where b.id = o.bucket_id and b.public)");
    return storedOf(db.exec(sql, {key.bucket, key.name}));
}

HttpReply objectReply(const Stored &stored, QByteArray bytes)
{
    HttpReply reply;
    reply.status = 200;
    reply.body = std::move(bytes);
    // Headers come from the stored metadata. With no mimetype the reply uses
    // application/octet-stream, and with no cacheControl it uses no-cache. ETag and Last-Modified
    // are set only when they are known.
    const QString type = stored.metadata.value(QLatin1String("mimetype")).toString();
    const QString cache = stored.metadata.value(QLatin1String("cacheControl")).toString();
    const QString etag = stored.metadata.value(QLatin1String("eTag")).toString();
    reply.withHeader(QByteArrayLiteral("Content-Type"),
                     (type.isEmpty() ? kDefaultContentType : type).toLatin1());
    reply.withHeader(QByteArrayLiteral("Cache-Control"),
                     cache.isEmpty() ? QByteArrayLiteral("no-cache") : cache.toLatin1());
    if (!etag.isEmpty())
        reply.withHeader(QByteArrayLiteral("ETag"), etag.toLatin1());
    if (!stored.lastModified.isEmpty())
        reply.withHeader(QByteArrayLiteral("Last-Modified"), stored.lastModified);
    return reply;
}

// Looks the object up and reads its bytes. A version removed between the two (a concurrent
// overwrite) is looked up once more.
HttpReply serve(const BlobStore &blobs, const ObjectKey &key, const std::function<Lookup()> &find)
{
    // At most two tries. If a row's version has no bytes, for example because an overwrite removed
    // them between the lookup and the read, the row is looked up again. A second miss is logged
    // and answered with 500.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Lookup lookup = find();
        if (!lookup.ok())
            return databaseError(lookup.error());
        const std::optional<Stored> &stored = lookup.value();
        if (!stored)
            return objectNotFound();
        if (std::optional<QByteArray> bytes = blobs.read(key, stored->version))
            return objectReply(*stored, std::move(*bytes));
    }
    qWarning("storage: the bytes of %s are missing", qPrintable(key.fullName()));
    return storageError(500, QStringLiteral("InternalError"),
                        QStringLiteral("The object's content is missing"));
}

QJsonObject metadataOf(const QByteArray &md5Hex, qint64 bytes, const QString &type,
                       const QString &cache)
{
    // size and contentLength both hold the byte count as doubles, which is how JSON stores
    // numbers. The eTag is the MD5 hex wrapped in double quotes, so an empty md5Hex gives "\"\"".
    const double size = double(bytes);
    return {{QStringLiteral("eTag"), QStringLiteral("\"%1\"").arg(QString::fromLatin1(md5Hex))},
            {QStringLiteral("size"), size},
            {QStringLiteral("mimetype"), type},
            {QStringLiteral("cacheControl"), cache},
            {QStringLiteral("lastModified"),
             QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {QStringLiteral("contentLength"), size},
            {QStringLiteral("httpStatusCode"), 200}};
}

HttpReply entityTooLarge()
{
    return storageError(413, QStringLiteral("EntityTooLarge"),
                        QStringLiteral("The object exceeded the maximum allowed size"));
}

// The bucket an upload goes to, else the answer.
Expected<Bucket, HttpReply> uploadBucket(DbConnection &db, const QString &id)
{
    // A database failure, an unknown bucket or the bucket itself. Both upload steps start here.
    const Expected<Bucket, DbError> read = readBucket(db, id);
    if (!read.ok())
        return databaseError(read.error());
    if (!read.value().found)
        return bucketNotFound();
    return read.value();
}

// The media type and cache setting kept for an upload the bucket takes, else the answer.
Expected<std::pair<QString, QString>, HttpReply> typeAndCache(const Bucket &bucket,
                                                              const UploadHead &head)
{
    const QString type = mediaType(head.contentType);
    // When the type does not parse, the message quotes the content type as it was sent. Otherwise
    // it quotes the parsed type, so "image/png; charset=x" is reported as image/png.
    if (type.isEmpty() || !mimeAllowed(bucket.mimeTypes, type))
        return storageError(415, QStringLiteral("InvalidMimeType"),
                            QStringLiteral("mime type %1 is not supported")
                                .arg(type.isEmpty() ? head.contentType : type));
    const std::optional<QString> cache = cacheControlOf(head.cacheControl);
    if (!cache)
        return storageError(400, QStringLiteral("InvalidRequest"),
                            QStringLiteral("Invalid cache-control header"));
    return std::pair(type, *cache);
}

// What writing an object's row did.
struct RowWrite {
    std::optional<DbError> failure; // the statements' own
    bool missing = false;           // a replacement found no row it may update
    QString id;                     // the object's (kept when one is replaced)
    QString oldVersion;             // the version the row named before, whose bytes go
};

// Writes the object's row as an upload does, in the caller's open transaction. `values`:
// bucket, name, owner, owner_id, metadata, version, id (rowValues).
RowWrite writeRow(DbConnection &connection, const UploadHead &head, const QVariantList &values)
{
    RowWrite out;
    // id starts as the fresh UUID at values[6]. An upsert or replace that finds a row takes that
    // row's id instead, so the reply names the object's lasting id.
    out.id = values.at(6).toString();
    if (head.upsert || head.replace) {
        // The version the row names now, whose bytes go once the new row is in.
        const DbResult current =
            connection.exec(QStringLiteral("select id, version from storage.objects"
                                           " where bucket_id = $1 and name = $2 for update"),
                            {head.key.bucket, head.key.name});
        if (!current.ok()) {
            out.failure = current.error();
            return out;
        }
        if (current.rowCount() == 1) {
            out.id = current.value(0, 0).value_or(out.id);
            out.oldVersion = current.value(0, 1).value_or(QString());
        }
    }
    DbResult written;
    if (head.replace) {
        // replace only updates. If no row was affected, because none exists or the caller may not
        // update it, missing is set, and callers report that as not found.
        written = connection.exec(
            QStringLiteral("update storage.objects set owner = $3::uuid, owner_id = $4,"
                           " metadata = $5::jsonb, version = $6, updated_at = now(),"
                           " last_accessed_at = now()"
                           " where bucket_id = $1 and name = $2"),
            values.mid(0, 6));
        out.missing = written.ok() && written.affectedRows() == 0;
    } else {
        QString sql = QStringLiteral("insert into storage.objects"
                                     " (bucket_id, name, owner, owner_id, metadata, version, id)"
                                     " values ($1, $2, $3::uuid, $4, $5::jsonb, $6, $7::uuid)");
        // A plain POST inserts and fails on an existing name, which databaseError turns into a 409
        // duplicate. An upsert turns the conflict into an update that keeps the row's id.
        if (head.upsert)
            sql += QStringLiteral(
                " on conflict (bucket_id, name) do update set owner = excluded.owner,"
                " owner_id = excluded.owner_id, metadata = excluded.metadata,"
                " version = excluded.version, updated_at = now(), last_accessed_at = now()");
        written = connection.exec(sql, values);
    }
    if (!written.ok())
        out.failure = written.error();
    return out;
}

QVariantList rowValues(const UploadHead &head, const CallerScope &caller,
                       const QJsonObject &metadata, const QString &version)
{
    // The order must match $1–$7 in writeRow. The update passes only the first six, so the fresh
    // id at index 6 reaches only an insert.
    return {head.key.bucket,
            head.key.name,
            userUuid(caller),
            caller.userId.isEmpty() ? QVariant() : QVariant(caller.userId),
            metadata,
            version,
            QUuid::createUuid().toString(QUuid::WithoutBraces)};
}

} // namespace

StorageService::StorageService(BlobStore blobs, QByteArray secret)
    : m_blobs(std::move(blobs))
    , m_secret(std::move(secret))
{
}

Expected<qint64, HttpReply> StorageService::admitUpload(DbConnection &db, const CallerScope &caller,
                                                        const UploadHead &head,
                                                        std::optional<qint64> declaredSize) const
{
    // Runs from the upload's head, before any body is kept. Its checks are repeated in upload once
    // the real body is known.
    const Expected<Bucket, HttpReply> bucket = uploadBucket(db, head.key.bucket);
    if (!bucket.ok())
        return bucket.error();
    // A form carries its file with a little around it; its file's type is judged once read.
    const bool form = isMultipartForm(head.contentType);
    const std::optional<qint64> sizeLimit = bucket.value().sizeLimit;
    // The limit returned is the bucket's limit, plus kMaxFormOverheadBytes for a form, or 0 when
    // the bucket sets none. With a limit of 1000, a plain body declared at 1001 gets 413.
    const qint64 bodyLimit = sizeLimit ? *sizeLimit + (form ? kMaxFormOverheadBytes : 0) : 0;
    if (sizeLimit && declaredSize && *declaredSize > bodyLimit)
        return entityTooLarge();
    // A form's real type and cache setting are known only once the form is read, so its trial
    // write uses the defaults and upload judges them later.
    std::pair<QString, QString> typeCache{kDefaultContentType, QStringLiteral("no-cache")};
    if (!form) {
        const Expected<std::pair<QString, QString>, HttpReply> judged =
            typeAndCache(bucket.value(), head);
        if (!judged.ok())
            return judged.error();
        typeCache = judged.value();
    }
    // The write the upload is to make, as the caller, undone: the policies decide now as they
    // will then (and decide again then).
    const QVariantList values = rowValues(
        head, caller, metadataOf({}, declaredSize.value_or(0), typeCache.first, typeCache.second),
        QUuid::createUuid().toString(QUuid::WithoutBraces));
    RowWrite row;
    const Expected<void, DbError> tried =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            row = writeRow(connection, head, values);
            // false leaves the trial write uncommitted, the same return value the read-only
            // lookups use.
            return false;
        });
    // A failure of the write itself is reported before any failure of the transaction around it. A
    // replacement with no row it may update gets 404.
    if (row.failure)
        return databaseError(*row.failure);
    if (!tried.ok())
        return databaseError(tried.error());
    if (row.missing)
        return objectNotFound();
    return bodyLimit;
}

HttpReply StorageService::upload(DbConnection &db, const CallerScope &caller,
                                 const UploadInput &input) const
{
    // Checks are repeated with the real size and type: the head may have declared no length, and a
    // form's type is known only once it is read.
    const Expected<Bucket, HttpReply> bucket = uploadBucket(db, input.key.bucket);
    if (!bucket.ok())
        return bucket.error();
    const qint64 size = input.spooled ? input.spooled->size() : input.bytes.size();
    if (bucket.value().sizeLimit && size > *bucket.value().sizeLimit)
        return entityTooLarge();
    const Expected<std::pair<QString, QString>, HttpReply> judged =
        typeAndCache(bucket.value(), input);
    if (!judged.ok())
        return judged.error();
    const auto &[type, cache] = judged.value();

    // A spooled body is adopted by the blob store and bytes in memory are written. Either way the
    // result is a new version, and an empty version means the store failed.
    const QString version = input.spooled ? m_blobs.adopt(input.key, *input.spooled)
                                          : m_blobs.write(input.key, input.bytes);
    if (version.isEmpty())
        return storageError(500, QStringLiteral("InternalError"),
                            QStringLiteral("The object could not be stored"));

    // The MD5 of a spooled body comes from the body itself. Bytes in memory are hashed here.
    const QByteArray md5 =
        input.spooled ? input.spooled->md5Hex()
                      : QCryptographicHash::hash(input.bytes, QCryptographicHash::Md5).toHex();
    const QVariantList values =
        rowValues(input, caller, metadataOf(md5, size, type, cache), version);
    RowWrite row;
    const Expected<void, DbError> transaction =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            row = writeRow(connection, input, values);
            // The transaction commits only when the row was written. A failed statement or a
            // missing row rolls it back.
            return !row.failure && !row.missing;
        });
    // On any failure the bytes just stored are removed, so no version is left without a row.
    if (!transaction.ok() || row.failure || row.missing) {
        m_blobs.remove(input.key, version);
        if (row.missing)
            return objectNotFound();
        return databaseError(row.failure ? *row.failure : transaction.error());
    }
    // After the commit, the replaced version's bytes are removed. The comparison keeps the version
    // just written from being removed.
    if (!row.oldVersion.isEmpty() && row.oldVersion != version)
        m_blobs.remove(input.key, row.oldVersion);
    return HttpReply::json(200, QJsonObject{{QStringLiteral("Id"), row.id},
                                            {QStringLiteral("Key"), input.key.fullName()}});
}

HttpReply StorageService::download(DbConnection &db, const CallerScope &caller,
                                   const ObjectKey &key) const
{
    // Reads as the caller, so a row the policies hide is answered with 404.
    return serve(m_blobs, key, [&] { return lookupAsCaller(db, caller, key); });
}

HttpReply StorageService::downloadPublic(DbConnection &db, const ObjectKey &key) const
{
    return serve(m_blobs, key, [&] { return lookupDirect(db, key, true); });
}

HttpReply StorageService::downloadSigned(DbConnection &db, const ObjectKey &key,
                                         const QByteArray &token, qint64 nowSeconds) const
{
    // A missing token is refused before the link is checked.
    if (token.isEmpty())
        return storageError(400, QStringLiteral("InvalidRequest"),
                            QStringLiteral("querystring must have required property 'token'"));
    // Expired, Malformed and WrongObject all give 400. Only Valid goes on to read the row, with no
    // caller scope and in any bucket, public or not.
    switch (checkLink(token, key, m_secret, nowSeconds)) {
    case LinkCheck::Expired:
        return storageError(400, QStringLiteral("InvalidJWT"), QStringLiteral("jwt expired"));
    case LinkCheck::Malformed:
        return storageError(400, QStringLiteral("InvalidJWT"), QStringLiteral("invalid signature"));
    case LinkCheck::WrongObject:
        return storageError(400, QStringLiteral("InvalidSignature"),
                            QStringLiteral("The url do not match the signature"));
    case LinkCheck::Valid:
        break;
    }
    return serve(m_blobs, key, [&] { return lookupDirect(db, key, false); });
}

namespace {

// A link's `expiresIn`: whole seconds, up to ten years (far beyond any link the application
// asks for, far from overflow); nullopt when it is not one.
std::optional<qint64> linkLifetime(const QJsonObject &body)
{
    // Ten years of 366 days each is 316,224,000 seconds.
    constexpr double kMaxSeconds = 10.0 * 366 * 24 * 3600;
    const QJsonValue expiresIn = body.value(QLatin1String("expiresIn"));
    const double seconds = expiresIn.toDouble(-1);
    // expiresIn must be a JSON number that is whole and between 1 and the maximum. 3600 passes; 0,
    // 3600.5 and the string "3600" do not.
    if (!expiresIn.isDouble() || seconds < 1 || seconds > kMaxSeconds ||
        seconds != double(qint64(seconds)))
        return std::nullopt;
    return qint64(seconds);
}

HttpReply badLifetime()
{
    return storageError(400, QStringLiteral("InvalidRequest"),
                        QStringLiteral("expiresIn must be a whole number of seconds above 0"));
}

} // namespace

QString StorageService::signedUrl(const ObjectKey &key, qint64 seconds, qint64 nowSeconds) const
{
    // The URL is relative to the storage service. It carries the token signLink makes for this
    // key, lifetime and time.
    return QStringLiteral("/object/sign/%1?token=%2")
        .arg(key.encodedPath(), QString::fromLatin1(signLink(key, seconds, m_secret, nowSeconds)));
}

HttpReply StorageService::sign(DbConnection &db, const CallerScope &caller, const ObjectKey &key,
                               const QByteArray &body, qint64 nowSeconds) const
{
    // The lifetime is checked before any database work. A body that is not a JSON object has no
    // expiresIn and is refused.
    const std::optional<qint64> seconds = linkLifetime(QJsonDocument::fromJson(body).object());
    if (!seconds)
        return badLifetime();
    // The caller must be able to see the object to sign it. A hidden object gets the same 404 as a
    // missing one.
    const Lookup lookup = lookupAsCaller(db, caller, key);
    if (!lookup.ok())
        return databaseError(lookup.error());
    if (!lookup.value())
        return objectNotFound();
    return HttpReply::json(
        200, QJsonObject{{QStringLiteral("signedURL"), signedUrl(key, *seconds, nowSeconds)}});
}

HttpReply StorageService::signMany(DbConnection &db, const CallerScope &caller,
                                   const QString &bucket, const QByteArray &body,
                                   qint64 nowSeconds) const
{
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    const std::optional<qint64> seconds = linkLifetime(request);
    if (!seconds)
        return badLifetime();
    const QJsonArray paths = request.value(QLatin1String("paths")).toArray();
    QStringList names;
    // Entries that are not strings are skipped, so any such entry leaves names shorter than paths
    // and the request is refused.
    for (const QJsonValue path : paths)
        if (path.isString())
            names.append(path.toString());
    // Between 1 and kMaxRemovals names are accepted, all of them strings.
    if (paths.isEmpty() || names.size() != paths.size() || names.size() > kMaxRemovals)
        return storageError(
            400, QStringLiteral("InvalidRequest"),
            QStringLiteral("body must have a list of 1 to %1 names in paths").arg(kMaxRemovals));
    // Which of them the caller may read, in one statement as the caller.
    QSet<QString> readable;
    std::optional<DbError> failure;
    const Expected<void, DbError> ran =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            // One statement, run as the caller, finds which names the caller may read. Names that
            // do not exist or are hidden are simply absent from the result.
            const DbResult rows = connection.exec(
                QStringLiteral("select o.name from storage.objects o where o.bucket_id = $1"
                               " and o.name in (select jsonb_array_elements_text($2::jsonb))"),
                {bucket, QJsonArray::fromStringList(names)});
            if (!rows.ok())
                failure = rows.error();
            for (qsizetype row = 0; rows.ok() && row < rows.rowCount(); ++row)
                readable.insert(rows.value(row, 0).value_or(QString()));
            return false; // read only
        });
    if (failure)
        return databaseError(*failure);
    if (!ran.ok())
        return databaseError(ran.error());
    // Each path answered apart, as the hosted service does: a refused one carries its error.
    QJsonArray answers;
    for (const QString &name : names) {
        const ObjectKey key{bucket, name};
        // Validity is checked per name, so an invalid name gets the same per-path error as a
        // missing one instead of failing the whole request. A duplicate name is answered once for
        // each time it appears.
        const bool valid = isValidBucketId(bucket) && isValidObjectName(name);
        if (valid && readable.contains(name))
            answers.append(
                QJsonObject{{QStringLiteral("error"), QJsonValue::Null},
                            {QStringLiteral("path"), name},
                            {QStringLiteral("signedURL"), signedUrl(key, *seconds, nowSeconds)}});
        else
            answers.append(QJsonObject{
                {QStringLiteral("error"),
                 QStringLiteral(
                     "Either the object does not exist or you do not have access to it")},
                {QStringLiteral("path"), name},
                {QStringLiteral("signedURL"), QJsonValue::Null}});
    }
    return HttpReply::json(200, QJsonDocument(answers).toJson(QJsonDocument::Compact));
}

Expected<QByteArray, DbError> removeObjects(DbConnection &db, const BlobStore &blobs,
                                            const CallerScope &caller, const QString &bucket,
                                            const QStringList &names)
{
    QByteArray rowsJson;
    std::optional<DbError> failure; // the work's own
    // The delete runs as the caller in one transaction, so the row policies limit which rows are
    // removed. Only rows actually deleted are returned, and only their bytes are removed.
    const Expected<void, DbError> transaction =
        runAsRequest(db, caller.role, caller.claimsJson, [&](DbConnection &connection) {
            // The storage schema refuses deletes unless the storage service says it is acting.
            const DbResult allowed = connection.exec(
                QStringLiteral("select set_config('storage.allow_delete_query', 'true', true)"));
            if (!allowed.ok()) {
                failure = allowed.error();
                return false;
            }
            // The deleted rows come back as one JSON array in text, '[]' when nothing matched.
            // Each row's name and version say which bytes to remove.
            const DbResult gone = connection.exec(
                QStringLiteral(
                    "with gone as (delete from storage.objects o where o.bucket_id = $1"
                    " and o.name in (select jsonb_array_elements_text($2::jsonb))"
                    " returning o.bucket_id, o.name, o.owner, o.id, o.updated_at, o.created_at,"
                    " o.last_accessed_at, o.metadata, o.version)"
                    " select coalesce(json_agg(gone), '[]'::json)::text from gone"),
                {bucket, QJsonArray::fromStringList(names)});
            if (!gone.ok()) {
                failure = gone.error();
                return false;
            }
            rowsJson = gone.scalar().value_or(QStringLiteral("[]")).toUtf8();
            // true commits the delete.
            return true;
        });
    if (failure)
        return *failure;
    if (!transaction.ok())
        return transaction.error();
    // The rows are gone for good: now their bytes.
    for (const QJsonValue row : QJsonDocument::fromJson(rowsJson).array()) {
        const QJsonObject object = row.toObject();
        // Bytes are removed by the deleted row's version, so a version written later under the
        // same name is untouched.
        blobs.remove(ObjectKey{bucket, object.value(QLatin1String("name")).toString()},
                     object.value(QLatin1String("version")).toString());
    }
    return rowsJson;
}

Expected<QByteArray, HttpReply> StorageService::remove(DbConnection &db, const CallerScope &caller,
                                                       const QString &bucket,
                                                       const QStringList &names) const
{
    // A missing bucket gets its own 404. Without this check, names in an unknown bucket would
    // simply delete nothing.
    const Expected<Bucket, DbError> found = readBucket(db, bucket);
    if (!found.ok())
        return databaseError(found.error());
    if (!found.value().found)
        return bucketNotFound();
    Expected<QByteArray, DbError> removed = removeObjects(db, m_blobs, caller, bucket, names);
    if (!removed.ok())
        return databaseError(removed.error());
    return std::move(removed).value();
}

HttpReply StorageService::removeMany(DbConnection &db, const CallerScope &caller,
                                     const QString &bucket, const QByteArray &body) const
{
    const QJsonValue prefixes =
        QJsonDocument::fromJson(body).object().value(QLatin1String("prefixes"));
    const QJsonArray list = prefixes.toArray();
    QStringList names;
    // Collection stops at the first entry that is not a string, so names ends up shorter than list
    // and the request is refused. A missing or non-array prefixes gives an empty list, which is
    // also refused.
    for (const QJsonValue name : list) {
        if (!name.isString())
            break;
        names.append(name.toString());
    }
    if (!prefixes.isArray() || list.isEmpty() || names.size() != list.size() ||
        names.size() > kMaxRemovals)
        return storageError(
            400, QStringLiteral("InvalidRequest"),
            QStringLiteral("body must have a list of 1 to %1 names in prefixes").arg(kMaxRemovals));
    const Expected<QByteArray, HttpReply> removed = remove(db, caller, bucket, names);
    if (!removed.ok())
        return removed.error();
    // The body is the array of deleted rows, exactly as removeObjects returned it.
    return HttpReply::json(200, removed.value());
}

HttpReply StorageService::removeOne(DbConnection &db, const CallerScope &caller,
                                    const ObjectKey &key) const
{
    const Expected<QByteArray, HttpReply> removed = remove(db, caller, key.bucket, {key.name});
    if (!removed.ok())
        return removed.error();
    // An empty array means nothing was deleted: either no such object exists or the caller may not
    // delete it. Both get 404.
    if (QJsonDocument::fromJson(removed.value()).array().isEmpty())
        return objectNotFound();
    return HttpReply::json(
        200, QJsonObject{{QStringLiteral("message"), QStringLiteral("Successfully deleted")}});
}

} // namespace brisq::server::storage

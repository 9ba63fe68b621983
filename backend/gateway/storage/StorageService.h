#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/storage/BlobStore.h"
#include "backend/gateway/storage/ObjectKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace brisq::server::storage {

// Who acts: the database role and claims of the verified caller.
struct CallerScope {
    QString role;
    QByteArray claimsJson;
    QString userId; // the token's `sub` when it is a user, else empty
};

// Removes objects of one bucket as the storage API does: their rows as the caller (policies
// decide; the storage schema's guard against deletes is lifted for this transaction only),
// then, once committed, their bytes. Names the caller may not remove, or that do not exist,
// are skipped. At most StorageService::kMaxRemovals names. Gives the removed rows as a JSON
// array; on failure nothing was removed.
Expected<QByteArray, DbError> removeObjects(DbConnection &db, const BlobStore &blobs,
                                            const CallerScope &caller, const QString &bucket,
                                            const QStringList &names);

// The name whose row a read as the caller looks at for `key`: the key's own when the object
// exists (or the bucket holds none), else the bucket's first object's, whose answer the read
// drops. An object the caller may not read and one that does not exist then cost the same
// (the bucket's read policy checked once), so the time of a refusal does not tell them apart.
// Read as the gateway, without policies.
Expected<QString, DbError> comparableName(DbConnection &db, const ObjectKey &key);

// What an upload's head says.
struct UploadHead {
    ObjectKey key;
    QString contentType;  // as sent; checked and reduced to "type/subtype"
    QString cacheControl; // as sent ("3600" or "max-age=3600"); "no-cache" when empty
    bool upsert = false;  // x-upsert: replace an existing object
    bool replace = false; // PUT: the object must exist
};

struct UploadInput : UploadHead {
    QByteArray bytes;
    SpooledBodyPtr spooled; // the bytes written to a file as they arrived, instead of `bytes`
};

// The storage operations. Metadata rows in storage.objects are read and written as the caller
// (role and claims, one transaction), so the storage policies decide exactly as on a hosted
// project: upload = insert (upsert also select + update), update = update, download through
// the API and signing = select, removal = delete. Public and signed links are read without a
// caller: the bucket's visibility or the link's signature decide. Bytes live in the BlobStore;
// a row is written only after its bytes are whole, and old bytes are removed only after the
// row stops naming them.
class StorageService {
public:
    StorageService(BlobStore blobs, QByteArray secret);

    HttpReply upload(DbConnection &db, const CallerScope &caller, const UploadInput &input) const;
    // Judges an upload on its head, before any of its body is kept, by the rules upload()
    // applies: the bucket, its size limit against `declaredSize` (Content-Length; none when
    // chunked), its types (a plain body's Content-Type; a form's file type is judged once
    // read), the cache setting, and the caller's right to write the object, by the same
    // write as the caller, rolled back. The body limit to hold it to (0: the route's), else
    // the answer to give.
    Expected<qint64, HttpReply> admitUpload(DbConnection &db, const CallerScope &caller,
                                            const UploadHead &head,
                                            std::optional<qint64> declaredSize) const;
    HttpReply download(DbConnection &db, const CallerScope &caller, const ObjectKey &key) const;
    HttpReply downloadPublic(DbConnection &db, const ObjectKey &key) const;
    HttpReply downloadSigned(DbConnection &db, const ObjectKey &key, const QByteArray &token,
                             qint64 nowSeconds) const;
    // Body {"expiresIn": seconds} → {"signedURL": "/object/sign/<bucket>/<name>?token=..."}.
    HttpReply sign(DbConnection &db, const CallerScope &caller, const ObjectKey &key,
                   const QByteArray &body, qint64 nowSeconds) const;
    // Body {"expiresIn": seconds, "paths": [names]} → [{error, path, signedURL}], a link for
    // each name the caller may read, an error for the others.
    HttpReply signMany(DbConnection &db, const CallerScope &caller, const QString &bucket,
                       const QByteArray &body, qint64 nowSeconds) const;
    // Body {prefix, limit, offset, sortBy: {column, order}, search} → one folder level of the
    // bucket as the caller may read it: objects, and the folders below as entries without id.
    HttpReply list(DbConnection &db, const CallerScope &caller, const QString &bucket,
                   const QByteArray &body) const;
    // The object's description (size, type, ETag, dates), as the caller may read it.
    HttpReply info(DbConnection &db, const CallerScope &caller, const ObjectKey &key) const;
    // Whether the caller may read the object: 200 or 404, without a body (HEAD).
    HttpReply exists(DbConnection &db, const CallerScope &caller, const ObjectKey &key) const;
    // Body {"prefixes": [names]} → the removed objects (those the caller may remove).
    HttpReply removeMany(DbConnection &db, const CallerScope &caller, const QString &bucket,
                         const QByteArray &body) const;
    HttpReply removeOne(DbConnection &db, const CallerScope &caller, const ObjectKey &key) const;

    const BlobStore &blobs() const { return m_blobs; }

    // Most names one removal takes.
    static constexpr int kMaxRemovals = 1000;

private:
    // A signed link's address, relative to /storage/v1.
    QString signedUrl(const ObjectKey &key, qint64 seconds, qint64 nowSeconds) const;
    // The removed rows as a JSON array, else the answer to give.
    Expected<QByteArray, HttpReply> remove(DbConnection &db, const CallerScope &caller,
                                           const QString &bucket, const QStringList &names) const;

    BlobStore m_blobs;
    QByteArray m_secret;
};

} // namespace brisq::server::storage

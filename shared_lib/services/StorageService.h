#pragma once

// Uploads of the salon's images to the object storage and the links they are shown under.
// The first segment of a folder path chooses the bucket ("professionals" and
// "professional_photos" → "professional_photos", "gallery", "prepayment_justificatifs"; any
// other segment is itself the bucket); the remaining segments and the file name make the
// object's path. Private buckets ("prepayment_justificatifs") answer with a signed link valid
// 365 days, the others with their public link.
//
//   auto link = co_await StorageService::instance().uploadImage(
//       path, "professionals/" + uid + "/salon", QStringLiteral("salon.jpg"));
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

// Where an object goes.
struct StorageTarget {
    QString bucket;
    QString path; // inside the bucket
    bool operator==(const StorageTarget &) const = default;
};

class StorageService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit StorageService(backend::SupabaseClient *client = nullptr);

    static StorageService &instance();

    // Uploads the image file at `filePath` into `folder` under `customFileName`, else under a
    // new random name with the extension of its content type; an existing object is
    // replaced. Returns its link, or none after printing "Erreur upload Storage : " and the
    // failure to the debug console.
    QCoro::Task<std::optional<QString>> uploadImage(QString filePath, QString folder,
                                                    std::optional<QString> customFileName = {});
    // Uploads every file at once under new random names; the links of those that succeeded,
    // in the order of the files.
    QCoro::Task<QStringList> uploadMultipleImages(QStringList filePaths, QString folder);

    // Uploads image bytes into `folder` under `fileName`, the content type read from its
    // extension as for a file. Returns the link; failures reach the caller.
    QCoro::Task<QString> uploadImageBytes(QByteArray bytes, QString folder, QString fileName);

    // Removes the object a public link of this storage names (fragment dropped); a link that
    // names none removes nothing. Failures reach the caller.
    QCoro::Task<void> removeLinkedObject(QString link);

    // Removes the gallery object a public link points to: the part of the link (fragment
    // dropped) after "/gallery/". A link without it removes nothing. Failures pass on.
    QCoro::Task<void> removeGalleryImage(QString link);

    // "image/png" for the extension "png", "image/webp" for "webp", else "image/jpeg"; the
    // extension is the text after the last "." of the path, compared exactly.
    static QString _mimeFromPath(const QString &path);
    // The bucket and object path of `fileName` in `folder` (empty segments ignored).
    static StorageTarget targetFor(const QString &folder, const QString &fileName);
    // The object path inside "gallery" a link names, or none.
    static std::optional<QString> galleryObjectPath(const QString &link);
    // The bucket and object path a public link ("…/object/public/<bucket>/<path>") names, or
    // none for any other link.
    static std::optional<StorageTarget> publicObjectOf(const QString &link);

    // The address a stored link of the storage is fetched from. A local backend takes a new
    // port at each start while stored links (photos, deposit proofs) keep the address they
    // were made with: a link to the storage objects ("/storage/v1/object/...") of a loopback
    // address is read from `backend`, the address the backend has now, when that is a loopback
    // address too. Any other link, and every link of a backend that is not local, stays as is.
    static QString fetchAddressOf(const QString &link, const QUrl &backend);
    // The same against the process's backend (SupabaseConfig); the link as is without one.
    static QString fetchAddressOf(const QString &link);

private:
    QCoro::Task<QString> upload(QString filePath, QString folder,
                                std::optional<QString> customFileName);
    QCoro::Task<QString> uploadTo(StorageTarget target, QByteArray bytes, QString contentType);

    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

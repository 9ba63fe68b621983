/*
 * Uploads image files or in-memory bytes to backend storage buckets, and maps stored links back to
 * bucket objects so they can be removed. A folder's first segment picks the bucket and the
 * remaining segments plus the file name form the object path. uploadTo does every upload with
 * transient retries, then returns a signed link for the prepayment bucket and a public link for
 * any other. uploadImage turns a failure into a log line and no link, and uploadMultipleImages
 * builds on it. publicObjectOf and galleryObjectPath parse links back into objects for removal,
 * and fetchAddressOf moves loopback storage links onto the configured backend's address.
 */
#include "shared_lib/services/StorageService.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/backend/SupabaseConfig.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/utils/TransientRetry.h"

#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QUrl>
#include <QUuid>

#include <stdexcept>
#include <vector>

namespace brisq::shared {

namespace {
namespace buckets = tables::buckets;

// The first folder segment that does not name its own bucket.
const QLatin1StringView kProfessionalsFolder{"professionals"};
// In a gallery link, everything after this marker is the object's path inside the gallery bucket.
const QString kGalleryMarker = QStringLiteral("/gallery/");
// In a public link, this marker is followed by the bucket name, then the object name.
const QString kPublicMarker = QStringLiteral("/object/public/");

// fetchAddressOf rewrites only links whose path starts with this prefix.
const QString kObjectsPath = QStringLiteral("/storage/v1/object/");

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString bucketFor(const QString &firstSegment)
{
    if (firstSegment == kProfessionalsFolder)
        return buckets::professional_photos;
    return firstSegment;
}

// Throws with the path and Qt's error text, so a missing file fails the upload before any network
// call.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    return file.readAll();
}

// A plain function, not a coroutine: a lambda built in a co_await statement loses its captures
// under GCC 12 (docs/coroutines.md).
QCoro::Task<QString> retriedUpload(const backend::StorageBucket &bucket, const QString &path,
                                   const QByteArray &bytes, const QString &contentType)
{
    // The lambda captures copies, so every retry sends the same path, bytes and content type.
    return retryTransient<QString>([bucket, path, bytes, contentType] {
        return bucket.upload(path, bytes, {contentType, QStringLiteral("3600"), true});
    });
}

} // namespace

StorageService::StorageService(backend::SupabaseClient *client)
    : m_client(client)
{
}

StorageService &StorageService::instance()
{
    static StorageService shared;
    return shared;
}

// Only the text after the last dot counts, and the comparison is case-sensitive: "a.png" gives
// image/png, "a.PNG" and "a" give image/jpeg.
QString StorageService::_mimeFromPath(const QString &path)
{
    const QString extension = path.section(QLatin1Char('.'), -1);
    if (!path.contains(QLatin1Char('.')))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

// Example: folder "professionals/abc/" with "x.jpg" gives the professional-photos bucket and path
// "abc/x.jpg". An empty folder gives an empty bucket, which uploadTo rejects.
StorageTarget StorageService::targetFor(const QString &folder, const QString &fileName)
{
    QStringList segments = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return {QString(), fileName};
    const QString bucket = bucketFor(segments.takeFirst());
    segments.append(fileName);
    return {bucket, segments.join(QLatin1Char('/'))};
}

// The fragment is dropped first, then the path starts after the first gallery marker:
// ".../gallery/u1/a.jpg#t" gives "u1/a.jpg".
std::optional<QString> StorageService::galleryObjectPath(const QString &link)
{
    const QString withoutFragment = link.section(QLatin1Char('#'), 0, 0);
    const qsizetype at = withoutFragment.indexOf(kGalleryMarker);
    if (at < 0)
        return std::nullopt;
    return withoutFragment.mid(at + kGalleryMarker.size());
}

QCoro::Task<std::optional<QString>>
StorageService::uploadImage(QString filePath, QString folder, std::optional<QString> customFileName)
{
    // Read errors, a missing folder and upload failures all end up in the outcome, so this call
    // logs them and returns none instead of throwing.
    const backend::Outcome<QString> link = co_await backend::outcomeOf(
        upload(std::move(filePath), std::move(folder), std::move(customFileName)));
    if (link.ok())
        co_return link.value();
    qDebug().noquote() << QStringLiteral("Erreur upload Storage : ") + link.errorText();
    co_return std::nullopt;
}

QCoro::Task<QString> StorageService::upload(QString filePath, QString folder,
                                            std::optional<QString> customFileName)
{
    const QString contentType = _mimeFromPath(filePath);
    // Without a custom name, the name is a fresh UUID with the MIME subtype as its extension, e.g.
    // "image/webp" gives "<uuid>.webp".
    const QString fileName =
        customFileName.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                QLatin1Char('.') + contentType.section(QLatin1Char('/'), 1));
    const StorageTarget target = targetFor(folder, fileName);
    co_return co_await uploadTo(target, readFile(filePath), contentType);
}

QCoro::Task<QString> StorageService::uploadImageBytes(QByteArray bytes, QString folder,
                                                      QString fileName)
{
    const QString contentType = _mimeFromPath(fileName);
    const StorageTarget target = targetFor(folder, fileName);
    co_return co_await uploadTo(target, std::move(bytes), contentType);
}

QCoro::Task<QString> StorageService::uploadTo(StorageTarget target, QByteArray bytes,
                                              QString contentType)
{
    if (target.bucket.isEmpty())
        throw std::invalid_argument("no storage folder given");
    const backend::StorageBucket bucket = backendClient(m_client).storage().from(target.bucket);
    co_await retriedUpload(bucket, target.path, bytes, contentType);
    // Prepayment objects get a signed link that expires after the bucket's set number of seconds;
    // every other bucket gets a public link built from the path alone.
    if (target.bucket == buckets::prepayment_justificatifs)
        co_return co_await bucket.createSignedUrl(target.path,
                                                  buckets::prepaymentJustificatifLinkSeconds);
    co_return bucket.getPublicUrl(target.path);
}

QCoro::Task<QStringList> StorageService::uploadMultipleImages(QStringList filePaths, QString folder)
{
    // All uploads are created before the first is awaited. Links come back in the order of
    // filePaths, and failed uploads are left out, so the list can be shorter.
    std::vector<QCoro::Task<std::optional<QString>>> uploads;
    for (const QString &path : filePaths)
        uploads.push_back(uploadImage(path, folder));
    QStringList links;
    for (QCoro::Task<std::optional<QString>> &upload : uploads) {
        if (const std::optional<QString> link = co_await std::move(upload))
            links.append(*link);
    }
    co_return links;
}

std::optional<StorageTarget> StorageService::publicObjectOf(const QString &link)
{
    // Example: ".../storage/v1/object/public/avatars/u/1.png" gives bucket "avatars" and name
    // "u/1.png", nested segments kept.
    const QString path = QUrl(link.section(QLatin1Char('#'), 0, 0)).path();
    const qsizetype at = path.indexOf(kPublicMarker);
    if (at < 0)
        return std::nullopt;
    const QString rest = path.mid(at + kPublicMarker.size());
    const QString bucket = rest.section(QLatin1Char('/'), 0, 0);
    const QString name = rest.section(QLatin1Char('/'), 1);
    if (bucket.isEmpty() || name.isEmpty())
        return std::nullopt;
    return StorageTarget{bucket, name};
}

QString StorageService::fetchAddressOf(const QString &link, const QUrl &backend)
{
    QUrl url(link);
    // Both the link and the backend address must be valid and loopback. Otherwise the link is
    // returned unchanged.
    if (!url.isValid() || !isLoopback(url) || !url.path().startsWith(kObjectsPath) ||
        !backend.isValid() || !isLoopback(backend))
        return link;
    // Only the scheme, host and port change; the path and query stay as they are. A backend URL
    // without a port clears the link's port.
    url.setScheme(backend.scheme());
    url.setHost(backend.host());
    url.setPort(backend.port());
    return url.toString(QUrl::FullyEncoded);
}

QString StorageService::fetchAddressOf(const QString &link)
{
    // Before the backend configuration is set up, there is no address to rewrite to.
    if (!SupabaseConfig::isInitialized())
        return link;
    return fetchAddressOf(link, SupabaseConfig::client().url());
}

QCoro::Task<void> StorageService::removeLinkedObject(QString link)
{
    // A link that is not a public storage link is ignored without error.
    const std::optional<StorageTarget> target = publicObjectOf(link);
    if (!target)
        co_return;
    co_await backendClient(m_client).storage().from(target->bucket).remove(QStringList(target->path));
}

QCoro::Task<void> StorageService::removeGalleryImage(QString link)
{
    const std::optional<QString> path = galleryObjectPath(link);
    if (!path)
        co_return;
    co_await backendClient(m_client).storage().from(buckets::gallery).remove(QStringList(*path));
}

} // namespace brisq::shared

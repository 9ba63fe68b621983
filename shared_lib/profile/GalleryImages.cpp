/*
 * Runs the gallery's changes against storage and the owner's row, always writing the whole list in
 * one column. An addition uploads the picked pictures, appends the links that came back and
 * writes. If that write fails, the stored list is read back, and new files are removed only when
 * that list surely lacks them. A removal writes the shorter list first and deletes the file only
 * afterwards. GalleryService keeps just the client and hands each call to coroutines that take
 * their lists by value, so nothing dangles across suspensions.
 */
#include "shared_lib/profile/GalleryImages.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StorageService.h"
#include "shared_lib/theme/ImageFocus.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QDebug>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

const QString kRemovedLabel = QStringLiteral("GalleryManagerSheet._deletePhoto storage");
const QString kUndoLabel = QStringLiteral("GalleryManagerSheet._addPhoto storage");

// Every write sends the whole list under gallery_images, replacing what was stored.
QVariantMap listColumn(const QStringList &images)
{
    return QVariantMap{{QString(pros::col::gallery_images), images}};
}

// The link of one uploaded picture, or none (the failure printed as the storage does).
QCoro::Task<std::optional<QString>> uploadOne(backend::SupabaseClient *client, QString folder,
                                              PickedImage picture)
{
    // A picture without bytes counts as failed without contacting the storage.
    if (!picture.bytes)
        co_return std::nullopt;
    // A fresh random name for each picture, so each upload gets its own object.
    const QString fileName = QUuid::createUuid().toString(QUuid::WithoutBraces) + ".jpeg";
    const backend::Outcome<QString> link = co_await backend::outcomeOf(
        StorageService(client).uploadImageBytes(*picture.bytes, folder, fileName));
    if (!link.ok()) {
        qDebug().noquote() << QStringLiteral("Erreur upload Storage : ") + link.errorText();
        co_return std::nullopt;
    }
    co_return link.value();
}

QCoro::Task<void> removeLogged(backend::SupabaseClient *client, QStringList links, QString label)
{
    for (const QString &link : links) {
        const backend::Outcome<void> removed =
            co_await backend::outcomeOf(StorageService(client).removeGalleryImage(link));
        if (!removed.ok())
            logError(label, removed.error());
    }
}

QCoro::Task<GalleryAddition> addOn(backend::SupabaseClient *client, QStringList current,
                                   QList<PickedImage> picked)
{
    const QString folder = QStringLiteral("gallery/") + signedInUserId(backendClient(client));
    std::vector<QCoro::Task<std::optional<QString>>> uploads;
    // Every upload is started before the first is awaited; awaiting them in pick order keeps
    // failedNames in the order the pictures were chosen.
    for (const PickedImage &picture : picked)
        uploads.push_back(uploadOne(client, folder, picture));
    GalleryAddition addition;
    QStringList added;
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const std::optional<QString> link = co_await std::move(uploads[size_t(i)]);
        if (link)
            added.append(*link);
        else
            addition.failedNames.append(picked[i].name);
    }
    // Nothing is written when every picture failed; when some succeeded, the failures are only
    // reported.
    if (added.isEmpty())
        throw GalleryNothingUploaded();
    addition.images = current + added;
    const backend::Outcome<void> written = co_await backend::outcomeOf(
        ProfessionalService(client).updateOwnRow(listColumn(addition.images)));
    if (!written.ok()) {
        // Only pictures the stored list surely does not name are removed again.
        const backend::Outcome<QStringList> stored =
            co_await backend::outcomeOf(ProfessionalService(client).getGalleryImages());
        // The stored list already equals the new one, so the write landed despite the error and
        // counts as a success.
        if (stored.ok() && stored.value() == addition.images)
            co_return addition;
        // When the stored list cannot be read, the uploads stay because the row may name them; the
        // write error is rethrown either way.
        if (stored.ok())
            co_await removeLogged(client, added, kUndoLabel);
        else
            logError(kUndoLabel, stored.error());
        written.rethrow();
    }
    co_return addition;
}

QCoro::Task<QStringList> removeOn(backend::SupabaseClient *client, QStringList current, int index)
{
    // An index out of range changes nothing and writes nothing.
    if (index < 0 || index >= current.size())
        co_return current;
    const QString removed = current.takeAt(index);
    // A failed write throws out here, before any file is removed.
    co_await ProfessionalService(client).updateOwnRow(listColumn(current));
    // The same picture listed twice (under another framing) keeps its file.
    const QString object = ImageFocus::strip(removed);
    const bool stillListed = std::any_of(current.cbegin(), current.cend(), [&](const QString &l) {
        return ImageFocus::strip(l) == object;
    });
    if (!stillListed)
        co_await removeLogged(client, QStringList(removed), kRemovedLabel);
    co_return current;
}

} // namespace

QStringList movedImage(QStringList images, int from, int to)
{
    // Example: [a, b, c] with from 0 and to 2 gives [b, c, a].
    if (from == to || from < 0 || to < 0 || from >= images.size() || to >= images.size())
        return images;
    images.move(from, to);
    return images;
}

QList<PickedImage> firstPictures(const QList<PickedImage> &picked, int room)
{
    // A negative room gives no pictures; a room beyond the list's size gives all of them.
    return picked.mid(0, qMax(0, room));
}

GalleryService::GalleryService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QStringList> GalleryService::load() const
{
    return ProfessionalService(m_client).getGalleryImages();
}

QCoro::Task<GalleryAddition> GalleryService::add(QStringList current,
                                                 QList<PickedImage> picked) const
{
    return addOn(m_client, std::move(current), std::move(picked));
}

QCoro::Task<QStringList> GalleryService::remove(QStringList current, int index) const
{
    return removeOn(m_client, std::move(current), index);
}

QCoro::Task<void> GalleryService::write(QStringList images) const
{
    return ProfessionalService(m_client).updateOwnRow(listColumn(images));
}

} // namespace brisq::shared

/*
 * Replaces the signed-in user's profile or salon photo. It uploads the image under the slot's
 * folder with a timestamped name, writes the link to the slot's column, and then removes the
 * previous object. If the write's answer fails, the column is read back to decide whether the new
 * upload may be removed. Removal failures are logged and never thrown.
 */
#include "shared_lib/profile/ProfilePhotos.h"

#include "platform/backend_client/common/Outcome.h"
#include "shared_lib/constants/AccountTables.h"
#include "shared_lib/services/ProfessionalService.h"
#include "shared_lib/services/ServiceSupport.h"
#include "shared_lib/services/StorageService.h"
#include "shared_lib/theme/ImageFocus.h"
#include "shared_lib/utils/Clock.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QDebug>

namespace brisq::shared {

namespace pros = tables::professionals;

namespace {

const QString kReplacedLabel = QStringLiteral("Photo : ancienne image non supprimée");
const QString kUndoLabel = QStringLiteral("Photo : image non enregistrée non supprimée");

// Each slot bundles a file prefix, a folder suffix and a column; names, folders and ownership
// tests all derive from it.
constexpr ProfilePhotoSlot kProfileSlot{QLatin1StringView("profile_"),
                                        QLatin1StringView("/profile"),
                                        pros::col::profile_photo_url};
constexpr ProfilePhotoSlot kSalonSlot{QLatin1StringView("salon_"), QLatin1StringView("/salon"),
                                      pros::col::photo_url};

QVariantMap linkColumn(ProfilePhoto photo, const QString &link)
{
    return QVariantMap{{QString(photoSlotOf(photo).column), link}};
}

// Removes an object that must go, logging (never passing on) a failure.
QCoro::Task<void> removeQuietly(backend::SupabaseClient *client, QString link, QString label)
{
    const backend::Outcome<void> removed =
        co_await backend::outcomeOf(StorageService(client).removeLinkedObject(link));
    if (!removed.ok())
        logError(label, removed.error());
}

// Unknown means the column could not be read back, so the new upload must stay.
enum class WriteLanded { Yes, No, Unknown };

// Whether a write whose answer was lost reached the row: only an object the row surely does
// not name may be removed again.
QCoro::Task<WriteLanded> linkLanded(backend::SupabaseClient *client, ProfilePhoto photo,
                                    QString link)
{
    const backend::Outcome<QVariant> stored = co_await backend::outcomeOf(
        ProfessionalService(client).getOwnColumn(QString(photoSlotOf(photo).column)));
    if (!stored.ok()) {
        logError(kUndoLabel, stored.error());
        co_return WriteLanded::Unknown;
    }
    // An exact text comparison: the write landed only if the column holds this very link.
    co_return stored.value().toString() == link ? WriteLanded::Yes : WriteLanded::No;
}

QCoro::Task<QString> uploadPhoto(backend::SupabaseClient *client, QString folder,
                                 QString fileName, QByteArray bytes)
{
    const backend::Outcome<QString> link = co_await backend::outcomeOf(
        StorageService(client).uploadImageBytes(std::move(bytes), folder, fileName));
    if (!link.ok()) {
        qDebug().noquote() << QStringLiteral("Erreur upload Storage : ") + link.errorText();
        // Nothing has been written yet, so a failed upload leaves the row and the previous photo
        // untouched.
        throw PhotoUploadFailed();
    }
    co_return link.value();
}

QCoro::Task<QString> replaceOn(backend::SupabaseClient *client, ProfilePhoto photo,
                               QByteArray bytes, QString extension, QString previous)
{
    const QString userId = signedInUserId(backendClient(client));
    // The current time in milliseconds keeps this upload's name apart from the previous one's.
    const QString fileName =
        photoFileName(photo, userId, nowUtc().toMSecsSinceEpoch(), extension);
    const QString link =
        co_await uploadPhoto(client, photoFolder(photo, userId), fileName, std::move(bytes));
    const backend::Outcome<void> written = co_await backend::outcomeOf(
        ProfessionalService(client).updateOwnRow(linkColumn(photo, link)));
    if (!written.ok()) {
        const WriteLanded landed = co_await linkLanded(client, photo, link);
        // Only a write known not to have landed removes the new object; an unknown outcome keeps
        // it.
        if (landed == WriteLanded::No)
            co_await removeQuietly(client, link, kUndoLabel);
        // A write that landed despite the error goes on as a success and still removes the
        // previous photo.
        if (landed != WriteLanded::Yes)
            written.rethrow();
    }
    // The previous object goes only if it lies under this user's folder for the slot and is not
    // the new object under another framing.
    if (isOwnPhotoObject(photo, userId, previous) && ImageFocus::strip(previous) != link)
        co_await removeQuietly(client, previous, kReplacedLabel);
    co_return link;
}

} // namespace

const ProfilePhotoSlot &photoSlotOf(ProfilePhoto photo)
{
    return photo == ProfilePhoto::Profile ? kProfileSlot : kSalonSlot;
}

QString photoFileName(ProfilePhoto photo, const QString &userId, qint64 msSinceEpoch,
                      const QString &extension)
{
    // Example: Profile, user "u1", 42 ms and ".jpg" give "profile_u1_42.jpg"; the extension is
    // appended as given, dot included.
    return photoSlotOf(photo).prefix + userId + QLatin1Char('_') + QString::number(msSinceEpoch)
           + extension;
}

QString photoFolder(ProfilePhoto photo, const QString &userId)
{
    return QStringLiteral("professionals/") + userId + photoSlotOf(photo).suffix;
}

bool isOwnPhotoObject(ProfilePhoto photo, const QString &userId, const QString &link)
{
    // Without a user there is no folder to own, so no link counts as own.
    if (userId.isEmpty())
        return false;
    const std::optional<StorageTarget> object = StorageService::publicObjectOf(link);
    const StorageTarget folder = StorageService::targetFor(photoFolder(photo, userId), QString());
    // The path must start with the folder's path and be longer, so the folder itself is not an own
    // object.
    return object && object->bucket == folder.bucket && object->path.startsWith(folder.path)
           && object->path.size() > folder.path.size();
}

ProfilePhotoService::ProfilePhotoService(backend::SupabaseClient *client)
    : m_client(client)
{
}

QCoro::Task<QString> ProfilePhotoService::replace(ProfilePhoto photo, QByteArray bytes,
                                                  QString extension, QString previous) const
{
    return replaceOn(m_client, photo, std::move(bytes), std::move(extension),
                     std::move(previous));
}

QCoro::Task<void> ProfilePhotoService::setLink(ProfilePhoto photo, QString link) const
{
    // Writes the link as given, with no upload and no removal of the previous object; failures
    // reach the caller.
    return ProfessionalService(m_client).updateOwnRow(linkColumn(photo, link));
}

} // namespace brisq::shared

#pragma once

// The profile photo and the salon photo: where a picked image is stored, the replacement
// (upload, then the row, then the previous object removed) and the framing write.
//
//   const QString link = co_await ProfilePhotoService().replace(ProfilePhoto::Salon, jpeg,
//                                                               ".jpg", form.salonPhotoUrl);
#include <QByteArray>
#include <QCoroTask>
#include <QLatin1StringView>
#include <QString>

#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

enum class ProfilePhoto { Profile, Salon };

// How a photo is stored: file name prefix, folder suffix after the user's id, row column.
struct ProfilePhotoSlot {
    QLatin1StringView prefix; // "profile_", "salon_"
    QLatin1StringView suffix; // "/profile", "/salon"
    QLatin1StringView column; // profile_photo_url, photo_url
};

const ProfilePhotoSlot &photoSlotOf(ProfilePhoto photo);

// prefix + user id + "_" + milliseconds since the epoch + extension (with its dot).
QString photoFileName(ProfilePhoto photo, const QString &userId, qint64 msSinceEpoch,
                      const QString &extension);
// "professionals/" + user id + suffix: the bucket "professional_photos", path <uid><suffix>.
QString photoFolder(ProfilePhoto photo, const QString &userId);
// Whether a link names an object of the photo's own folder of that user: only such an object
// is removed once replaced (a profile photo shown from the salon photo's link is not).
bool isOwnPhotoObject(ProfilePhoto photo, const QString &userId, const QString &link);

// The upload of a picked photo failed; what() is "Upload échoué".
class PhotoUploadFailed : public std::runtime_error {
public:
    PhotoUploadFailed()
        : std::runtime_error("Upload échoué")
    {
    }
};

class ProfilePhotoService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit ProfilePhotoService(backend::SupabaseClient *client = nullptr);

    // Uploads the picked image of the signed-in user, writes its link (no focus: a new photo
    // is centred) to the photo's column and returns it. Then the object `previous` named is
    // removed when it was the user's own of this photo (the backend keeps it while another
    // column, such as a profile photo framed from the salon photo, still names it); a failed
    // removal is only logged.
    // A failed upload (PhotoUploadFailed) or write reaches the caller; after a failed write
    // the new object is removed again, so the row and the storage stay as they were.
    QCoro::Task<QString> replace(ProfilePhoto photo, QByteArray bytes, QString extension,
                                 QString previous) const;

    // Writes the photo's link (a new framing); failures reach the caller.
    QCoro::Task<void> setLink(ProfilePhoto photo, QString link) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

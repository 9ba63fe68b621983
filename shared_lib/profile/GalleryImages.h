#pragma once

// The salon's gallery (`gallery_images` of the owner's row, at most kGalleryLimit links in the
// carousel's order): the list read, pictures added, one removed, the list rewritten after a
// reorder or a new framing. Every change writes the whole list; the caller runs one at a time.
//
//   const GalleryAddition added = co_await GalleryService().add(images, picked);
//   if (!added.failedNames.isEmpty()) sayWhichFailed(added.failedNames);
#include "platform/plugins/FilePanels.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace brisq::backend {
class SupabaseClient;
}

namespace brisq::shared {

inline constexpr int kGalleryLimit = 10;

using platform::PickedImage;

// What an addition wrote: the whole new list, and the names of the pictures that could not be
// added (unreadable or not uploaded), in the order they were chosen.
struct GalleryAddition {
    QStringList images;
    QStringList failedNames;
};

// None of the chosen pictures could be uploaded: nothing was written.
class GalleryNothingUploaded : public std::runtime_error {
public:
    GalleryNothingUploaded()
        : std::runtime_error("aucun upload réussi")
    {
    }
};

// The list with the image at `from` moved to `to`; the same list when either is out of range or
// they are equal.
QStringList movedImage(QStringList images, int from, int to);

// The first `room` pictures (room at least 0).
QList<PickedImage> firstPictures(const QList<PickedImage> &picked, int room);

class GalleryService {
public:
    // client: the backend client to talk through; nullptr: the process's (SupabaseConfig).
    explicit GalleryService(backend::SupabaseClient *client = nullptr);

    // The signed-in user's gallery; a failed read reaches the caller.
    QCoro::Task<QStringList> load() const;

    // Uploads the pictures at once into the user's gallery folder (new random names) and
    // writes `current` followed by the new links. GalleryNothingUploaded when none could be
    // uploaded; a failed write reaches the caller after the new objects were removed again.
    QCoro::Task<GalleryAddition> add(QStringList current, QList<PickedImage> picked) const;

    // Writes the list without the image at `index`, then removes its stored file (a failed
    // removal is only logged: the page no longer shows it). A failed write reaches the caller
    // and removes nothing. Returns the new list.
    QCoro::Task<QStringList> remove(QStringList current, int index) const;

    // Writes the whole list (a reorder, a new framing); failures reach the caller.
    QCoro::Task<void> write(QStringList images) const;

private:
    backend::SupabaseClient *m_client;
};

} // namespace brisq::shared

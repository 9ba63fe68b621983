// The profile editor's photos: the profile photo for everyone and the salon photo and gallery
// for the owner, each picked, uploaded and written at once, and reframed.
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/EditProfileScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/screens/profile/EntryCard.h"
#include "apps/pro/screens/profile/GalleryManagerSheet.h"
#include "apps/pro/screens/profile/PhotoFramingSheet.h"
#include "apps/pro/screens/profile/PhotoUploader.h"
#include "apps/pro/screens/profile/ProfileGlyphs.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/plugins/FilePanels.h"
#include "platform/plugins/Plugins.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/theme/AppFonts.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::profile {

using shared::ProfilePhoto;

namespace {

// These two values are passed to pickImage as its width limit and its quality.
constexpr int kPhotoMaxWidth = 800;
constexpr int kPhotoQuality = 85;
constexpr char32_t kStoreGlyph = 0xEA12; // "storefront"
const QString kPhotoExtension = QStringLiteral(".jpg"); // the picker re-encodes as JPEG
// This one log label is used for every photo failure, the salon photo included.
const QString kPhotoLabel = QStringLiteral("Profil : photo non enregistrée");

// Any value other than Profile is treated as the salon photo, here and in the helpers below.
QString photoLabel(ProfilePhoto photo)
{
    return photo == ProfilePhoto::Profile ? common::profilePhotoLabel()
                                          : profile::organisationPhotoLabel();
}

QString photoSavedText(ProfilePhoto photo)
{
    return photo == ProfilePhoto::Profile ? profile::profilePhotoUpdatedText()
                                          : profile::organisationPhotoUpdatedText();
}

QString photoFailureText(const std::exception_ptr &failure)
{
    // The message is the error title, then " : ", then the reason from failureReason.
    return common::errorTitle() + QStringLiteral(" : ") + failureReason(failure);
}

QCoro::Task<std::optional<QByteArray>> pickPhoto()
{
    platform::FilePanels *panels = platform::Plugins::get<platform::FilePanels>();
    // Without the file panels plugin, picking yields nothing and the caller stops.
    if (!panels)
        co_return std::nullopt;
    co_return co_await panels->pickImage(common::choosePhotoLabel(), kPhotoMaxWidth, kPhotoQuality);
}

} // namespace

PhotoUploader *EditProfileScreen::photoUploader(ProfilePhoto photo) const
{
    // This is null when that uploader was not built, as with the salon photo for a non-owner.
    return photo == ProfilePhoto::Profile ? m_profilePhoto : m_salonPhoto;
}

QString &EditProfileScreen::photoLink(ProfilePhoto photo)
{
    // It returns a reference into the form, so callers can both read and write the stored link.
    return photo == ProfilePhoto::Profile ? m_form.profilePhotoUrl : m_form.salonPhotoUrl;
}

void EditProfileScreen::keepPhotoLink(ProfilePhoto photo, const QString &link)
{
    photoLink(photo) = link;
    if (PhotoUploader *uploader = photoUploader(photo))
        uploader->setLink(link);
    if (photo == ProfilePhoto::Profile) {
        // Setting a profile photo of one's own ends its link to the salon photo.
        m_form.profilePhotoFromSalon = false;
    } else if (m_form.profilePhotoFromSalon) {
        // The profile photo is still the salon photo: it shows the new one, as a reopened
        // editor would.
        m_form.profilePhotoUrl = link;
        if (m_profilePhoto)
            m_profilePhoto->setLink(link);
    }
}

bool EditProfileScreen::mayChangePhoto(ProfilePhoto photo) const
{
    PhotoUploader *uploader = photoUploader(photo);
    // A change is refused while that uploader is busy, so only one upload or reframe runs per
    // photo; salon changes also require the owner.
    return uploader && !uploader->isBusy() && (photo == ProfilePhoto::Profile || m_form.isOwner);
}

QWidget *EditProfileScreen::buildPhotos()
{
    const st::ProfileMediaStyle &style = st::profileMedia;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::profileEditor.sectionGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(style.uploadersGap);
    m_profilePhoto = new PhotoUploader(KitIcon::Person, photoLabel(ProfilePhoto::Profile), box);
    m_profilePhoto->setObjectName(QStringLiteral("profilePhotoUploader"));
    // Both pointers are reset on each build, so a non-owner never keeps pointers from an earlier
    // build.
    m_salonPhoto = nullptr;
    m_galleryButton = nullptr;
    if (m_form.isOwner) {
        m_salonPhoto = new PhotoUploader(Glyph::fontGlyph(shared::AppFonts::kIcons, kStoreGlyph),
                                         photoLabel(ProfilePhoto::Salon), box);
        m_salonPhoto->setObjectName(QStringLiteral("salonPhotoUploader"));
    }
    row->addStretch(1);
    // The same loop wires both photos and skips an uploader that was not built.
    for (ProfilePhoto photo : {ProfilePhoto::Profile, ProfilePhoto::Salon}) {
        PhotoUploader *uploader = photoUploader(photo);
        if (!uploader)
            continue;
        uploader->setLink(photoLink(photo));
        connect(uploader, &PhotoUploader::pickRequested, this, [this, photo] {
            // The task is discarded; the coroutine guards itself with QPointer checks after each
            // await.
            [[maybe_unused]] QCoro::Task<void> picking = pickAndUploadPhoto(photo);
        });
        connect(uploader, &PhotoUploader::frameRequested, this, [this, photo] {
            [[maybe_unused]] QCoro::Task<void> framing = framePhoto(photo);
        });
        row->addWidget(uploader);
        row->addStretch(1);
    }
    column->addLayout(row);
    if (m_form.isOwner) {
        m_galleryButton = new EntryCard(glyph::photos(), common::salonPhotosLabel(),
                                        profile::galleryVisibleHint(), box);
        m_galleryButton->setObjectName(QStringLiteral("profileGallery"));
        connect(m_galleryButton, &QAbstractButton::clicked, this,
                [this] { [[maybe_unused]] QCoro::Task<void> shown = openGallery(); });
        column->addWidget(m_galleryButton);
    }
    return box;
}

QCoro::Task<void> EditProfileScreen::pickAndUploadPhoto(ProfilePhoto photo)
{
    if (!mayChangePhoto(photo))
        co_return;
    QPointer<EditProfileScreen> self(this);
    const std::optional<QByteArray> picked = co_await pickPhoto();
    // The checks are repeated after the picker, because the screen may be gone, the pick may be
    // cancelled, or another change may have started meanwhile.
    if (!self || !picked || !mayChangePhoto(photo))
        co_return;
    PhotoUploader *uploader = photoUploader(photo);
    // The uploader is guarded separately, since it can be deleted while the screen remains.
    const QPointer<PhotoUploader> guarded(uploader);
    uploader->setBusy(true);
    const backend::Outcome<QString> link = co_await backend::outcomeOf(
        shared::ProfilePhotoService().replace(photo, *picked, kPhotoExtension, photoLink(photo)));
    if (!self)
        co_return;
    if (guarded)
        guarded->setBusy(false);
    if (!link.ok()) {
        logError(kPhotoLabel, link.error());
        showError(photoFailureText(link.error()));
        co_return;
    }
    // On success the new link goes to the form and the uploader, and to the profile photo as well
    // when it still follows the salon photo.
    keepPhotoLink(photo, link.value());
    ui::Presenter(this).showSnackBar(photoSavedText(photo), ui::SnackTone::Success);
}

QCoro::Task<void> EditProfileScreen::framePhoto(ProfilePhoto photo)
{
    // There is nothing to reframe without a photo.
    if (!mayChangePhoto(photo) || photoLink(photo).isEmpty())
        co_return;
    QPointer<EditProfileScreen> self(this);
    const QString old = photoLink(photo);
    const std::optional<shared::ImageAlignment> chosen =
        co_await PhotoFramingSheet::show(this, old, 1.0, true);
    // If the link changed while the sheet was open, the chosen alignment belongs to an old photo
    // and is dropped.
    if (!self || !chosen || !mayChangePhoto(photo) || photoLink(photo) != old)
        co_return;
    const QString framed = shared::ImageFocus::withAlignment(old, *chosen);
    // If the framing is unchanged, the backend call is skipped.
    if (framed == old)
        co_return;
    PhotoUploader *uploader = photoUploader(photo);
    const QPointer<PhotoUploader> guarded(uploader);
    uploader->setBusy(true);
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::ProfilePhotoService().setLink(photo, framed));
    if (!self)
        co_return;
    if (guarded)
        guarded->setBusy(false);
    if (!written.ok()) {
        logError(kPhotoLabel, written.error());
        showError(photoFailureText(written.error()));
        co_return;
    }
    // Unlike an upload, a successful reframe shows no snack bar.
    keepPhotoLink(photo, framed);
}

QCoro::Task<void> EditProfileScreen::openGallery()
{
    // The gallery is for owners only, matching the button that is built only for them.
    if (!m_form.isOwner)
        co_return;
    co_await GalleryManagerSheet::show(this);
}

} // namespace brisq::app::profile

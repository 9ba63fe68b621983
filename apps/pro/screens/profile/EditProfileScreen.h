#pragma once

#include "shared_lib/config/MarketConfig.h"
#include "shared_lib/profile/ProfileForm.h"
#include "shared_lib/profile/ProfilePhotos.h"
#include "shared_lib/profile/ProfileService.h"

#include <QCoroTask>
#include <QMap>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace brisq::app {
class AppDropdownField;
class CoachMarkTour;
struct CoachMarkStep;
class DuruvavButton;
class DuruvavSwitchRow;
class DuruvavTextField;
class LoadStates;
} // namespace brisq::app

namespace brisq::app::profile {

class BrandColoursSection;
class CategoriesCard;
class PhotoUploader;
class PositionBlock;
class RegionPickers;

// "Ma page publique": the signed-in user's own details and, for the salon's owner, the salon's
// public page (status, identity and regions, categories, featured service, links, position).
// The text fields, pickers and featured service are saved by "Sauvegarder"; the status cards
// and the position are written at once and put back, with a message, when the write fails.
// Unsaved changes ask before the page is left. The opener reloads its own data when the page
// closes.
class EditProfileScreen : public QWidget {
    Q_OBJECT
public:
    // What the screen reads; the defaults read the signed-in user's row and services.
    struct Sources {
        std::function<QCoro::Task<shared::LoadedProfile>()> load;
        std::function<QCoro::Task<QVariantList>()> services;
    };

    explicit EditProfileScreen(Sources sources = {}, QWidget *parent = nullptr);

    // Opens on the salon's position (a banner asking for it): once loaded the page shows the
    // position block, and the page's colour tour is not started over it. Call before showing.
    void openAtPosition() { m_openAtPosition = true; }

    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool isDirty() const { return m_changes != m_savedChanges; }
    bool isSaving() const { return m_saving; }
    const shared::ProfileForm &form() const { return m_form; }
    // The services offered for the featured service once read; none before or after a failure.
    const std::optional<QVariantList> &services() const { return m_services; }

    DuruvavTextField *field(shared::ProfileText text) const { return m_fields.value(text); }
    DuruvavTextField *taxIdField() const { return m_taxId; }
    DuruvavButton *saveButton() const { return m_save; }
    DuruvavSwitchRow *bookableCard() const { return m_bookable; }
    DuruvavSwitchRow *petsCard() const { return m_pets; }
    PositionBlock *positionBlock() const { return m_position; }
    RegionPickers *regionPickers() const { return m_regions; }
    CategoriesCard *categoriesCard() const { return m_categories; }
    AppDropdownField *featuredField() const { return m_featured; }
    QLabel *phoneUnavailableNote() const { return m_phoneNote; }
    // The photo's uploader; none for the salon photo of a staff member.
    PhotoUploader *photoUploader(shared::ProfilePhoto photo) const;
    QAbstractButton *galleryButton() const { return m_galleryButton; }
    BrandColoursSection *brandColours() const { return m_brand; }
    // The owner's guided tour of the page's colours and saving, and the button replaying it.
    CoachMarkTour *tour() const { return m_tour; }
    DuruvavButton *helpButton() const { return m_help; }

    // Loads (or reloads) the whole screen; also the error view's retry.
    QCoro::Task<void> load();
    // The save button's action; finishes when the save has ended or was stopped.
    QCoro::Task<void> save();
    // The status cards' and the position's actions; each finishes when its write has ended.
    QCoro::Task<void> toggleBookable(bool bookable);
    QCoro::Task<void> togglePets(bool acceptsPets);
    QCoro::Task<void> updatePositionFromDevice();
    QCoro::Task<void> enterPositionByHand();
    // The photos' actions (none marks the page changed): a new photo picked and uploaded, and
    // the photo reframed; each finishes when its write has ended or was stopped. The salon
    // photo is the owner's only.
    QCoro::Task<void> pickAndUploadPhoto(shared::ProfilePhoto photo);
    QCoro::Task<void> framePhoto(shared::ProfilePhoto photo);
    // Opens the gallery sheet (the owner's); finishes when it closes.
    QCoro::Task<void> openGallery();

private:
    void showLoaded(const shared::LoadedProfile &loaded);
    // The market in force: it picks the region tree and the region and tax labels.
    static const shared::MarketConfig &currentMarket();
    void markDirty();
    // The salon page's previews follow the form.
    void refreshPreviews();
    void showBookable(bool bookable);
    void showPets(bool acceptsPets);
    QCoro::Task<void> loadServices();
    QCoro::Task<void> writePosition(shared::SalonPosition position);
    // Runs a status write with its control disabled; false, logged and said when it failed.
    QCoro::Task<bool> writeSetting(QWidget *control, QCoro::Task<void> write);
    QCoro::Task<bool> mayLeave();
    void showError(const QString &text);
    QList<CoachMarkStep> tourSteps() const;

    QString &photoLink(shared::ProfilePhoto photo);
    bool mayChangePhoto(shared::ProfilePhoto photo) const;
    // Keeps and shows a photo's link once written.
    void keepPhotoLink(shared::ProfilePhoto photo, const QString &link);

    // Building the form (EditProfileSections.cpp, the photos in EditProfileMedia.cpp).
    QWidget *buildForm();
    QWidget *buildPhotos();
    QWidget *buildStatus();
    QWidget *buildSalonInfo();
    QWidget *buildFeatured();
    QWidget *buildSalonLinks();
    QWidget *buildPosition();
    QWidget *buildSalonNotice();
    QWidget *buildPersonal();
    QWidget *buildPersonalLinks();
    DuruvavTextField *textField(shared::ProfileText text, QWidget *parent);
    void renderFeatured();

    Sources m_sources;
    shared::ProfileForm m_form;
    QString m_salonName;
    std::optional<QVariantList> m_services;
    bool m_servicesFailed = false; // their last read failed
    bool m_loading = true;
    bool m_loadFailed = false;
    // Changes made, and how many of them are stored: a change made while a save runs stays
    // unsaved once that save ends.
    quint64 m_changes = 0;
    quint64 m_savedChanges = 0;
    bool m_saving = false;
    bool m_locating = false;

    LoadStates *m_pages;
    DuruvavButton *m_save;
    DuruvavButton *m_help;
    CoachMarkTour *m_tour;
    bool m_openAtPosition = false;
    QMap<shared::ProfileText, DuruvavTextField *> m_fields;
    DuruvavTextField *m_taxId = nullptr;
    QLabel *m_phoneNote = nullptr;
    DuruvavSwitchRow *m_bookable = nullptr;
    DuruvavSwitchRow *m_pets = nullptr;
    PositionBlock *m_position = nullptr;
    RegionPickers *m_regions = nullptr;
    CategoriesCard *m_categories = nullptr;
    QVBoxLayout *m_featuredBox = nullptr;
    AppDropdownField *m_featured = nullptr;
    PhotoUploader *m_profilePhoto = nullptr;
    PhotoUploader *m_salonPhoto = nullptr;
    QAbstractButton *m_galleryButton = nullptr;
    BrandColoursSection *m_brand = nullptr;
};

} // namespace brisq::app::profile

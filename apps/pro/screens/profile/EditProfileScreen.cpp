/*
 * Loads the user's profile through two replaceable readers, builds the form from it, and then
 * routes changes down three paths. Text fields, pickers and the featured service stay local until
 * the save button sends them all in one call. The status switches and the position are written at
 * once and put back when the write fails. A pair of change counters records whether anything is
 * unsaved, and the leave guard asks before an unsaved page is left. Every coroutine keeps a
 * QPointer to the screen and stops after an await if the screen has been destroyed meanwhile. Only
 * owners get the services read, the region tree and the tour.
 */
#include "apps/pro/screens/profile/EditProfileScreen.h"

#include "apps/pro/l10n/AppLocalizationsX.h"
#include "apps/pro/l10n/FailureTexts.h"
#include "apps/pro/l10n/common/CommonTexts.h"
#include "apps/pro/l10n/profile/ProfileTexts.h"
#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/PositionBlock.h"
#include "apps/pro/screens/profile/RegionPickers.h"
#include "apps/pro/screens/profile/SalonPagePreview.h"
#include "apps/pro/theme/ProfileStyles.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ReplayHelpButton.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/ScrollIntoView.h"
#include "apps/pro/widgets/common/ConfirmDiscardChanges.h"
#include "apps/pro/widgets/common/LoadStates.h"
#include "apps/pro/widgets/common/ThemedLabel.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/backend_client/common/Outcome.h"
#include "platform/ui/LeaveGuard.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/Presenter.h"
#include "shared_lib/profile/ProfileSave.h"
#include "shared_lib/regions/GeoRegionsService.h"
#include "shared_lib/regions/GeoService.h"
#include "shared_lib/utils/ErrorLog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QVBoxLayout>

namespace brisq::app::profile {

namespace {

// Tags that logError attaches, one for each operation, so that a logged failure names the step
// that failed.
const QString kLoadLabel = QStringLiteral("Profil : erreur chargement");
const QString kServicesLabel = QStringLiteral("Profil : catalogue des prestations illisible");
const QString kSaveLabel = QStringLiteral("Profil : erreur sauvegarde");
const QString kStatusLabel = QStringLiteral("Profil : statut non enregistré");
const QString kPositionLabel = QStringLiteral("Profil : position non enregistrée");

// Default reader for Sources::load; each call builds its own ProfileService.
QCoro::Task<shared::LoadedProfile> readProfile()
{
    return shared::ProfileService().load();
}

QCoro::Task<QVariantList> readServices()
{
    return shared::ProfileService().salonServices();
}

// Builds a confirmation that always carries the shared cancel label. The pets switch, both
// position prompts and the location-settings offer use it.
ui::ConfirmRequest confirmRequest(const QString &title, const QString &message,
                                  const QString &confirmLabel)
{
    ui::ConfirmRequest request;
    request.title = title;
    request.message = message;
    request.confirmLabel = confirmLabel;
    request.cancelLabel = common::cancelLabel();
    return request;
}

} // namespace

// A Sources member left empty falls back to the default reader. The error view's retry reruns
// load(). The tour asks tourSteps() for its steps when it runs, so the steps point at the widgets
// of the form current at that moment. Tasks held in [[maybe_unused]] locals are started and then
// dropped, and their results are not used.
EditProfileScreen::EditProfileScreen(Sources sources, QWidget *parent)
    : QWidget(parent)
    , m_sources{sources.load ? std::move(sources.load)
                             : std::function<QCoro::Task<shared::LoadedProfile>()>(&readProfile),
                sources.services ? std::move(sources.services)
                                 : std::function<QCoro::Task<QVariantList>()>(&readServices)}
    , m_pages(new LoadStates([this] { [[maybe_unused]] QCoro::Task<void> again = load(); }, false,
                             this))
    , m_save(new DuruvavButton(st::actionButton, KitIcon::Check, profile::saveProfileLabel(), this))
    , m_help(replayHelpButton(this))
    , m_tour(new CoachMarkTour(this, QString(ScreenTours::editProfile),
                               [this] { return tourSteps(); }))
{
    setObjectName(QStringLiteral("editProfileScreen"));
    auto *back = new DuruvavIconButton(KitIcon::ArrowBack, common::titleBarBackLabel(), this);
    back->setObjectName(QStringLiteral("editProfileBack"));
    // The pop goes through the navigator, which may decline it. The returned bool is ignored here.
    connect(back, &QAbstractButton::clicked, this, [this] {
        if (ui::Navigator *navigator = ui::Navigator::of(this)) {
            [[maybe_unused]] QCoro::Task<bool> leaving = navigator->maybePop();
        }
    });
    QLabel *title = themedLabel(profile::myPublicPageLabel(), st::font::sectionTitle,
                                &AppThemeColors::textPrimary, this);
    m_save->setObjectName(QStringLiteral("editProfileSave"));
    connect(m_save, &QAbstractButton::clicked, this,
            [this] { [[maybe_unused]] QCoro::Task<void> saving = save(); });
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(st::profileEditor.barMargins);
    bar->setSpacing(st::profileEditor.barGap);
    bar->addWidget(back);
    bar->addWidget(title, 1);
    m_help->setObjectName(QStringLiteral("editProfileHelp"));
    // Stays hidden until load() finds an owner, because only owners have a tour to replay.
    m_help->hide();
    connect(m_help, &QAbstractButton::clicked, m_tour, &CoachMarkTour::replay);
    bar->addWidget(m_help);
    bar->addWidget(m_save);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(m_pages, 1);

    // Leaving the screen runs mayLeave(), which asks before unsaved changes are dropped.
    ui::LeaveGuard::set(this, [this] { return mayLeave(); });
    // m_loading starts true in its declaration, so save() is refused until this first load ends.
    [[maybe_unused]] QCoro::Task<void> first = load();
}

QCoro::Task<void> EditProfileScreen::load()
{
    // Resets the flags and hides both buttons before the await, so nothing can act on the form
    // while it is being replaced.
    QPointer<EditProfileScreen> self(this);
    m_loading = true;
    m_loadFailed = false;
    m_save->hide();
    m_help->hide();
    m_pages->showLoading();
    const backend::Outcome<shared::LoadedProfile> loaded =
        co_await backend::outcomeOf(m_sources.load());
    // The screen may be closed during the read; after that, nothing on it may be touched.
    if (!self)
        co_return;
    m_loading = false;
    if (!loaded.ok()) {
        logError(kLoadLabel, loaded.error());
        m_loadFailed = true;
        m_pages->showError();
        co_return;
    }
    // showLoaded() rebuilds the whole form, so the position scroll below must come after it.
    showLoaded(loaded.value());
    if (m_openAtPosition && m_position)
        scrollIntoView(m_position);
    // Staff stop here: they get no services read, no tour and no region tree.
    if (!m_form.isOwner)
        co_return;
    m_help->show();
    // Runs alongside the rest. Until it ends, the featured section shows its placeholder.
    [[maybe_unused]] QCoro::Task<void> services = loadServices();
    // When the screen was opened on the position, the tour is not started, so it does not cover
    // the block the user came for.
    if (!m_openAtPosition) {
        [[maybe_unused]] QCoro::Task<void> tour = m_tour->maybeStart();
    }
    // buildSalonInfo() already gave the pickers whatever tree was cached. This waits for the
    // market's tree and hands it over. m_regions is checked again because a reload during the wait
    // may have replaced it.
    const QString market = currentMarket().marketId.toString();
    co_await shared::GeoRegionsService::instance().ensureLoaded(market);
    if (self && m_regions)
        m_regions->setLoadedTree(shared::GeoRegionsService::instance().dataFor(market));
}

void EditProfileScreen::showLoaded(const shared::LoadedProfile &loaded)
{
    // m_servicesFailed is not cleared here. A reload that follows a failed services read therefore
    // shows the retry view until the new read ends.
    m_form = loaded.form;
    m_salonName = loaded.salonName;
    m_services.reset();
    // Marks the form clean without resetting the counter. For example, with 5 changes made, both
    // counters become 5, so isDirty() is false.
    m_savedChanges = m_changes;
    // Emptied because buildForm() registers each text field again through textField().
    m_fields.clear();
    m_pages->setContent(buildForm());
    m_pages->showContent();
    m_save->show();
}

QList<CoachMarkStep> EditProfileScreen::tourSteps() const
{
    QList<CoachMarkStep> steps = ScreenTours::steps(ScreenTours::editProfile);
    // The steps are left as ScreenTours gives them when there is no brand section (staff) or fewer
    // than four steps.
    if (!m_brand || steps.size() < 4)
        return steps;
    const QPointer<BrandColoursSection> brand(m_brand);
    // Each step brings its part into view; the previews open their card first.
    const auto showing = [brand](std::optional<bool> night) {
        // Runs before a step shows. With no value it scrolls to the whole section; with a value it
        // opens that card and scrolls to its preview. The QPointer skips all of this if the
        // section is gone.
        return [brand, night] {
            if (!brand)
                return;
            if (night)
                brand->expandCard(*night);
            scrollIntoView(night ? static_cast<QWidget *>(brand->preview(*night)) : brand.data());
        };
    };
    steps[0].target = CoachMarkStep::widget(m_brand);
    steps[0].onBeforeShow = showing(std::nullopt);
    steps[1].target = CoachMarkStep::widget(m_brand->preview(false));
    steps[1].onBeforeShow = showing(false);
    steps[2].target = CoachMarkStep::widget(m_brand->preview(true));
    steps[2].onBeforeShow = showing(true);
    // The last step points at the save button and needs no scrolling, because the button sits in
    // the bar.
    steps[3].target = CoachMarkStep::widget(m_save);
    return steps;
}

void EditProfileScreen::markDirty()
{
    // Only ever grows, so a save can compare its snapshot with the counter and see edits made
    // while it ran.
    ++m_changes;
}

QCoro::Task<void> EditProfileScreen::loadServices()
{
    QPointer<EditProfileScreen> self(this);
    const backend::Outcome<QVariantList> services =
        co_await backend::outcomeOf(m_sources.services());
    if (!self)
        co_return;
    // Set before rendering, because renderFeatured() reads it to choose between the retry view and
    // the note.
    m_servicesFailed = !services.ok();
    if (!services.ok()) {
        logError(kServicesLabel, services.error());
        renderFeatured(); // the failure with its retry, never "add a service first"
        co_return;
    }
    // On success the brand previews are refreshed as well, so they can use the services just read.
    m_services = services.value();
    renderFeatured();
    refreshPreviews();
}

QCoro::Task<void> EditProfileScreen::save()
{
    // Refused while a save runs, before the form exists, or after a failed load, when there is no
    // form to send.
    if (m_saving || m_loading || m_loadFailed)
        co_return;
    // A refused field is brought into view and named: it may lie below the fold.
    std::optional<shared::ProfileText> firstRefused;
    // Every field is validated. m_fields is ordered by enum and not by screen position, so each
    // refused field's y is compared in screen coordinates to pick the topmost. For example, if
    // Description and FirstName are both refused, the one drawn higher is chosen.
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        if (it.value()->validate())
            continue;
        if (!firstRefused || it.value()->mapTo(this, QPoint(0, 0)).y() <
                                 m_fields.value(*firstRefused)->mapTo(this, QPoint(0, 0)).y())
            firstRefused = it.key();
    }
    if (firstRefused) {
        DuruvavTextField *field = m_fields.value(*firstRefused);
        scrollIntoView(field);
        field->editor()->setFocus(Qt::OtherFocusReason);
        showError(profile::checkFieldText().arg(fieldLabel(*firstRefused), field->errorText()));
        co_return;
    }
    QPointer<EditProfileScreen> self(this);
    m_saving = true;
    m_save->setEnabled(false);
    // The form and the counter are copied before the await. Edits made during the save change
    // m_form and m_changes but not what is sent.
    const shared::ProfileForm form = m_form;
    const quint64 saving = m_changes;
    // The service ids are sent only once the services have been read; otherwise nullopt is passed.
    const std::optional<QStringList> serviceIds =
        m_services ? std::optional<QStringList>(shared::serviceIdsOf(*m_services)) : std::nullopt;
    const backend::Outcome<void> saved =
        co_await backend::outcomeOf(shared::ProfileService().save(form, serviceIds));
    if (!self)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    // A refusal is reported as an invalid colour and is not logged, unlike other failures.
    if (saved.errorAs<shared::ProfileSaveRefused>()) {
        showError(profile::invalidColourText());
        co_return;
    }
    if (!saved.ok()) {
        logError(kSaveLabel, saved.error());
        showError(common::errorTitle() + QStringLiteral(" : ") + failureReason(saved.error()));
        co_return;
    }
    shared::adoptSavedFeaturedService(m_form, form, serviceIds);
    // Stores the snapshot and not the current count. For example, a save started at 7 while 2 more
    // edits arrive leaves 9 against 7, so the page is still dirty.
    m_savedChanges = saving;
    ui::Presenter(this).showSnackBar(profile::profileUpdatedText(), ui::SnackTone::Success);
}

void EditProfileScreen::showBookable(bool bookable)
{
    // Sets the switch and its title and subtitle texts together, for either value.
    m_bookable->setValue(bookable);
    m_bookable->setTitle(bookable ? profile::providerAndManagerLabel()
                                  : profile::managerOnlyLabel(),
                         bookable ? profile::bookableWithYouText() : profile::notBookableText());
}

void EditProfileScreen::showPets(bool acceptsPets)
{
    m_pets->setValue(acceptsPets);
    m_pets->setTitle(profile::petServicesTitle(),
                     acceptsPets ? common::yesLabel() : common::noLabel());
}

QCoro::Task<void> EditProfileScreen::toggleBookable(bool bookable)
{
    // Owner only, and only while the status card exists. The write is separate from the save
    // button, so it does not mark the page dirty.
    if (!m_form.isOwner || !m_bookable)
        co_return;
    QPointer<EditProfileScreen> self(this);
    const bool previous = m_form.isBookable;
    // Optimistic: the form and switch change first and are put back only if the write fails. The
    // rollback is skipped when the screen is gone.
    m_form.isBookable = bookable;
    showBookable(bookable);
    const bool written =
        co_await writeSetting(m_bookable, shared::ProfileService().setBookable(bookable));
    if (self && !written) {
        m_form.isBookable = previous;
        showBookable(previous);
    }
}

QCoro::Task<void> EditProfileScreen::togglePets(bool acceptsPets)
{
    if (!m_form.isOwner || !m_pets)
        co_return;
    QPointer<EditProfileScreen> self(this);
    const bool previous = m_form.acceptsPets;
    // The row has already flipped on the tap, so it is set back until the user confirms.
    // Cancelling leaves everything as it was.
    showPets(previous); // the switch flips only once confirmed
    const ui::ConfirmRequest request = confirmRequest(
        profile::petServicesTitle(),
        acceptsPets ? profile::confirmPetServicesText() : profile::confirmNoPetServicesText(),
        common::confirmLabel());
    const bool sure = co_await ui::Presenter(this).confirm(request);
    if (!self || !sure)
        co_return;
    m_form.acceptsPets = acceptsPets;
    showPets(acceptsPets);
    const bool written =
        co_await writeSetting(m_pets, shared::ProfileService().setAcceptsPets(acceptsPets));
    if (self && !written) {
        m_form.acceptsPets = previous;
        showPets(previous);
    }
}

QCoro::Task<bool> EditProfileScreen::writeSetting(QWidget *control, QCoro::Task<void> write)
{
    QPointer<EditProfileScreen> self(this);
    // The control may be rebuilt by a reload during the write, so it is re-enabled only if it
    // still exists.
    const QPointer<QWidget> guarded(control);
    control->setEnabled(false); // one write at a time, so a failure restores the right value
    const backend::Outcome<void> written = co_await backend::outcomeOf(std::move(write));
    // Returns false when the screen is gone. Callers also check self, so no rollback touches a
    // dead screen.
    if (!self)
        co_return false;
    if (guarded)
        guarded->setEnabled(true);
    if (!written.ok()) {
        logError(kStatusLabel, written.error());
        showError(settingNotSavedText());
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> EditProfileScreen::updatePositionFromDevice()
{
    // Owner only; ignored while a location read or position write is running or when there is no
    // position block.
    if (!m_form.isOwner || m_locating || !m_position)
        co_return;
    QPointer<EditProfileScreen> self(this);
    const ui::ConfirmRequest request = confirmRequest(
        profile::updatePositionTitle(), profile::updatePositionText(), common::confirmLabel());
    const bool sure = co_await ui::Presenter(this).confirm(request);
    // Checked again after the dialog, because another locate or manual entry may have started
    // while it was open.
    if (!self || !sure || m_locating)
        co_return;
    m_locating = true;
    m_position->setLocating(true);
    const std::optional<platform::GeoPosition> here = co_await shared::GeoService::getCurrentPosition();
    if (!self)
        co_return;
    // Cleared before writePosition(), which sets it again for the duration of the write.
    m_locating = false;
    m_position->setLocating(false);
    if (here) {
        const shared::SalonPosition position{here->latitude, here->longitude};
        co_await writePosition(position);
        co_return;
    }
    // Only a permanent refusal offers the system settings. Any other missing position gives the
    // generic message.
    if (!shared::GeoService::isDeniedForever()) {
        showError(noPositionText());
        co_return;
    }
    const ui::ConfirmRequest settings =
        confirmRequest(profile::permissionDeniedTitle(), profile::locationDeniedText(),
                       profile::openSettingsLabel());
    const bool open = co_await ui::Presenter(this).confirm(settings);
    if (self && open && !shared::GeoService::openLocationSettings())
        showError(noPositionText());
}

QCoro::Task<void> EditProfileScreen::enterPositionByHand()
{
    if (!m_form.isOwner || m_locating || !m_position)
        co_return;
    QPointer<EditProfileScreen> self(this);
    const ui::DialogOptions options;
    // The dialog starts from the current position. An invalid QVariant means it was cancelled.
    const QVariant typed =
        co_await ui::Presenter(this).showDialog(new CoordinatesDialog(m_form.position), options);
    if (!self || !typed.isValid() || m_locating)
        co_return;
    const QPointF pair = typed.toPointF();
    // x is the latitude and y the longitude, in the same order as the device reading above.
    const shared::SalonPosition position{pair.x(), pair.y()};
    co_await writePosition(position);
}

QCoro::Task<void> EditProfileScreen::writePosition(shared::SalonPosition position)
{
    QPointer<EditProfileScreen> self(this);
    m_locating = true;
    m_position->setLocating(true);
    const backend::Outcome<void> written =
        co_await backend::outcomeOf(shared::ProfileService().setPosition(position));
    if (!self)
        co_return;
    m_locating = false;
    m_position->setLocating(false);
    if (!written.ok()) {
        logError(kPositionLabel, written.error());
        showError(settingNotSavedText());
        co_return;
    }
    // Unlike the status switches, the form and block change only after a successful write, so a
    // failure needs no rollback.
    m_form.position = position;
    m_position->setPosition(position);
    ui::Presenter(this).showSnackBar(positionSavedText(), ui::SnackTone::Success);
}

QCoro::Task<bool> EditProfileScreen::mayLeave()
{
    // Without unsaved changes, leaving is always allowed, with no dialog.
    if (!isDirty())
        co_return true;
    co_return co_await confirmDiscardChanges(
        this, DiscardTexts{profile::unsavedChangesTitle(), profile::leaveWithoutSavingQuestion(),
                           profile::leaveWithoutSavingLabel()});
}

void EditProfileScreen::showError(const QString &text)
{
    // Every failure message on this screen goes through this snack bar in the Danger tone.
    ui::Presenter(this).showSnackBar(text, ui::SnackTone::Danger);
}

} // namespace brisq::app::profile

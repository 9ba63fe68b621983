// The profile section (the tab on a narrow window, the desktop page from the desktop width) as
// an owner and as a staff member, and when its first read fails; the booking horizon sheet,
// the change-password dialog with an error, and the deletion's confirmation.
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/profile/AccountDeletion.h"
#include "apps/pro/screens/profile/BookingHorizonSheet.h"
#include "apps/pro/screens/profile/ChangePasswordDialog.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/widgets/duruvav/DuruvavField.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/ui/Presenter.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QVBoxLayout>

using namespace brisq;
using app::profile::ProfileScreen;

namespace {

QVariantMap galleryService(const char *id, const char *name, const char *group, int price,
                           int minutes, const char *deposit, double depositValue)
{
    QVariantMap service{{"id", id},
                        {"name", QString::fromUtf8(name)},
                        {"price", price},
                        {"duration", minutes},
                        {"description", QStringLiteral("Shampoing et coiffage compris")}};
    if (group)
        service.insert("group", QString::fromUtf8(group));
    if (deposit) {
        service.insert("prepaymentEnabled", true);
        service.insert("prepaymentType", QString::fromUtf8(deposit));
        service.insert(QString::fromUtf8(deposit) == QStringLiteral("percentage") ? "prepaymentPercent"
                                                                                 : "prepaymentAmount",
                       depositValue);
    }
    return service;
}

QCoro::Task<app::blocks::ServicesListing> salonServices()
{
    app::blocks::ServicesListing listing;
    listing.services = {galleryService("g1", "Coupe femme", "Coiffure", 12000, 45, "percentage", 30),
                        galleryService("g2", "Tresses collées", "Coiffure", 18000, 150, "fixed", 5000),
                        galleryService("g3", "Manucure", nullptr, 6000, 40, nullptr, 0)};
    listing.groupOrder = {QStringLiteral("Coiffure")};
    co_return listing;
}

QCoro::Task<std::optional<shared::ProfileSummary>> ownerSummary()
{
    shared::ProfileSummary owner;
    owner.name = QStringLiteral("Awa Koné");
    owner.role = QStringLiteral("owner");
    owner.rating = 4.6;
    owner.reviewCount = 12;
    owner.bookingHorizon = QDate(2031, 3, 3);
    co_return owner;
}

QCoro::Task<std::optional<shared::ProfileSummary>> staffSummary()
{
    shared::ProfileSummary staff;
    staff.name = QStringLiteral("Lucía Mora Fernández de la Cruz");
    staff.role = QStringLiteral("collaborator");
    staff.salonId = QStringLiteral("salon");
    co_return staff;
}

QCoro::Task<std::optional<shared::ProfileSummary>> unreadableSummary()
{
    throw backend::NetworkError(QStringLiteral("Connection refused"));
    co_return std::nullopt;
}

void profileScene(QWidget *window, ProfileScreen::SummaryLoader summary)
{
    // The composition root makes the services block the screen embeds.
    app::installDestinations();
    ProfileScreen::Sources sources;
    sources.summary = std::move(summary);
    sources.services = &salonServices;
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The workspace's layout scope: the desktop page from its width on.
    layout->addWidget(new app::DuruvavLayout(new ProfileScreen(std::move(sources))));
}

void horizonSheet(QWidget *window)
{
    gallery::backdropPage(window);
    auto *sheet = new app::profile::BookingHorizonSheet(QDate(2026, 1, 31), QDate(2026, 1, 31));
    sheet->choosePreset(1);
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(window).showSheet(sheet);
}

void passwordError(QWidget *window)
{
    gallery::backdropPage(window);
    auto *dialog = new app::profile::ChangePasswordDialog;
    dialog->currentField()->setText(QStringLiteral("ancien-secret"));
    dialog->newField()->setText(QStringLiteral("nouveau1"));
    dialog->confirmationField()->setText(QStringLiteral("nouveau2"));
    [[maybe_unused]] QCoro::Task<QVariant> shown = ui::Presenter(window).showDialog(dialog);
    // The mismatch is found before any call.
    [[maybe_unused]] QCoro::Task<void> checked = dialog->submit();
}

void deletionQuestion(QWidget *window)
{
    QWidget *page = gallery::backdropPage(window);
    [[maybe_unused]] QCoro::Task<void> asking = app::profile::deleteAccount(page);
}

} // namespace

BRISQ_GALLERY_SCREEN(profileOwner, "profile-owner", [](QWidget *w) { profileScene(w, &ownerSummary); });
BRISQ_GALLERY_SCREEN(profileStaff, "profile-staff", [](QWidget *w) { profileScene(w, &staffSummary); });
BRISQ_GALLERY_SCREEN(profileUnread, "profile-load-error",
                     [](QWidget *w) { profileScene(w, &unreadableSummary); });
BRISQ_GALLERY_SCREEN(profileHorizon, "profile-horizon-sheet", horizonSheet);
BRISQ_GALLERY_SCENE(profilePassword, "profile-password-error", 720, 640, passwordError);
BRISQ_GALLERY_SCENE(profileDeletion, "profile-delete-confirm", 720, 640, deletionQuestion);

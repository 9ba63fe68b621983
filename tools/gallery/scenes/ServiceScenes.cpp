// The service form over a backdrop, at the top (name, price, texts and group suggestions,
// questionnaire), in the middle (duration and buffer, weekdays with their own hours,
// promotion) and at the end (sessions, group booking with per-hour places, the deposit), the
// salon's service as a member reads it, and the profile's services list with its groups.
#include "apps/pro/main/Destinations.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/screens/services/ServiceFormSheet.h"
#include "apps/pro/screens/services/ServicesSection.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourProgress.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QJsonDocument>
#include <QTimer>

using namespace brisq;
using app::services::ServiceFormSheet;
using app::services::ServicesSection;

namespace {

QCoro::Task<bool> mayManage()
{
    co_return true;
}

QCoro::Task<QStringList> groupNames()
{
    co_return QStringList{QStringLiteral("Coiffure"), QStringLiteral("Soins")};
}

QVariantMap richService()
{
    return QJsonDocument::fromJson(R"({
        "id": "gallery-1", "proId": "gallery-owner", "name": "Soin visage éclat",
        "description": "Nettoyage, gommage et masque hydratant.", "service_group": "Soins",
        "priceType": "range", "price": 25000, "priceMin": 18000, "priceMax": 25000,
        "duration": 75, "bufferTime": 15, "requiresQuestionnaire": true,
        "questionnaire": [{"id": "q1", "question": "Avez-vous des allergies ?", "type": "yes_no",
                           "required": true},
                          {"id": "q2", "question": "Type de peau", "type": "multiple_choice",
                           "required": false, "options": ["Sèche", "Mixte", "Grasse"]}],
        "availabilityRestricted": true, "expandedDays": ["tuesday", "saturday"],
        "customHours": {"saturday": {"open": "09:00", "close": "13:00"}},
        "hasPromotion": true, "promotionTitle": "Offre de printemps",
        "promotionDiscountPercent": 15, "promotionValidUntil": "2030-04-30T00:00:00.000Z",
        "groupBookingEnabled": true, "slotCapacity": 6, "lowStockThreshold": 2,
        "slotCapacityOverrides": {"18:00": 8},
        "prepaymentEnabled": true, "prepaymentType": "percentage", "prepaymentPercent": 30,
        "prepaymentDeadlineValue": 24, "prepaymentDeadlineUnit": "hours",
        "prepaymentRefundable": false, "sinpePhone": "07 01 02 03 04",
        "cardPaymentEnabled": true, "cardPaymentLink": "https://buy.stripe.com/eclat"})")
        .toVariant()
        .toMap();
}

ServiceFormSheet *form(QWidget *window, const QVariantMap &service)
{
    app::TourProgress::markTourSeen(QString(app::ScreenTours::serviceForm));
    gallery::backdropPage(window);
    return ServiceFormSheet::open(window, service, [] {}, {&mayManage, &groupNames});
}

// The salon's service opened by a staff member: read-only, with the reason.
void salonServiceForAMember(QWidget *window)
{
    app::TourProgress::markTourSeen(QString(app::ScreenTours::serviceForm));
    gallery::backdropPage(window);
    ServiceFormSheet::openReadOnly(window, richService(), {&mayManage, &groupNames});
}

void formAt(QWidget *window, int section)
{
    ServiceFormSheet *sheet = form(window, richService());
    // Once the sheet has its size.
    QTimer::singleShot(0, sheet, [sheet, section] { sheet->scrollToSection(section); });
}

QVariantMap listed(const char *id, const char *name, const char *group, double price,
                   int duration, const char *type = "fixed")
{
    QVariantMap service{{"id", id},       {"name", QString::fromUtf8(name)},
                        {"price", price}, {"duration", duration},
                        {"priceType", type}, {"priceMin", price / 2},
                        {"priceMax", price}};
    if (group)
        service.insert("group", QString::fromUtf8(group));
    return service;
}

QCoro::Task<ServicesSection::Listing> galleryListing()
{
    ServicesSection::Listing listing;
    listing.services = {listed("s1", "Coupe femme", "Coiffure", 12000, 45),
                        listed("s2", "Brushing", "Coiffure", 8000, 30, "from"),
                        listed("s3", "Soin visage éclat", "Soins", 25000, 75, "range"),
                        listed("s4", "Manucure", nullptr, 6000, 40)};
    listing.groupOrder = {QStringLiteral("Soins"), QStringLiteral("Coiffure")};
    co_return listing;
}

QCoro::Task<std::optional<shared::ProfileSummary>> galleryOwner()
{
    shared::ProfileSummary owner;
    owner.name = QStringLiteral("Awa Koné");
    owner.role = QStringLiteral("owner");
    co_return owner;
}

void servicesList(QWidget *window)
{
    // The composition root makes the services block the screen embeds.
    app::installDestinations();
    app::profile::ProfileScreen::Sources sources;
    sources.summary = &galleryOwner;
    sources.services = &galleryListing;
    auto *page = new app::profile::ProfileScreen(std::move(sources), window);
    page->resize(window->size());
    page->show();
}

} // namespace

BRISQ_GALLERY_SCREEN(serviceFormNew, "service-form-new", [](QWidget *w) { form(w, {}); });
BRISQ_GALLERY_SCREEN(serviceFormTop, "service-form-top", [](QWidget *w) { formAt(w, 2); });
BRISQ_GALLERY_SCREEN(serviceFormMiddle, "service-form-middle", [](QWidget *w) { formAt(w, 4); });
BRISQ_GALLERY_SCREEN(serviceFormEnd, "service-form-end", [](QWidget *w) { formAt(w, 9); });
BRISQ_GALLERY_SCREEN(serviceFormReadOnly, "service-form-read-only", salonServiceForAMember);
BRISQ_GALLERY_SCREEN(servicesListPage, "services-list", servicesList);

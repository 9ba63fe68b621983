// The profile editor of a salon owner (status, salon details with its regions, categories,
// featured service, links, position, personal details) and of a staff member, from fixed data;
// the owner's editor at each step of its tour.
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/scenes/SceneKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>

using namespace brisq;
using app::profile::EditProfileScreen;

namespace {

QVariantMap ownerRow()
{
    QVariantMap row = QJsonDocument::fromJson(R"({
        "id": "gallery-owner", "role": "owner", "first_name": "Awa", "last_name": "Koné",
        "business_name": "Salon Éclat", "tagline": "Coupes, couleurs et soins",
        "description": "Un salon lumineux au cœur du quartier.", "full_address": "12 rue des Jardins",
        "phone": "07 01 02 03 04", "instagram": "salon.eclat", "is_bookable": true,
        "accepts_pets": false, "latitude": 5.35995, "longitude": -3.98776,
        "categories": ["Coiffure", "Ongles & Manucure"], "subcategories": ["Coloration & Balayage"],
        "featured_service_id": "s2", "personal_bio": "Coloriste depuis 12 ans.",
        "cedula": "CI-ABJ-2024-B-1234"})")
                          .toVariant()
                          .toMap();
    const shared::MarketConfig &market = gallery::sceneMarket();
    const QStringList level1 = market.geoData().level1Names();
    row.insert("province", level1.value(0));
    row.insert("canton", market.level2For(level1.value(0)).value(0));
    row.insert("market", market.marketId.toString());
    return row;
}

QCoro::Task<shared::LoadedProfile> ownerProfile()
{
    shared::LoadedProfile loaded;
    loaded.form = shared::profileFormOf(ownerRow(), true);
    co_return loaded;
}

QCoro::Task<shared::LoadedProfile> staffProfile()
{
    shared::LoadedProfile loaded;
    loaded.form = shared::profileFormOf(
        {{"id", "gallery-staff"}, {"role", "employee"}, {"salon_id", "gallery-owner"},
         {"first_name", "Lu"}, {"last_name", "Rojas"}},
        false);
    loaded.salonName = QStringLiteral("Salon Éclat");
    co_return loaded;
}

QCoro::Task<QVariantList> services()
{
    co_return QVariantList{QVariantMap{{"id", "s1"}, {"name", "Brushing"}},
                           QVariantMap{{"id", "s2"}, {"name", "Coupe femme"}}};
}

EditProfileScreen *show(QWidget *window, EditProfileScreen::Sources sources)
{
    auto *screen = new EditProfileScreen(std::move(sources), window);
    screen->resize(window->size());
    screen->show();
    return screen;
}

// The editor's tour at a step (from 0), as its help button replays it: the window shows first,
// then each step brings its part into view and settles before the card is placed.
void editorTour(QWidget *window, int step)
{
    EditProfileScreen *screen = show(window, {&ownerProfile, &services});
    window->show();
    QCoreApplication::processEvents();
    screen->tour()->replay();
    for (int i = 0; i < step; ++i)
        screen->tour()->next();
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 900)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

BRISQ_GALLERY_SCREEN(profileEditorOwner, "profile-editor-owner",
                     [](QWidget *w) { show(w, {&ownerProfile, &services}); });
BRISQ_GALLERY_SCREEN(profileEditorStaff, "profile-editor-staff",
                     [](QWidget *w) { show(w, {&staffProfile, &services}); });
// Each card of the editor's tour lies whole in the window, a preview as tall as the window too.
BRISQ_GALLERY_SCREEN_SHOWING(profileEditorTourBrand, "profile-editor-tour-1-brand",
                             [](QWidget *w) { editorTour(w, 0); }, "coachMarkCard");
BRISQ_GALLERY_SCREEN_SHOWING(profileEditorTourLight, "profile-editor-tour-2-light",
                             [](QWidget *w) { editorTour(w, 1); }, "coachMarkCard");
BRISQ_GALLERY_SCREEN_SHOWING(profileEditorTourDark, "profile-editor-tour-3-dark",
                             [](QWidget *w) { editorTour(w, 2); }, "coachMarkCard");
BRISQ_GALLERY_SCREEN_SHOWING(profileEditorTourSave, "profile-editor-tour-4-save",
                             [](QWidget *w) { editorTour(w, 3); }, "coachMarkCard");

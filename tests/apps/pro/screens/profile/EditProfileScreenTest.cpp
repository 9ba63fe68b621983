#include "apps/pro/screens/profile/EditProfileScreen.h"

#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/CategoriesCard.h"
#include "apps/pro/screens/profile/PositionBlock.h"
#include "apps/pro/screens/profile/RegionPickers.h"
#include "apps/pro/screens/profile/SalonPagePreview.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/common/AppDropdownField.h"
#include "apps/pro/widgets/common/LoadErrorView.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "apps/pro/widgets/duruvav/DuruvavIconButton.h"
#include "apps/pro/widgets/duruvav/DuruvavPill.h"
#include "apps/pro/widgets/duruvav/DuruvavSwitchRow.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "platform/plugins/Geolocation.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/catalogue/ServiceDraft.h"
#include "shared_lib/profile/ProfileService.h"
#include "shared_lib/services/ServiceCatalogueService.h"
#include "tests/apps/pro/screens/profile/ProfilePageFixture.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/RecordingTransport.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using app::profile::CoordinatesDialog;
using app::profile::EditProfileScreen;
using shared::ProfileText;
using test::AppHarness;
using test::TestAccount;

namespace {

// A machine whose location access was refused for good.
class RefusedGeolocation : public platform::Geolocation {
public:
    bool isServiceEnabled() override { return true; }
    platform::LocationPermission checkPermission() override
    {
        return platform::LocationPermission::DeniedForever;
    }
    QCoro::Task<platform::LocationPermission> requestPermission() override
    {
        co_return platform::LocationPermission::DeniedForever;
    }
    QCoro::Task<platform::PositionResult> currentPosition(std::chrono::milliseconds) override
    {
        co_return platform::PositionResult{std::nullopt, QStringLiteral("denied")};
    }
    bool openLocationSettings() override { return true; }
};

void typeInto(app::DuruvavTextField *field, const QString &text)
{
    if (QLineEdit *line = field->lineEdit()) {
        line->selectAll();
        QTest::keyClicks(line, text);
    } else {
        field->textEdit()->selectAll();
        QTest::keyClicks(field->textEdit(), text);
    }
}

// Picks the entry as the user would (the dropdown reports only the user's choices).
void choose(app::AppDropdownField *field, const QString &text)
{
    QComboBox *combo = field->comboBox();
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

class EditProfileTest : public test::ProfilePageTest {
protected:
    static void save(EditProfileScreen *screen)
    {
        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->isSaving(); }));
    }

    CoordinatesDialog *openDialog() const
    {
        for (CoordinatesDialog *dialog : window.findChildren<CoordinatesDialog *>()) {
            if (ui::Layer *layer = ui::Layer::of(dialog); layer && !layer->isFinished())
                return dialog;
        }
        return nullptr;
    }

};

} // namespace

// An owner opens the page unchanged, is stopped by a blank first name, then changes the
// salon's name, region and category; the save writes them with their search tokens. Unsaved
// changes ask before the page is left.
TEST_F(EditProfileTest, AnOwnerEditsTheSalonAndSavesIt)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    ASSERT_FALSE(screen->loadFailed());
    EXPECT_FALSE(screen->isDirty());
    EXPECT_TRUE(screen->form().isOwner);
    EXPECT_NE(screen->taxIdField(), nullptr);
    EXPECT_EQ(screen->featuredField(), nullptr) << "no service yet: only the hint";
    // The gallery entry with its subtitle; the brand colours right after the status cards,
    // before the salon's details, under no label of their own.
    ASSERT_NE(screen->galleryButton(), nullptr);
    EXPECT_EQ(screen->galleryButton()->accessibleDescription(),
              QStringLiteral("Galerie visible sur votre fiche client"));
    const auto top = [screen](const QWidget *widget) {
        return widget->mapTo(screen, QPoint(0, 0)).y();
    };
    EXPECT_LT(top(screen->findChild<QWidget *>(QStringLiteral("profileBookable"))),
              top(screen->brandColours()));
    EXPECT_LT(top(screen->brandColours()), top(screen->field(ProfileText::BusinessName)));
    EXPECT_LT(top(screen->brandColours()), top(screen->categoriesCard()));
    for (const QLabel *label : screen->findChildren<QLabel *>())
        EXPECT_NE(label->text(), QStringLiteral("Couleurs de votre page"));

    app::DuruvavTextField *first = screen->field(ProfileText::FirstName);
    const QString storedFirst = first->text();
    first->lineEdit()->selectAll();
    QTest::keyClick(first->lineEdit(), Qt::Key_Delete);
    EXPECT_TRUE(screen->isDirty());
    save(screen);
    EXPECT_EQ(first->errorText(), QStringLiteral("Champ obligatoire"));
    EXPECT_EQ(storedRow(owner.id).value("first_name"), storedFirst);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_TRUE(snacks.last().endsWith(QStringLiteral(" » : Champ obligatoire")))
        << "a refusal names its field: " << snacks.last().toStdString();
    typeInto(first, QStringLiteral("Awa"));

    // A refused link below the fold is brought into view and named.
    app::DuruvavTextField *link = screen->field(ProfileText::GoogleMapsLink);
    typeInto(link, QStringLiteral("pas de lien"));
    save(screen);
    ASSERT_TRUE(AppHarness::waitUntil([this] {
        return snacks.last() == QStringLiteral("Vérifiez « Lien Google Maps » : Doit commencer par https://");
    }));
    EXPECT_TRUE(AppHarness::waitUntil([link] {
        QWidget *up = link->parentWidget();
        while (up && !qobject_cast<QScrollArea *>(up))
            up = up->parentWidget();
        QWidget *port = up ? static_cast<QScrollArea *>(up)->viewport() : nullptr;
        return port && port->rect().contains(QRect(link->mapTo(port, QPoint(0, 0)), link->size()));
    }));
    typeInto(link, QStringLiteral("https://maps.app.goo.gl/abc"));
    snacks.clear();

    typeInto(screen->field(ProfileText::BusinessName), QStringLiteral("Salon Éclat"));
    app::profile::RegionPickers *regions = screen->regionPickers();
    choose(regions->level(0), QStringLiteral("Abidjan"));
    ASSERT_TRUE(AppHarness::waitUntil([regions] { return regions->level(1)->comboBox()->count() > 0; }));
    choose(regions->level(1), QStringLiteral("Cocody"));
    app::profile::CategoriesCard *categories = screen->categoriesCard();
    EXPECT_EQ(categories->countText(), QStringLiteral("Aucune sélectionnée"));
    categories->setExpanded(true);
    QTest::mouseClick(categories->chip(QStringLiteral("Coiffure")), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([categories] {
        return categories->chip(QStringLiteral("Coiffure"))
               && categories->chip(QStringLiteral("Coiffure"))->isSelected();
    }));
    EXPECT_EQ(categories->countText(), QStringLiteral("1 sélectionnée"));

    save(screen);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.last(), QStringLiteral("Profil mis à jour"));
    EXPECT_FALSE(screen->isDirty());
    const QVariantMap row = storedRow(owner.id);
    EXPECT_EQ(row.value("business_name"), "Salon Éclat");
    EXPECT_EQ(row.value("province"), "Abidjan");
    EXPECT_EQ(row.value("canton"), "Cocody");
    EXPECT_EQ(row.value("district"), "");
    EXPECT_EQ(row.value("categories").toStringList(), QStringList{"Coiffure"});
    const QStringList tokens = row.value("search_tokens").toStringList();
    for (const char *token : {"eclat", "cocody", "coiffure", "peluqueria"})
        EXPECT_TRUE(tokens.contains(token)) << token;

    typeInto(screen->field(ProfileText::PersonalBio), QStringLiteral("x"));
    ui::DialogTestHooks::reset();
    ui::DialogTestHooks::answerNextConfirm(false);
    EXPECT_FALSE(test::await(navigator->maybePop()));
    EXPECT_EQ(navigator->currentPage(), screen);
    ASSERT_EQ(ui::DialogTestHooks::askedConfirms().size(), 1);
    const ui::ConfirmRequest asked = ui::DialogTestHooks::askedConfirms().first();
    EXPECT_EQ(asked.title, QStringLiteral("Modifications non sauvegardées"));
    EXPECT_EQ(asked.message, QStringLiteral("Voulez-vous quitter sans sauvegarder ?"));
    EXPECT_EQ(asked.confirmLabel, QStringLiteral("Quitter sans sauvegarder"));
    EXPECT_EQ(asked.cancelLabel, QStringLiteral("Rester"));
    ui::DialogTestHooks::answerNextConfirm(true);
    EXPECT_TRUE(test::await(navigator->maybePop()));
}

// What is typed while a save runs is not in that save: once the save ends the page still has
// unsaved changes, and leaving asks first.
TEST_F(EditProfileTest, TypingWhileASaveRunsStaysUnsaved)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    ASSERT_FALSE(screen->loadFailed());
    typeInto(screen->field(ProfileText::BusinessName), QStringLiteral("Salon Eclat"));
    QCoro::Task<void> saving = screen->save();
    ASSERT_TRUE(screen->isSaving());
    typeInto(screen->field(ProfileText::Tagline), QStringLiteral("Typed while it saves"));
    test::await(std::move(saving));
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.last(), QStringLiteral("Profil mis à jour"));
    const QVariantMap row = storedRow(owner.id);
    EXPECT_EQ(row.value("business_name"), "Salon Eclat");
    EXPECT_NE(row.value("tagline"), "Typed while it saves");
    EXPECT_TRUE(screen->isDirty());

    ui::DialogTestHooks::reset();
    ui::DialogTestHooks::answerNextConfirm(false);
    EXPECT_FALSE(test::await(navigator->maybePop()));
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().size(), 1);
    EXPECT_EQ(navigator->currentPage(), screen);
}

// Services that cannot be read are not "no service": the featured service says the failure
// with its retry, which reads them again.
TEST_F(EditProfileTest, ServicesThatCannotBeReadAreSaidWithARetry)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    shared::ServiceDraft cut;
    cut.name = QStringLiteral("Coupe");
    cut.price = QStringLiteral("5000");
    cut.minutes = 30;
    test::await(shared::ServiceCatalogueService().save(cut));
    auto transport = std::make_shared<test::RecordingTransport>();
    const std::unique_ptr<backend::SupabaseClient> client = app.signedInClient(owner, transport);
    transport->offline = true;
    EditProfileScreen::Sources sources;
    sources.services = [c = client.get()] { return shared::ProfileService(c).salonServices(); };
    auto *screen = new EditProfileScreen(sources);
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(screen);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
    ASSERT_FALSE(screen->loadFailed());
    const auto failure = [screen] {
        auto *error = screen->findChild<app::LoadErrorView *>(QStringLiteral("profileServicesError"));
        return error && !error->isHidden() ? error : nullptr;
    };
    ASSERT_TRUE(AppHarness::waitUntil([&] { return failure() != nullptr; }));
    for (const QLabel *label : screen->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().startsWith(QStringLiteral("Ajoutez d'abord")));
    EXPECT_EQ(screen->featuredField(), nullptr);

    transport->offline = false;
    failure()->retryButton()->click();
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return screen->featuredField() != nullptr; }));
    EXPECT_EQ(failure(), nullptr);
    EXPECT_FALSE(screen->isDirty());
}

// A staff member sees the salon's name instead of its settings and saves their own details.
TEST_F(EditProfileTest, AStaffMemberSeesTheSalonNoticeAndTheirOwnDetails)
{
    const TestAccount owner = app.createPro();
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Lu"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $1,"
                       " business_name = 'Own label' where id = $2"),
        {owner.id, staff.id});
    app.signIn(staff);
    EditProfileScreen *screen = open();
    EXPECT_FALSE(screen->form().isOwner);
    EXPECT_EQ(screen->bookableCard(), nullptr);
    EXPECT_EQ(screen->categoriesCard(), nullptr);
    EXPECT_EQ(screen->field(ProfileText::BusinessName), nullptr);
    auto *salon = screen->findChild<QLabel *>(QStringLiteral("profileSalonName"));
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(salon->text(), storedRow(owner.id).value("business_name").toString());

    typeInto(screen->field(ProfileText::LastName), QStringLiteral("Rojas"));
    save(screen);
    const QVariantMap row = storedRow(staff.id);
    EXPECT_EQ(row.value("last_name"), "Rojas");
    EXPECT_EQ(row.value("business_name"), "Own label");
}

// The animals switch asks first; the bookable switch writes at once and, when the write fails,
// shows the stored value again and says so.
TEST_F(EditProfileTest, StatusWritesAreConfirmedAndPutBackWhenTheyFail)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    app::DuruvavSwitchRow *pets = screen->petsCard();
    ASSERT_NE(pets, nullptr);

    ui::DialogTestHooks::answerNextConfirm(false);
    QTest::mouseClick(pets, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([] { return !ui::DialogTestHooks::askedConfirms().isEmpty(); }));
    EXPECT_FALSE(pets->value());
    EXPECT_FALSE(storedRow(owner.id).value("accepts_pets").toBool());

    ui::DialogTestHooks::answerNextConfirm(true);
    QTest::mouseClick(pets, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([&] { return storedRow(owner.id).value("accepts_pets") == true; }));
    EXPECT_TRUE(pets->value());
    EXPECT_FALSE(screen->isDirty()) << "immediate writes leave the form clean";

    // The row goes away: the next write reaches nothing and must not pass for done.
    test::TestDatabase::instance().exec(QStringLiteral("delete from public.professionals where id = $1"),
                                        {owner.id});
    app::DuruvavSwitchRow *bookable = screen->bookableCard();
    ASSERT_TRUE(bookable->value());
    QTest::mouseClick(bookable, Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    ASSERT_TRUE(AppHarness::waitUntil([bookable] { return bookable->isEnabled(); }));
    EXPECT_TRUE(bookable->value());
    EXPECT_TRUE(screen->form().isBookable);
    EXPECT_EQ(snacks.last(), QStringLiteral("Le changement n'a pas pu être enregistré. Réessayez."));
}

// Typed coordinates are checked (a comma reads as a point, the bounds hold) and written
// together; with location access refused for good, the way to the settings is offered and
// nothing is written.
TEST_F(EditProfileTest, ThePositionIsTypedOrRefusedByTheMachine)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    app::profile::PositionBlock *position = screen->positionBlock();
    QTest::mouseClick(position->enterButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return openDialog(); }));
    CoordinatesDialog *dialog = openDialog();
    typeInto(dialog->latitudeField(), QStringLiteral("90.0001"));
    typeInto(dialog->longitudeField(), QStringLiteral("-180"));
    dialog->confirm();
    EXPECT_EQ(dialog->latitudeField()->errorText(), QStringLiteral("Coordonnée invalide"));
    EXPECT_EQ(dialog->longitudeField()->errorText(), QString());
    typeInto(dialog->latitudeField(), QStringLiteral("9,30"));
    dialog->confirm();
    ASSERT_TRUE(AppHarness::waitUntil([position] { return !position->coordinatesText().isEmpty(); }));
    EXPECT_EQ(position->coordinatesText(), QStringLiteral("9.30000, -180.00000"));
    QVariantMap row = storedRow(owner.id);
    EXPECT_EQ(row.value("latitude").toDouble(), 9.3);
    EXPECT_EQ(row.value("longitude").toDouble(), -180.0);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.last(), QStringLiteral("Position GPS mise à jour"));

    platform::PluginRegistry::active()->registerPlugin(QStringLiteral("RefusedGeolocation"),
                                                       new RefusedGeolocation);
    ui::DialogTestHooks::reset();
    ui::DialogTestHooks::answerNextConfirm(true);  // update the position
    ui::DialogTestHooks::answerNextConfirm(false); // not now to the settings
    QTest::mouseClick(position->locateButton(), Qt::LeftButton);
    ASSERT_TRUE(AppHarness::waitUntil([] { return ui::DialogTestHooks::askedConfirms().size() == 2; }));
    EXPECT_EQ(ui::DialogTestHooks::askedConfirms().last().title, QStringLiteral("Autorisation refusée"));
    ASSERT_TRUE(AppHarness::waitUntil([position] { return position->locateButton()->isVisible(); }));
    row = storedRow(owner.id);
    EXPECT_EQ(row.value("latitude").toDouble(), 9.3);
}

// The owner is shown the page's colours, both previews (each card opened for it) and the save
// button, once; the help button replays it. Staff have no tour and no help button.
TEST_F(EditProfileTest, TheColoursTourOpensEachPreviewForTheOwnerOnly)
{
    const bool pending = app::TourFlags::onboardingCheckPending;
    app::TourFlags::onboardingCheckPending = false;
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    app::CoachMarkTour *tour = screen->tour();
    ASSERT_TRUE(AppHarness::waitUntil([tour] { return tour->isActive(); })) << "offered once loaded";
    EXPECT_TRUE(screen->helpButton()->isVisible());
    const auto spotlit = [tour](QWidget *target) {
        return AppHarness::waitUntil([tour, target] {
            app::CoachMarkOverlay *overlay = tour->overlay();
            if (!overlay || !overlay->spotlight() || !target->isVisible())
                return false;
            const QPoint centre = target->mapToGlobal(target->rect().center());
            return overlay->spotlight()->contains(overlay->mapFromGlobal(centre));
        });
    };
    app::profile::BrandColoursSection *brand = screen->brandColours();
    const QList<QWidget *> targets{brand, brand->preview(false), brand->preview(true),
                                   screen->saveButton()};
    for (int step = 0; step < targets.size(); ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(tour->currentStep(), step);
        EXPECT_TRUE(spotlit(targets.at(step)));
        tour->next();
    }
    EXPECT_FALSE(tour->isActive());
    EXPECT_TRUE(app::TourProgress::isTourSeen(QString(app::ScreenTours::editProfile)));
    QTest::mouseClick(screen->helpButton(), Qt::LeftButton);
    EXPECT_TRUE(tour->isActive());
    tour->skip();

    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Lu"));
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $1 where id = $2"),
        {owner.id, staff.id});
    app.signIn(staff);
    EditProfileScreen *staffPage = open();
    EXPECT_FALSE(staffPage->helpButton()->isVisible());
    EXPECT_FALSE(staffPage->tour()->isActive());
    app::TourFlags::onboardingCheckPending = pending;
}

// Opened from the banner asking for the salon's position, the page shows the position block,
// and the colours tour does not cover it.
TEST_F(EditProfileTest, OpenedForThePositionItShowsThePositionNotTheColoursTour)
{
    const bool pending = app::TourFlags::onboardingCheckPending;
    app::TourFlags::onboardingCheckPending = false;
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    auto *screen = new EditProfileScreen;
    screen->openAtPosition();
    [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(screen);
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->isLoading(); }));
    QWidget *position = screen->positionBlock();
    ASSERT_NE(position, nullptr);
    EXPECT_TRUE(AppHarness::waitUntil([position] {
        QWidget *up = position->parentWidget();
        while (up && !qobject_cast<QScrollArea *>(up))
            up = up->parentWidget();
        QWidget *port = up ? static_cast<QScrollArea *>(up)->viewport() : nullptr;
        return port && port->rect().intersects(QRect(position->mapTo(port, QPoint(0, 0)),
                                                     position->size()));
    })) << "the position block is in view";
    EXPECT_FALSE(screen->tour()->isActive());
    EXPECT_TRUE(screen->helpButton()->isVisible()) << "the tour stays offered by its button";
    app::TourFlags::onboardingCheckPending = pending;
}

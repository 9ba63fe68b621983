// The profile editor's photos, the gallery sheet and the brand colours, on the real gateway,
// database and storage, with files chosen through the file panels' answer queue.
#include "apps/pro/l10n/AppLanguage.h"
#include "apps/pro/screens/profile/BrandColoursSection.h"
#include "apps/pro/screens/profile/BrandSwatches.h"
#include "apps/pro/screens/profile/EditProfileScreen.h"
#include "apps/pro/screens/profile/SalonPagePreview.h"
#include "apps/pro/widgets/duruvav/DuruvavTextField.h"
#include "apps/pro/screens/profile/GalleryManagerSheet.h"
#include "apps/pro/screens/profile/GalleryTile.h"
#include "apps/pro/screens/profile/PhotoFramingSheet.h"
#include "apps/pro/screens/profile/PhotoUploader.h"
#include "apps/pro/screens/profile/ProfileScreen.h"
#include "apps/pro/widgets/common/FramedAvatar.h"
#include "apps/pro/widgets/duruvav/DuruvavLayout.h"
#include "apps/pro/tour/CoachMarkCard.h"
#include "apps/pro/tour/CoachMarkOverlay.h"
#include "apps/pro/tour/CoachMarkTour.h"
#include "apps/pro/tour/ScreenTours.h"
#include "apps/pro/tour/TourFlags.h"
#include "apps/pro/tour/TourProgress.h"
#include "apps/pro/widgets/common/FocusedImage.h"
#include "apps/pro/widgets/duruvav/DuruvavButton.h"
#include "platform/plugins/PluginRegistry.h"
#include "platform/plugins/ui/DialogFilePanels.h"
#include "platform/ui/DialogTestHooks.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Navigator.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/SnackBarQueue.h"
#include "shared_lib/theme/ImageFocus.h"
#include "tests/apps/pro/screens/profile/ProfilePageFixture.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Async.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLineEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brisq;
using app::CoachMarkTour;
using app::FocusedImage;
using app::profile::EditProfileScreen;
using app::profile::GalleryManagerSheet;
using app::profile::GalleryTile;
using app::profile::PhotoFramingSheet;
using platform::DialogFilePanels;
using shared::ImageAlignment;
using shared::ProfilePhoto;
using test::AppHarness;
using test::TestAccount;

namespace {

// Only the HTTP status of a GET on the link is returned. The link first goes through
// ImageFocus::strip, because stored links may carry a "#focus=" suffix after framing. The checks
// below read 200 as the file still being kept and 404 as the file being removed.
int status(const QString &link)
{
    return test::httpCall("GET", QUrl(shared::ImageFocus::strip(link))).status;
}

// Adds several things to the profile page fixture: the file panel plugin, helpers that open the
// gallery sheet and find the live framing sheet, a helper that writes gallery links straight into
// the database, and a helper that generates pictures in a temporary folder for the file panels to
// hand back.
class ProfileMediaScreenTest : public test::ProfilePageTest {
protected:
    // Registers a DialogFilePanels under the plugin name, so that every pick in the screens is
    // answered from the queue each test fills with queueAnswer or queueFilesAnswer instead of
    // opening a real panel.
    ProfileMediaScreenTest()
    {
        platform::PluginRegistry::active()->registerPlugin(QStringLiteral("DialogFilePanels"),
                                                           new DialogFilePanels);
    }

    // Clears the queued answers, so that an answer one test left unconsumed cannot be handed to a
    // pick in the next test.
    ~ProfileMediaScreenTest() override { DialogFilePanels::clearAnswers(); }

    // The sheet once loaded; its guided tour marked seen unless asked for.
    GalleryManagerSheet *openGallery(bool withTour = false)
    {
        // Marks the gallery tour as seen unless it was asked for, so its overlay does not open
        // over the sheet. Only the tour scenario passes true.
        if (!withTour)
            app::TourProgress::markTourSeen(QString(app::ScreenTours::gallery));
        auto *sheet = new GalleryManagerSheet;
        // The sheet's task is held in a local and never awaited, so the sheet stays presented for
        // the rest of the scenario.
        [[maybe_unused]] QCoro::Task<QVariant> shown =
            ui::Presenter(navigator->currentPage()).showSheet(sheet);
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
        // returning void. On a timeout a failure is recorded but the sheet is still returned.
        // Waiting here means images(), the counter and the tour are read after loading.
        EXPECT_TRUE(AppHarness::waitUntil([sheet] { return !sheet->isLoading(); }));
        return sheet;
    }

    PhotoFramingSheet *openFraming() const
    {
        // Searches the whole window because the framing sheet is presented in its own layer rather
        // than under the screen. A sheet whose layer has already finished is skipped, so repeated
        // frame() calls find the one just opened.
        for (PhotoFramingSheet *sheet : window.findChildren<PhotoFramingSheet *>()) {
            if (ui::Layer *layer = ui::Layer::of(sheet); layer && !layer->isFinished())
                return sheet;
        }
        // Returns null when no framing is open, which is what lets this serve directly as a
        // waitUntil predicate.
        return nullptr;
    }

    // Opens the framing sheet through `start`, moves its focus to `focus` and presses save
    // (or cancel with none); `start` finishes once the write has ended.
    void frame(QCoro::Task<void> start, std::optional<ImageAlignment> focus,
               ImageAlignment *opened = nullptr)
    {
        // ASSERT is allowed here because frame returns void. On a timeout `start` is dropped
        // without being awaited.
        ASSERT_TRUE(AppHarness::waitUntil([this] { return openFraming(); }));
        PhotoFramingSheet *sheet = openFraming();
        // The alignment is read before any change, so the caller sees the point the sheet reopened
        // at. For example, after a save at {-1,-1} the next opening reports {-1,-1}.
        if (opened)
            *opened = sheet->frame()->alignment();
        if (focus)
            sheet->frame()->setAlignment(*focus);
        // A focus means save. No focus means cancel, which leaves the stored link as it was, as
        // the first scenario checks.
        QTest::mouseClick(focus ? sheet->saveButton() : sheet->cancelButton(), Qt::LeftButton);
        // Awaiting only after the click lets the task finish its write, so the caller can read the
        // row straight away.
        test::await(std::move(start));
    }

    void storeGallery(const QString &id, int count)
    {
        QVariantList links;
        for (int i = 0; i < count; ++i)
            links.append(QStringLiteral("https://elsewhere.test/%1.jpg").arg(i));
        // The list is serialised to JSON text and cast to jsonb in the statement. The id is bound
        // as the second parameter.
        test::TestDatabase::instance().exec(
            QStringLiteral("update public.professionals set gallery_images = $1::jsonb where id = $2"),
            {QString::fromUtf8(QJsonDocument::fromVariant(links).toJson()), id});
    }

    // Saves a 1600×900 single-colour picture in the given format and returns its path for the
    // answer queue. The salon scenario expects a stored width of 800, so this source is wider than
    // what gets stored. EXPECT is used because the helper returns a value.
    QString image(const QString &name, const char *format = "PNG")
    {
        const QString path = dir.filePath(name);
        QImage picture(1600, 900, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path, format));
        return path;
    }

    // Holds every picked file. QTemporaryDir removes the folder and its contents when the fixture
    // is destroyed.
    QTemporaryDir dir;
};

} // namespace

// The owner replaces the salon photo (scaled and stored as JPEG under its folder), frames it to
// the upper-left corner, reopens the framing at the stored point, and frames it back to the
// centre, which stores the link without a fragment. A cancelled picker changes nothing. With
// no profile photo of its own, the profile photo shows the salon photo at each step.
TEST_F(ProfileMediaScreenTest, TheOwnerReplacesAndFramesTheSalonPhoto)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    app::profile::PhotoUploader *salon = screen->photoUploader(ProfilePhoto::Salon);
    ASSERT_NE(salon, nullptr);
    app::profile::PhotoUploader *profile = screen->photoUploader(ProfilePhoto::Profile);
    ASSERT_NE(profile, nullptr);
    // With no photo stored yet, the framing badge is expected to be hidden.
    EXPECT_FALSE(salon->frameBadge()->isVisibleTo(salon)) << "nothing to frame yet";

    // A nullopt answer plays a cancelled picker: no photo_url is written and no snack appears.
    DialogFilePanels::queueAnswer(std::nullopt);
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    EXPECT_TRUE(storedRow(owner.id).value("photo_url").isNull());
    EXPECT_TRUE(snacks.isEmpty());

    // A PNG is picked, yet the link pattern below expects a ".jpg" file in the owner's salon
    // folder.
    DialogFilePanels::queueAnswer(image("salon.png"));
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    const QString link = storedRow(owner.id).value("photo_url").toString();
    // Expects the link to end like "/professional_photos/<id>/salon/salon_<id>_<digits>.jpg",
    // where the digits vary from one upload to the next.
    const QRegularExpression shape("/professional_photos/" + owner.id + "/salon/salon_" + owner.id
                                   + "_[0-9]+\\.jpg$");
    EXPECT_TRUE(shape.match(link).hasMatch()) << link.toStdString();
    EXPECT_EQ(salon->link(), link);
    EXPECT_EQ(profile->link(), link) << "the profile photo is the salon photo";
    // The upload writes the row itself rather than through the form's save, so the screen is
    // expected to stay clean.
    EXPECT_FALSE(screen->isDirty());
    // The snack arrives after the upload's task has ended, hence the wait before reading it.
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.last(), QStringLiteral("Photo de l'organisation mise à jour"));
    const QImage stored =
        QImage::fromData(test::httpCall("GET", QUrl(link)).body, "JPEG");
    // The 1600-pixel-wide source is expected back at 800 pixels wide.
    EXPECT_EQ(stored.width(), 800);
    EXPECT_TRUE(salon->frameBadge()->isVisibleTo(salon));

    // Framing to {-1,-1} appends "#focus=-1.00,-1.00", with two decimals per axis. The profile
    // uploader, still falling back, shows the same framed link.
    frame(screen->framePhoto(ProfilePhoto::Salon), ImageAlignment{-1, -1});
    EXPECT_EQ(storedRow(owner.id).value("photo_url"), link + "#focus=-1.00,-1.00");
    EXPECT_EQ(profile->link(), link + "#focus=-1.00,-1.00");
    ImageAlignment opened;
    // Framing back to the centre {0,0} is expected to store the bare link, with no fragment.
    frame(screen->framePhoto(ProfilePhoto::Salon), ImageAlignment{0, 0}, &opened);
    EXPECT_EQ(opened, (ImageAlignment{-1, -1})) << "reopened at the stored point";
    EXPECT_EQ(storedRow(owner.id).value("photo_url"), link);
    // No focus means the cancel button, so the stored link is unchanged.
    frame(screen->framePhoto(ProfilePhoto::Salon), std::nullopt);
    EXPECT_EQ(storedRow(owner.id).value("photo_url"), link);

    // This time the source is a JPEG. The previous salon file is expected to be gone afterwards.
    DialogFilePanels::queueAnswer(image("again.jpg", "JPEG"));
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    EXPECT_NE(storedRow(owner.id).value("photo_url"), link);
    EXPECT_EQ(status(link), 404) << "the replaced photo is removed";
    EXPECT_EQ(profile->link(), storedRow(owner.id).value("photo_url").toString());
    EXPECT_FALSE(screen->isDirty());
}

// The new profile photo shows in the profile section's header on both layouts, and still
// does once the local backend has started again on another port (stored links keep the
// address they were made with).
TEST_F(ProfileMediaScreenTest, TheNewProfilePhotoShowsInTheHeader)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    DialogFilePanels::queueAnswer(image("me.png"));
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Profile));
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    EXPECT_EQ(snacks.last(), QStringLiteral("Photo de profil mise à jour"));
    // Leaves the editor, so that each case below loads a fresh ProfileScreen from the stored row.
    navigator->pop();
    const QString link = storedRow(owner.id).value("profile_photo_url").toString();
    QUrl moved(link);
    // Port 1 gives a link pointing where nothing answers, like a backend restarted elsewhere.
    moved.setPort(1); // nothing listens there
    struct Case {
        const char *name;
        QString stored;
        bool desktop;
    };
    // Three cases: tab layout, desktop layout, and desktop with the moved port plus a focus
    // fragment. The photo is expected to load in every case.
    const Case cases[] = {
        {"tab", link, false},
        {"desktop", link, true},
        {"desktop, the backend moved", moved.toString() + "#focus=0.50,0.00", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes profile_photo_url before its screen is pushed, so the screen reads that
        // case's value when it loads.
        test::TestDatabase::instance().exec(
            QStringLiteral("update public.professionals set profile_photo_url = $1 where id = $2"),
            {c.stored, owner.id});
        auto *profile = new app::profile::ProfileScreen;
        // Desktop wraps the profile screen in DuruvavLayout. The wait below also checks that the
        // layout the screen reports matches the case.
        QWidget *page =
            c.desktop ? static_cast<QWidget *>(new app::DuruvavLayout(profile)) : profile;
        [[maybe_unused]] QCoro::Task<QVariant> shown = navigator->pushPage(page);
        ASSERT_TRUE(AppHarness::waitUntil([profile, &c] {
            return profile->isLoaded() && profile->isDesktopLayout() == c.desktop;
        }));
        app::FramedAvatar *photo = nullptr;
        // Keeps the last visible avatar among those named "profilePhoto", so the check targets
        // whichever layout is showing.
        for (auto *avatar : profile->findChildren<app::FramedAvatar *>(QStringLiteral("profilePhoto")))
            photo = avatar->isVisibleTo(profile) ? avatar : photo;
        ASSERT_TRUE(photo);
        // Awaits the avatar's image load before checking hasPhoto, since loading happens after the
        // page appears.
        test::await(photo->loaded());
        EXPECT_TRUE(photo->hasPhoto());
        navigator->pop();
        // Waits for the page to hide, so the next case does not find it still on screen.
        AppHarness::waitUntil([page] { return !page->isVisible(); });
    }
}

// The profile photo falls back to the salon photo, and framing it stores that link: replacing
// the salon photo then keeps the file the profile photo still shows. Once nothing names the
// replaced file any more, it is removed.
TEST_F(ProfileMediaScreenTest, ReplacingTheSalonPhotoKeepsTheFileTheProfilePhotoShows)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    DialogFilePanels::queueAnswer(image("salon.png"));
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    const QString first = storedRow(owner.id).value("photo_url").toString();
    ASSERT_FALSE(first.isEmpty());
    // Leaves and reopens the editor, so the fallback below is read from the stored row rather than
    // from the uploader that just uploaded.
    navigator->pop();
    AppHarness::waitUntil([screen] { return !screen->isVisible(); });

    screen = open();
    ASSERT_EQ(screen->photoUploader(ProfilePhoto::Profile)->link(), first) << "the fallback";
    // Framing the fallback stores the salon link, with its fragment, in profile_photo_url. From
    // then on the profile photo names that file itself.
    frame(screen->framePhoto(ProfilePhoto::Profile), ImageAlignment{0.5, 0});
    ASSERT_EQ(storedRow(owner.id).value("profile_photo_url"), first + "#focus=0.50,0.00");

    DialogFilePanels::queueAnswer(image("again.jpg", "JPEG"));
    // Replacing the salon photo now keeps the first file, because profile_photo_url still names
    // it. Its status is expected to stay 200.
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    const QString second = storedRow(owner.id).value("photo_url").toString();
    EXPECT_NE(second, first);
    EXPECT_EQ(status(first), 200) << "the profile photo still shows it";
    EXPECT_EQ(storedRow(owner.id).value("profile_photo_url"), first + "#focus=0.50,0.00");
    EXPECT_EQ(screen->photoUploader(ProfilePhoto::Profile)->link(), first + "#focus=0.50,0.00")
        << "a profile photo of its own stays";

    // The third salon upload leaves the second file named by neither column, so it is expected to
    // return 404. The first file is still named and stays at 200.
    DialogFilePanels::queueAnswer(image("third.jpg", "JPEG"));
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    EXPECT_EQ(status(second), 404) << "named by nothing once replaced";
    EXPECT_EQ(status(first), 200);
}

// A staff member has only the profile photo: the salon photo's action does nothing.
TEST_F(ProfileMediaScreenTest, AStaffMemberHasNoSalonPhoto)
{
    const TestAccount owner = app.createPro();
    const TestAccount staff = app.createPro(QStringLiteral("ci"), QStringLiteral("Lu"));
    // Makes the second account an employee of the owner's salon by writing the row directly.
    test::TestDatabase::instance().exec(
        QStringLiteral("update public.professionals set role = 'employee', salon_id = $1"
                       " where id = $2"),
        {owner.id, staff.id});
    app.signIn(staff);
    EditProfileScreen *screen = open();
    // For an employee, both the salon uploader and the gallery button are expected to be absent.
    EXPECT_EQ(screen->photoUploader(ProfilePhoto::Salon), nullptr);
    EXPECT_EQ(screen->galleryButton(), nullptr);
    ASSERT_NE(screen->photoUploader(ProfilePhoto::Profile), nullptr);

    // The salon pick is expected to return without writing photo_url and without taking the queued
    // answer.
    const QString picked = image("me.png");
    DialogFilePanels::queueAnswer(picked);
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Salon));
    EXPECT_TRUE(storedRow(staff.id).value("photo_url").isNull());
    // The queued answer was not taken: the profile photo's pick gets it.
    test::await(screen->pickAndUploadPhoto(ProfilePhoto::Profile));
    // The path is expected to contain "/profile/profile_", which shows the queued file went to the
    // profile slot.
    EXPECT_TRUE(storedRow(staff.id).value("profile_photo_url").toString().contains("/profile/profile_"));
}

// Eight pictures held, five chosen (one unreadable among the first two): the two that fit are
// tried, the readable one is added, the other is named, and the cut is said. At ten the add
// button goes.
TEST_F(ProfileMediaScreenTest, AnAdditionKeepsToTheLimitAndNamesWhatFailed)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    // Eight links against a limit of ten leave two free slots.
    storeGallery(owner.id, 8);
    GalleryManagerSheet *sheet = openGallery();
    ASSERT_EQ(sheet->images().size(), 8);
    EXPECT_EQ(sheet->counter()->text(), QStringLiteral("8 / 10 photos"));

    // Opening for writing creates an empty file, closed again by the temporary QFile. It stands as
    // the unreadable picture.
    const QString broken = dir.filePath("broken.png");
    QFile(broken).open(QIODevice::WriteOnly);
    // Five files are picked, but only the first two fit: a.png is expected to be added and
    // broken.png to be named in the error text.
    DialogFilePanels::queueFilesAnswer(
        {image("a.png"), broken, image("c.png"), image("d.png"), image("e.png")});
    test::await(sheet->addPhotos());
    // 8 + 1 = 9, and the stored list is expected to match the sheet's list exactly.
    ASSERT_EQ(sheet->images().size(), 9);
    EXPECT_EQ(storedRow(owner.id).value("gallery_images").toStringList(), sheet->images());
    EXPECT_TRUE(sheet->errorText().endsWith(QStringLiteral("Non ajoutée : broken.png")))
        << sheet->errorText().toStdString();
    ASSERT_TRUE(AppHarness::waitUntil([this] { return !snacks.isEmpty(); }));
    // Only one photo got in, so the snack uses the singular wording with the limit of 10.
    EXPECT_EQ(snacks.last(), QStringLiteral("Seule 1 photo a pu être ajoutée (max 10)."));
    // At nine the add button is still expected to be visible.
    EXPECT_TRUE(sheet->addButton()->isVisibleTo(sheet));

    // Two more bring the total to exactly ten. The earlier error text is expected to clear and the
    // add button to hide.
    DialogFilePanels::queueFilesAnswer({image("f.png"), image("g.png")});
    test::await(sheet->addPhotos());
    EXPECT_EQ(sheet->images().size(), 10);
    EXPECT_EQ(sheet->errorText(), QString());
    EXPECT_FALSE(sheet->addButton()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->counter()->text(), QStringLiteral("10 / 10 photos"));
}

// Reorder, reframe and delete, one at a time: while the framing sheet is open the other
// actions are refused; the deletion writes the list and removes the file.
TEST_F(ProfileMediaScreenTest, GalleryActionsRunOneAtATime)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    GalleryManagerSheet *sheet = openGallery();
    // An empty gallery starts at "0 / 10 photos".
    EXPECT_EQ(sheet->counter()->text(), QStringLiteral("0 / 10 photos"));
    DialogFilePanels::queueFilesAnswer({image("a.png"), image("b.png"), image("c.png")});
    test::await(sheet->addPhotos());
    ASSERT_EQ(sheet->images().size(), 3);
    const QStringList added = sheet->images();

    // reorderImages(2, 0) moves the third picture to the front: [a, b, c] becomes [c, a, b], in
    // both the sheet and the row.
    test::await(sheet->reorderImages(2, 0));
    const QStringList reordered{added[2], added[0], added[1]};
    EXPECT_EQ(sheet->images(), reordered);
    EXPECT_EQ(storedRow(owner.id).value("gallery_images").toStringList(), reordered);

    // The framing task is held without being awaited, so the sheet stays busy while the framing
    // sheet is open.
    QCoro::Task<void> framing = sheet->editFraming(0);
    ASSERT_TRUE(AppHarness::waitUntil([this] { return openFraming(); }));
    EXPECT_TRUE(sheet->isBusy());
    // While busy, both a reorder and a confirmed deletion are expected to be refused, and the
    // order to stay the same.
    test::await(sheet->reorderImages(0, 1));
    ui::DialogTestHooks::answerNextConfirm(true);
    test::await(sheet->deletePhoto(1));
    EXPECT_EQ(sheet->images(), reordered) << "refused while the framing is open";
    // The add button is also expected to be disabled while the framing is open.
    EXPECT_FALSE(sheet->addButton()->isEnabled());
    // Completing the framing stores a fragment on the first entry only, and clears the busy state.
    frame(std::move(framing), ImageAlignment{0.5, 0});
    const QString framed = added[2] + "#focus=0.50,0.00";
    EXPECT_EQ(storedRow(owner.id).value("gallery_images").toStringList(),
              QStringList({framed, added[0], added[1]}));
    EXPECT_FALSE(sheet->isBusy());

    // Resets the dialog hooks, in case the refused deletion left its "yes" answer unused, so that
    // the next confirm gets false.
    ui::DialogTestHooks::reset();
    ui::DialogTestHooks::answerNextConfirm(false);
    // A declined confirm keeps all three pictures.
    test::await(sheet->deletePhoto(0));
    EXPECT_EQ(sheet->images().size(), 3);
    ui::DialogTestHooks::answerNextConfirm(true);
    // An accepted confirm removes the framed first entry. Its file is expected to return 404,
    // since status strips the fragment before the request.
    test::await(sheet->deletePhoto(0));
    EXPECT_EQ(sheet->images(), QStringList({added[0], added[1]}));
    EXPECT_EQ(storedRow(owner.id).value("gallery_images").toStringList(),
              QStringList({added[0], added[1]}));
    EXPECT_EQ(status(framed), 404);
    // The tiles are expected to follow the list, down to two.
    EXPECT_EQ(sheet->tiles().size(), 2);
}

// A tile is dragged only once held still for the hold delay: a press moved away or released
// before then drags nothing, while a small drift during the hold is tolerated.
TEST_F(ProfileMediaScreenTest, ATileIsDraggedOnlyAfterBeingHeld)
{
    struct HoldCase {
        const char *name;
        int driftDuringHold;
        bool releasedDuringHold;
        bool drags;
    };
    // A drift of 3 pixels during the hold still lets the tile lift. A drift of 20, or a release
    // before the hold ends, does not.
    const HoldCase cases[] = {
        {"HeldStill", 0, false, true},
        {"SmallDrift", 3, false, true},
        {"MovedAway", 20, false, false},
        {"Released", 0, true, false},
    };
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    storeGallery(owner.id, 3);
    GalleryManagerSheet *sheet = openGallery();
    ASSERT_EQ(sheet->tiles().size(), 3);
    for (const HoldCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The third tile is used in every case, so a drag that starts reports index 2.
        GalleryTile *tile = sheet->tiles()[2];
        QSignalSpy started(tile, &GalleryTile::dragStarted);
        const QPoint at = tile->rect().center();
        QTest::mousePress(tile, Qt::LeftButton, {}, at);
        if (c.driftDuringHold)
            QTest::mouseMove(tile, at + QPoint(c.driftDuringHold, 0));
        if (c.releasedDuringHold)
            QTest::mouseRelease(tile, Qt::LeftButton, {}, at);
        if (c.drags) {
            // When a drag is expected, this waits until the hold has lifted the tile.
            ASSERT_TRUE(AppHarness::waitUntil([tile] { return tile->isLifted(); }));
        } else {
            QTest::qWait(1500); // three times the hold
            EXPECT_FALSE(tile->isLifted());
        }
        // This move after the hold is what starts the drag, and only on a lifted tile.
        QTest::mouseMove(tile, at + QPoint(30, 30));
        ASSERT_EQ(started.count(), c.drags ? 1 : 0);
        if (c.drags) {
            EXPECT_EQ(started.first().value(0).toInt(), 2);
        }
        // Releases only if the case has not already released, and each case ends with the tile
        // lowered.
        if (!c.releasedDuringHold)
            QTest::mouseRelease(tile, Qt::LeftButton, {}, at + QPoint(30, 30));
        EXPECT_FALSE(tile->isLifted());
    }
    // Every drag started ended with no drop target, so the stored order is expected to equal the
    // sheet's.
    EXPECT_EQ(storedRow(owner.id).value("gallery_images").toStringList(), sheet->images())
        << "a drag dropped nowhere moves nothing";
}

// The sheet's tour is offered once its pictures are read, spotlights the add button, counts as
// seen once understood, and is replayed from the help button, in both languages.
TEST_F(ProfileMediaScreenTest, TheGalleryTourIsOfferedOnceAndReplayed)
{
    struct LanguageCase {
        const char *market;
        const char *title;
        const char *body;
        const char *help;
    };
    const LanguageCase cases[] = {
        {"ci", "Vos photos",
         "Ajoutez jusqu'à 10 photos de vos réalisations : elles s'affichent sur votre page dans "
         "l'application cliente et donnent envie de réserver.",
         "Revoir l'aide"},
        {"cr", "Tus fotos",
         "Añade hasta 10 fotos de tus trabajos: aparecen en tu página dentro de la app del "
         "cliente y animan a reservar.",
         "Ver la ayuda de nuevo"},
    };
    // Saves the flag and clears it for this scenario. It is restored at the end so later scenarios
    // see the original value.
    const bool pending = app::TourFlags::onboardingCheckPending;
    app::TourFlags::onboardingCheckPending = false;
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    for (const LanguageCase &c : cases) {
        SCOPED_TRACE(c.market);
        app::AppLanguage::instance()->setMarketId(QString::fromLatin1(c.market));
        // The first language finds the tour unseen, so it is offered. Finishing it marks it seen,
        // so the second language takes the replay branch through the help button.
        const bool firstTime = !app::TourProgress::isTourSeen(QString(app::ScreenTours::gallery));
        // Passes true so that openGallery does not mark the tour as seen before the sheet opens.
        GalleryManagerSheet *sheet = openGallery(true);
        CoachMarkTour *tour = sheet->tour();
        EXPECT_EQ(sheet->helpButton()->toolTip(), QString::fromUtf8(c.help));
        if (firstTime) {
            EXPECT_TRUE(tour->isActive()) << "offered once the pictures are read";
        } else {
            EXPECT_FALSE(tour->isActive()) << "seen: not offered again";
            QTest::mouseClick(sheet->helpButton(), Qt::LeftButton);
            EXPECT_TRUE(tour->isActive());
        }
        // The spotlight settles on the add button once the sheet's layout has run.
        const auto onAddButton = [sheet](app::CoachMarkOverlay *overlay) {
            // The add button's centre is mapped to global coordinates and then into the overlay's,
            // because the spotlight rectangle is in overlay coordinates.
            const QPoint add =
                sheet->addButton()->mapToGlobal(sheet->addButton()->rect().center());
            return overlay->spotlight()->contains(overlay->mapFromGlobal(add));
        };
        ASSERT_TRUE(AppHarness::waitUntil([tour, &onAddButton] {
            return tour->overlay() && tour->overlay()->card() && tour->overlay()->card()->isVisible()
                   && tour->overlay()->spotlight().has_value() && onAddButton(tour->overlay());
        })) << "the spotlight shows the add button";
        app::CoachMarkOverlay *overlay = tour->overlay();
        EXPECT_EQ(overlay->card()->findChild<QLabel *>("coachTitle")->text(),
                  QString::fromUtf8(c.title));
        // The body label holds rich text, so it is turned into plain text to compare only the
        // wording.
        QTextDocument body;
        body.setHtml(overlay->card()->findChild<QLabel *>("coachBody")->text());
        EXPECT_EQ(body.toPlainText(), QString::fromUtf8(c.body));
        // A single click on "next" is expected to end the tour and record it as seen.
        QTest::mouseClick(overlay->card()->findChild<QAbstractButton *>("coachNext"),
                          Qt::LeftButton);
        EXPECT_FALSE(tour->isActive());
        EXPECT_TRUE(app::TourProgress::isTourSeen(QString(app::ScreenTours::gallery)));
    }
    // Restores the default market and the saved flag for the scenarios that follow.
    app::AppLanguage::instance()->setMarketId(QStringLiteral("ci"));
    app::TourFlags::onboardingCheckPending = pending;
}

// A fresh salon opens in the default mode; "Personnalisé" chooses the application's accent
// once; a theme, then a night accent alone, then "Par défaut" (which keeps the night accent);
// the save writes what the section shows. The previews follow the typed name, the featured
// service and the colours before any save.
TEST_F(ProfileMediaScreenTest, TheBrandColoursReachThePreviewsAndTheSave)
{
    const TestAccount owner = app.createPro();
    app.signIn(owner);
    EditProfileScreen *screen = open();
    app::profile::BrandColoursSection *brand = screen->brandColours();
    ASSERT_NE(brand, nullptr);
    // Expands the section, so its cards, rows and previews are shown.
    brand->setExpanded(true);
    EXPECT_EQ(brand->modeText(), QStringLiteral("Par défaut"));
    EXPECT_EQ(brand->previewCaption(), QStringLiteral("Aperçu client  ·  PAR DÉFAUT"));
    EXPECT_TRUE(brand->showsDefaultView());
    for (app::profile::AccentCard *card : brand->themeCards())
        EXPECT_FALSE(card->isApplied());

    // The first custom choice is expected to set the form's accent to "#22503F" and make the
    // screen dirty.
    brand->chooseCustom();
    EXPECT_EQ(screen->form().brandAccentColor, "#22503F");
    EXPECT_TRUE(screen->isDirty());
    EXPECT_FALSE(brand->showsDefaultView());
    EXPECT_EQ(brand->previewCaption(), QStringLiteral("Aperçu client"));
    brand->setAccent(false, QColor("#777777"));
    // A second press keeps the accent the user set, "#777777", and the light row's warning is
    // expected to show for it.
    brand->chooseCustom();
    EXPECT_EQ(screen->form().brandAccentColor, "#777777") << "a second press changes nothing";
    EXPECT_TRUE(brand->colourRow(false)->warningShown());
    brand->setAccent(false, QColor("#F2C94C"));
    EXPECT_FALSE(brand->colourRow(false)->warningShown()) << "dark ink reads on a light accent";

    // Theme 0 is expected to give the night preview the accent "#137BAE" and the ambiance
    // "_night".
    brand->applyTheme(0);
    EXPECT_TRUE(brand->themeCards()[0]->isApplied());
    const app::profile::SalonPagePreview::Content night = brand->preview(true)->content();
    EXPECT_EQ(night.accent, QColor("#137BAE"));
    EXPECT_EQ(night.ambiance.key, "_night");
    // Changing the night accent by hand is expected to remove the applied mark from the theme
    // card.
    brand->setAccent(true, QColor("#CD1D2C"));
    EXPECT_FALSE(brand->themeCards()[0]->isApplied());
    EXPECT_EQ(brand->preview(true)->content().accent, QColor("#CD1D2C"));

    brand->applyAmbiance(QStringLiteral("sable"));
    EXPECT_EQ(brand->preview(false)->content().ambiance.key, "sable");
    // Resetting is expected to return the mode to "Par défaut". The stored values below show the
    // night accent surviving the reset.
    brand->resetToDefault();
    EXPECT_EQ(brand->modeText(), QStringLiteral("Par défaut"));

    app::DuruvavTextField *name = screen->field(shared::ProfileText::BusinessName);
    name->lineEdit()->selectAll();
    // Emptying the name is expected to make the preview fall back to "Mon organisation". Typed
    // text then shows before any save.
    QTest::keyClick(name->lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(brand->preview(false)->content().name, QStringLiteral("Mon organisation"));
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Salon Aube"));
    EXPECT_EQ(brand->preview(false)->content().name, QStringLiteral("Salon Aube"));
    EXPECT_EQ(brand->preview(false)->content().firstService, QStringLiteral("Coupe + brushing"));
    EXPECT_FALSE(brand->preview(false)->content().featured);
    // After the reset, the light preview is expected to show "#22503F" again, not "#F2C94C".
    EXPECT_EQ(brand->preview(false)->content().accent, QColor("#22503F"));

    QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
    // Waits for the save to end before reading the row.
    ASSERT_TRUE(AppHarness::waitUntil([screen] { return !screen->isSaving(); }));
    const QVariantMap row = storedRow(owner.id);
    // The default mode stores an empty light accent and the ambiance "creme" in place of the
    // "sable" chosen earlier, while the night accent "#CD1D2C" is kept.
    EXPECT_EQ(row.value("brand_accent_color"), "");
    EXPECT_EQ(row.value("brand_ambiance"), "creme");
    EXPECT_EQ(row.value("brand_dark_accent_color"), "#CD1D2C");
    EXPECT_EQ(row.value("business_name"), "Salon Aube");
}

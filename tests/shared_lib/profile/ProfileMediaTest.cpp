// The profile photo, the salon photo and the gallery against the real gateway, database and
// storage: what is stored where, what the row holds, and what is left after a failure between
// the upload, the row write and the removal.
#include "shared_lib/profile/GalleryImages.h"
#include "shared_lib/profile/ProfilePhotos.h"
#include "shared_lib/services/StorageService.h"
#include "shared_lib/theme/ImageFocus.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/HttpCall.h"
#include "tests/support/TestDatabase.h"

#include <QRegularExpression>

using namespace brisq;
using namespace brisq::shared;
using test::await;

namespace {

const QString kPros = QStringLiteral("professionals");
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe0") + "jpeg-bytes";

bool isStorageUpload(const backend::HttpRequest &request)
{
    return request.method == "POST" && request.url.path().contains("/storage/v1/object/");
}

bool isRowWrite(const backend::HttpRequest &request)
{
    return request.method == "PATCH" && request.url.path().endsWith("/rest/v1/professionals");
}

int status(const QString &link)
{
    return test::httpCall("GET", QUrl(ImageFocus::strip(link))).status;
}

} // namespace

TEST(ProfilePhotoRulesTest, NamesFoldersAndOwnObjects)
{
    EXPECT_EQ(photoFileName(ProfilePhoto::Profile, "U", 1700000000123, ".jpg"),
              "profile_U_1700000000123.jpg");
    EXPECT_EQ(photoFileName(ProfilePhoto::Salon, "", 5, ".png"), "salon__5.png");
    EXPECT_EQ(photoFolder(ProfilePhoto::Salon, "U"), "professionals/U/salon");

    const QString base = "http://h/storage/v1/object/public/";
    const struct {
        const char *name;
        ProfilePhoto photo;
        QString link;
        bool own;
    } cases[] = {
        {"profile", ProfilePhoto::Profile, base + "professional_photos/U/profile/p.jpg", true},
        {"framed", ProfilePhoto::Salon, base + "professional_photos/U/salon/s.jpg#focus=1.00,0.00",
         true},
        {"salonLinkAsProfile", ProfilePhoto::Profile, base + "professional_photos/U/salon/s.jpg",
         false},
        {"otherUser", ProfilePhoto::Profile, base + "professional_photos/V/profile/p.jpg", false},
        {"galleryBucket", ProfilePhoto::Profile, base + "gallery/U/profile/p.jpg", false},
        {"foreignSite", ProfilePhoto::Profile, "https://elsewhere.test/U/profile/p.jpg", false},
        {"folderItself", ProfilePhoto::Profile, base + "professional_photos/U/profile/", false},
        {"empty", ProfilePhoto::Profile, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isOwnPhotoObject(c.photo, "U", c.link), c.own) << c.name;
}

TEST(GalleryRulesTest, MovesAndTheRoomLeft)
{
    const QStringList images{"a", "b", "c"};
    const struct {
        const char *name;
        int from;
        int to;
        QStringList expected;
    } cases[] = {
        {"ontoItself", 1, 1, {"a", "b", "c"}},
        {"thirdToFront", 2, 0, {"c", "a", "b"}},
        {"firstToEnd", 0, 2, {"b", "c", "a"}},
        {"outOfRange", 3, 0, {"a", "b", "c"}},
        {"negative", -1, 0, {"a", "b", "c"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(movedImage(images, c.from, c.to), c.expected) << c.name;

    const QList<PickedImage> picked{{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}, {"5", {}}};
    EXPECT_EQ(firstPictures(picked, 2).size(), 2);
    EXPECT_EQ(firstPictures(picked, 0).size(), 0);
    EXPECT_EQ(firstPictures(picked, -1).size(), 0);
    EXPECT_EQ(firstPictures(picked, 10).size(), 5);
}

class ProfileMediaTest : public test::ServiceTest {
protected:
    ProfilePhotoService photos() { return ProfilePhotoService(pro.get()); }
    GalleryService gallery() { return GalleryService(pro.get()); }
    QVariantMap ownerRow() { return onlyRow(kPros, "id", ownerId); }

    // The names of the owner's stored objects in a bucket.
    QStringList storedObjects(const QString &bucket)
    {
        const server::DbResult result = test::TestDatabase::instance().exec(
            QStringLiteral("select coalesce(string_agg(name, ',' order by name), '')"
                           " from storage.objects where bucket_id = $1 and name like $2"),
            {bucket, ownerId + "/%"});
        return result.scalar().value_or(QString()).split(',', Qt::SkipEmptyParts);
    }

    void deleteOwnerRow()
    {
        test::TestDatabase::instance().exec(
            QStringLiteral("delete from public.professionals where id = $1"), {ownerId});
    }
};

// Each photo goes to its own folder under a new name and is written to its column; replacing
// it removes the previous object, and the two photos never touch each other's.
TEST_F(ProfileMediaTest, AReplacedPhotoLeavesOnlyTheNewObject)
{
    const struct {
        const char *name;
        ProfilePhoto photo;
        const char *column;
        const char *folder;
    } cases[] = {
        {"profile", ProfilePhoto::Profile, "profile_photo_url", "/profile/profile_"},
        {"salon", ProfilePhoto::Salon, "photo_url", "/salon/salon_"},
    };
    QStringList kept; // the other photo's link, which each case must leave alone
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = await(photos().replace(c.photo, kJpeg, ".jpg", QString()));
        const QRegularExpression shape("/object/public/professional_photos/" + ownerId + c.folder
                                       + ownerId + "_[0-9]{13}\\.jpg$");
        EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
        EXPECT_EQ(ownerRow().value(c.column), first);
        EXPECT_EQ(status(first), 200);

        const QString framed = ImageFocus::withAlignment(first, {-1, -1});
        await(photos().setLink(c.photo, framed));
        EXPECT_EQ(ownerRow().value(c.column), first + "#focus=-1.00,-1.00");

        const QString second = await(photos().replace(c.photo, kJpeg + "2", ".jpg", framed));
        EXPECT_NE(second, first);
        EXPECT_EQ(ownerRow().value(c.column), second);
        EXPECT_EQ(status(first), 404) << "the replaced object is removed";
        EXPECT_EQ(status(second), 200);
        for (const QString &other : kept)
            EXPECT_EQ(status(other), 200);
        kept.append(second);
    }
    EXPECT_EQ(storedObjects("professional_photos").size(), 2);
}

// Between the upload and the row, each way of failing leaves the row and the storage agreeing.
TEST_F(ProfileMediaTest, AFailureBetweenUploadAndRowLeavesNoLinkToNothing)
{
    const QString old = await(photos().replace(ProfilePhoto::Salon, kJpeg, ".jpg", QString()));

    // The upload itself fails: nothing changes.
    transport->offline = true;
    EXPECT_THROW(await(photos().replace(ProfilePhoto::Salon, kJpeg, ".jpg", old)),
                 PhotoUploadFailed);
    transport->offline = false;
    EXPECT_EQ(ownerRow().value("photo_url"), old);
    EXPECT_EQ(storedObjects("professional_photos").size(), 1);

    // The row's answer is lost after it was written: the new photo counts, the old one goes.
    transport->loseReply = &isRowWrite;
    const QString landed = await(photos().replace(ProfilePhoto::Salon, kJpeg, ".jpg", old));
    transport->loseReply = nullptr;
    EXPECT_EQ(ownerRow().value("photo_url"), landed);
    EXPECT_EQ(status(landed), 200);
    EXPECT_EQ(status(old), 404);

    // The row goes away once the upload is done: the write fails, the new object is removed.
    transport->onReply = [this](const backend::HttpRequest &request) {
        if (isStorageUpload(request))
            deleteOwnerRow();
    };
    EXPECT_ANY_THROW(await(photos().replace(ProfilePhoto::Salon, kJpeg, ".jpg", landed)));
    transport->onReply = nullptr;
    EXPECT_EQ(storedObjects("professional_photos"),
              QStringList(StorageService::publicObjectOf(landed)->path))
        << "only the photo the row named before is left";
}

// One of three pictures refused by the storage (too large) and one unreadable: the others are
// added after the current ones and the failed are named, in the order chosen.
TEST_F(ProfileMediaTest, AnAdditionNamesThePicturesThatFailed)
{
    const QString existing = "https://elsewhere.test/kept.jpg";
    update(kPros, ownerId, {{"gallery_images", QVariantList{existing}}});
    const QByteArray tooLarge(6 * 1024 * 1024, 'x');
    const QList<PickedImage> picked{{"one.jpg", kJpeg},
                                    {"big.jpg", tooLarge},
                                    {"broken.png", std::nullopt},
                                    {"four.jpg", kJpeg + "4"}};
    const GalleryAddition added = await(gallery().add({existing}, picked));
    EXPECT_EQ(added.failedNames, QStringList({"big.jpg", "broken.png"}));
    ASSERT_EQ(added.images.size(), 3);
    EXPECT_EQ(added.images[0], existing);
    const QRegularExpression shape("/object/public/gallery/" + ownerId + "/[0-9a-f-]{36}\\.jpeg$");
    for (const QString &link : added.images.mid(1)) {
        EXPECT_TRUE(shape.match(link).hasMatch()) << link.toStdString();
        EXPECT_EQ(status(link), 200);
    }
    EXPECT_EQ(ownerRow().value("gallery_images").toStringList(), added.images);
    EXPECT_EQ(await(gallery().load()), added.images);

    const QList<PickedImage> none{{"big.jpg", tooLarge}};
    EXPECT_THROW(await(gallery().add(added.images, none)), GalleryNothingUploaded);
    EXPECT_EQ(await(gallery().load()), added.images);
}

// The uploads are done when the row goes away: the list cannot be written, and the new
// pictures are removed again.
TEST_F(ProfileMediaTest, AFailedListWriteRemovesTheNewPictures)
{
    transport->loseReply = [](const backend::HttpRequest &request) {
        return isRowWrite(request);
    };
    const GalleryAddition landed = await(gallery().add({}, {{"one.jpg", kJpeg}}));
    transport->loseReply = nullptr;
    EXPECT_EQ(await(gallery().load()), landed.images) << "a lost answer to a done write is success";
    ASSERT_EQ(storedObjects("gallery").size(), 1);

    transport->onReply = [this](const backend::HttpRequest &request) {
        if (isStorageUpload(request))
            deleteOwnerRow();
    };
    EXPECT_ANY_THROW(await(gallery().add(landed.images, {{"two.jpg", kJpeg}})));
    transport->onReply = nullptr;
    EXPECT_EQ(storedObjects("gallery").size(), 1) << "the second picture was removed again";
}

// Deleting writes the list first: a failed write leaves list and file; then the file goes; a
// picture stored elsewhere only leaves the list.
TEST_F(ProfileMediaTest, DeletingWritesTheListBeforeRemovingTheFile)
{
    const QString foreign = "https://elsewhere.test/kept.jpg";
    const GalleryAddition added =
        await(gallery().add({foreign}, {{"one.jpg", kJpeg}, {"two.jpg", kJpeg + "2"}}));
    ASSERT_EQ(added.images.size(), 3);
    const QString framed = ImageFocus::withAlignment(added.images[1], {0.5, 0});
    const QStringList images{foreign, framed, added.images[2]};
    await(gallery().write(images));

    transport->offline = true;
    EXPECT_ANY_THROW(await(gallery().remove(images, 1)));
    transport->offline = false;
    EXPECT_EQ(await(gallery().load()), images);
    EXPECT_EQ(status(framed), 200) << "the file stays while the list names it";

    EXPECT_EQ(await(gallery().remove(images, 1)), QStringList({foreign, added.images[2]}));
    EXPECT_EQ(await(gallery().load()), QStringList({foreign, added.images[2]}));
    EXPECT_EQ(status(framed), 404);

    const int removals = transport->count("DELETE", "/storage/v1/object/gallery");
    EXPECT_EQ(await(gallery().remove({foreign, added.images[2]}, 0)),
              QStringList(added.images[2]));
    EXPECT_EQ(transport->count("DELETE", "/storage/v1/object/gallery"), removals);
    EXPECT_EQ(await(gallery().load()), QStringList(added.images[2]));

    await(gallery().write(movedImage({added.images[2], foreign}, 1, 0)));
    EXPECT_EQ(await(gallery().load()), QStringList({foreign, added.images[2]}));
}

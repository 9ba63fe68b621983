// Buckets, object paths, content types and links of image uploads; uploads through the gateway.
#include "shared_lib/services/StorageService.h"

#include "tests/shared_lib/services/ServiceFixture.h"
#include "tests/support/Async.h"
#include "tests/support/HttpCall.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace brisq;
using namespace brisq::shared;
using brisq::test::await;

// Each case gives a folder and file name and the bucket and object path expected. A leading
// "professionals" segment maps to the professional_photos bucket; otherwise the first segment is
// the bucket and the rest the path. Doubled and edge slashes are dropped ("//gallery//U//" gives
// gallery, U/x.png), and a folder of one segment puts the file at the bucket's root.
TEST(StorageTargetTest, FolderChoosesBucketAndPath)
{
    struct Case {
        QString folder;
        QString fileName;
        StorageTarget expected;
    };
    const Case cases[] = {
        {"professionals/U/salon", "N.jpg", {"professional_photos", "U/salon/N.jpg"}},
        {"professional_photos/U/profile", "p.png", {"professional_photos", "U/profile/p.png"}},
        {"gallery/U", "x.webp", {"gallery", "U/x.webp"}},
        {"prepayment_justificatifs/A/U", "r.jpeg", {"prepayment_justificatifs", "A/U/r.jpeg"}},
        {"//gallery//U//", "x.png", {"gallery", "U/x.png"}},
        {"avatars", "a.jpg", {"avatars", "a.jpg"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StorageService::targetFor(c.folder, c.fileName), c.expected)
            << c.folder.toStdString();
}

TEST(StorageTargetTest, ContentTypeFromTheExactExtension)
{
    // Only a lowercase final png or webp extension changes the type; an uppercase PNG, heic or no
    // extension all give image/jpeg, and the dot in "/p.d/" does not count as an extension.
    const QList<QPair<QString, QString>> cases{
        {"/p/a.png", "image/png"},       {"/p/a.webp", "image/webp"}, {"/p/a.PNG", "image/jpeg"},
        {"/p/a.jpg", "image/jpeg"},      {"/p/a.heic", "image/jpeg"}, {"/p/noext", "image/jpeg"},
        {"/p.d/a.tar.png", "image/png"},
    };
    for (const auto &[path, type] : cases)
        EXPECT_EQ(StorageService::_mimeFromPath(path), type) << path.toStdString();
}

TEST(StorageTargetTest, GalleryObjectFromItsLink)
{
    // The fragment after '#' is not part of the object path; a link outside the storage's public
    // gallery path gives no object.
    EXPECT_EQ(StorageService::galleryObjectPath(
                  "http://h/storage/v1/object/public/gallery/U/x.png#focus=0.25,-0.50"),
              std::optional<QString>("U/x.png"));
    EXPECT_EQ(StorageService::galleryObjectPath("https://elsewhere.test/U/x.png"), std::nullopt);
}

// A local backend starts on another port each time: its stored storage links are fetched from
// where it is now; anything else is left alone.
TEST(StorageTargetTest, StoredLinksOfALocalBackendAreFetchedFromItsCurrentAddress)
{
    const QUrl local("http://127.0.0.1:5400");
    const QUrl hosted("https://abc.supabase.co");
    struct Case {
        const char *what;
        QString link;
        QUrl backend;
        QString fetched;
    };
    const Case cases[] = {
        {"a public link of an earlier start",
         "http://127.0.0.1:41234/storage/v1/object/public/professional_photos/U/profile/p.jpg",
         local, "http://127.0.0.1:5400/storage/v1/object/public/professional_photos/U/profile/p.jpg"},
        {"a signed link keeps its token",
         "http://localhost:41234/storage/v1/object/sign/prepayment_justificatifs/A/U/r.jpeg?token=t.k.n",
         local, "http://127.0.0.1:5400/storage/v1/object/sign/prepayment_justificatifs/A/U/r.jpeg?token=t.k.n"},
        {"already current", "http://127.0.0.1:5400/storage/v1/object/public/gallery/U/x.png", local,
         "http://127.0.0.1:5400/storage/v1/object/public/gallery/U/x.png"},
        {"another site", "https://elsewhere.test/storage/v1/object/public/gallery/U/x.png", local,
         "https://elsewhere.test/storage/v1/object/public/gallery/U/x.png"},
        {"not the storage", "http://127.0.0.1:41234/pictures/x.png", local,
         "http://127.0.0.1:41234/pictures/x.png"},
        {"a hosted backend",
         "http://127.0.0.1:41234/storage/v1/object/public/gallery/U/x.png", hosted,
         "http://127.0.0.1:41234/storage/v1/object/public/gallery/U/x.png"},
        {"no link", "", local, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StorageService::fetchAddressOf(c.link, c.backend), c.fetched) << c.what;
}

namespace {

class StorageUploadTest : public test::ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Assigned only after the base SetUp, since pro does not exist before it.
        storage = StorageService(pro.get());
    }
    // The QFile closes when it leaves scope, so the bytes are on disk before the returned path is
    // uploaded.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray fetch(const QString &link)
    {
        // Fails the test on any status but 200 and returns the body for a byte-for-byte
        // comparison.
        const test::HttpAnswer answer = test::httpCall("GET", QUrl(link));
        EXPECT_EQ(answer.status, 200) << link.toStdString();
        return answer.body;
    }

    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
    StorageService storage{nullptr};
};

// Bytes of a tiny PNG and JPEG are enough: the store checks the declared type, not pixels.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a") + "png-bytes";
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe0") + "jpeg-bytes";

} // namespace

TEST_F(StorageUploadTest, SalonPhotoUnderItsNameIsReplacedByTheNextUpload)
{
    const QString folder = "professionals/" + ownerId + "/salon";
    const auto link = await(storage.uploadImage(file("a.jpg", kJpeg), folder, "salon.jpg"));
    ASSERT_TRUE(link.has_value());
    EXPECT_TRUE(link->endsWith("/professional_photos/" + ownerId + "/salon/salon.jpg"))
        << link->toStdString();
    EXPECT_EQ(fetch(*link), kJpeg);

    const QByteArray second = kJpeg + "-v2";
    // A second upload under the same name returns the same link and replaces the stored bytes
    // rather than being refused.
    EXPECT_EQ(await(storage.uploadImage(file("b.jpg", second), folder, "salon.jpg")), link);
    EXPECT_EQ(fetch(*link), second);
}

TEST_F(StorageUploadTest, GalleryUploadsGetNewNamesAndFailuresAreLeftOut)
{
    const QString folder = "gallery/" + ownerId + "/";
    // The missing file is left out rather than failing the call, and the other two keep their
    // order. Each gets a new 36-character name, and "three.JPG" is stored as .jpeg because an
    // uppercase extension maps to image/jpeg.
    const QStringList links = await(storage.uploadMultipleImages(
        {file("one.png", kPng), dir.filePath("missing.png"), file("three.JPG", kJpeg)}, folder));
    ASSERT_EQ(links.size(), 2);
    const QRegularExpression png("/gallery/" + ownerId + "/[0-9a-f-]{36}\\.png$");
    const QRegularExpression jpeg("/gallery/" + ownerId + "/[0-9a-f-]{36}\\.jpeg$");
    EXPECT_TRUE(png.match(links[0]).hasMatch()) << links[0].toStdString();
    EXPECT_TRUE(jpeg.match(links[1]).hasMatch()) << links[1].toStdString();
    EXPECT_EQ(fetch(links[0]), kPng);

    // The focus fragment on the link is ignored when finding the object to remove.
    await(storage.removeGalleryImage(links[0] + "#focus=0.10,0.20"));
    EXPECT_EQ(test::httpCall("GET", QUrl(links[0])).status, 404) << "removed objects are gone";
}

TEST_F(StorageUploadTest, RefusedUploadAnswersNone)
{
    // Another user's folder: the storage rules refuse it.
    const auto link =
        await(storage.uploadImage(file("a.png", kPng), "gallery/someone-else", "x.png"));
    // A refused upload gives an empty optional, not an exception.
    EXPECT_FALSE(link.has_value());
}

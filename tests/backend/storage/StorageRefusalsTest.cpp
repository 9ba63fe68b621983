// What the storage service refuses, and that a refusal leaves nothing behind (no row, no file).
#include "tests/backend/storage/StorageFixture.h"
#include "tests/support/TestDatabase.h"

namespace brisq::test {
namespace {

// Adds a count over all of storage.objects, so a test can show that refused requests inserted no
// row in any bucket.
class StorageRefusals : public StorageFixture {
protected:
    static qint64 allRows()
    {
        return TestDatabase::instance()
            .exec(QStringLiteral("select count(*) from storage.objects"))
            .scalar()
            .value_or(QStringLiteral("0"))
            .toLongLong();
    }
};

TEST_F(StorageRefusals, ChatPhotoIsNeverOverwritten)
{
    const QString name = appointmentA + QLatin1Char('/') + ownerA.id + QStringLiteral("/9.jpeg");
    const QString path = QStringLiteral("appointment_media/") + name;
    // Default upload arguments: image/jpeg, no upsert, POST.
    ASSERT_EQ(upload(ownerA, path, "original").status, 200);
    const int files = users().storedFiles();

    struct Case {
        const char *what;
        bool upsert;
        QByteArray method;
        int status;
    };
    // Three ways of replacing the object are each refused with their own status: a plain POST of
    // an existing name gives 409, an upsert gives 403 and a PUT gives 404.
    for (const Case &c : {Case{"plain upload again", false, "POST", 409},
                          Case{"upsert", true, "POST", 403}, Case{"update", false, "PUT", 404}}) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer =
            upload(ownerA, path, "replacement", "image/jpeg", c.upsert, c.method);
        EXPECT_EQ(answer.status, c.status) << answer.body.constData();
    }
    // The stored-file count is unchanged, so no refused attempt left bytes on disk.
    EXPECT_EQ(users().storedFiles(), files) << "refused bytes are not kept";
    // Reading through the API with the owner's token shows the original bytes are still served.
    EXPECT_EQ(users().call("GET", QStringLiteral("/storage/v1/object/") + path, ownerA.token).body,
              QByteArray("original"));
}

TEST_F(StorageRefusals, WritesOutsideTheCallersPlacesAreRefused)
{
    const QString a = ownerA.id;
    const QString b = ownerB.id;
    struct Case {
        const char *what;
        QString path;
        QByteArray bearer;
    };
    // Every row must be refused with 403. The rows are: writing under ownerB's id, a chat photo in
    // ownerB's appointment, a chat photo under ownerB's id in ownerA's appointment, a deposit
    // proof sent by the salon itself, and a request with no bearer at all.
    const Case cases[] = {
        {"another user's gallery", QStringLiteral("gallery/") + b + QStringLiteral("/x.png"),
         ownerA.token},
        {"another user's profile photo",
         QStringLiteral("professional_photos/") + b + QStringLiteral("/profile/p.png"),
         ownerA.token},
        {"chat photo of an unreadable appointment",
         QStringLiteral("appointment_media/") + appointmentB + QLatin1Char('/') + a +
             QStringLiteral("/1.jpeg"),
         ownerA.token},
        {"chat photo under another user's id",
         QStringLiteral("appointment_media/") + appointmentA + QLatin1Char('/') + b +
             QStringLiteral("/1.jpeg"),
         ownerA.token},
        {"deposit proof by the salon",
         QStringLiteral("prepayment_justificatifs/") + appointmentA + QLatin1Char('/') + a +
             QStringLiteral("/proof.jpeg"),
         ownerA.token},
        {"no user", QStringLiteral("gallery/") + a + QStringLiteral("/x.png"), QByteArray()},
    };
    const qint64 rowsBefore = allRows();
    const int filesBefore = users().storedFiles();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer =
            users().call("POST", QStringLiteral("/storage/v1/object/") + c.path, c.bearer, "bytes",
                         {{"Content-Type", "image/jpeg"}, {"x-upsert", "true"}});
        // Both the HTTP status and the statusCode field of the body must say 403.
        EXPECT_EQ(answer.status, 403) << answer.body.constData();
        EXPECT_EQ(answer.json().value(QLatin1String("statusCode")).toString(),
                  QStringLiteral("403"));
    }
    // No refused request wrote a row or a file.
    EXPECT_EQ(allRows(), rowsBefore);
    EXPECT_EQ(users().storedFiles(), filesBefore);
}

TEST_F(StorageRefusals, TraversalInRequestPathsIsRefused)
{
    const QByteArray a = ownerA.id.toUtf8();
    // Each target puts one of the forms refused in ObjectKeyTest into a full request path: dot
    // segments, escaped slashes or backslashes, doubled slashes, a NUL escape, an empty name, or
    // an escaped slash in the bucket.
    const QByteArray targets[] = {
        "/storage/v1/object/gallery/" + a + "/../" + ownerB.id.toUtf8() + "/x.png",
        "/storage/v1/object/gallery/" + a + "/%2e%2e/%2e%2e/keys.json",
        "/storage/v1/object/gallery/" + a + "/%2E%2E%2F%2E%2E%2Fkeys.json",
        "/storage/v1/object/gallery/" + a + "%5C..%5C..%5Ckeys.json",
        "/storage/v1/object/gallery//etc/passwd",
        "/storage/v1/object/gallery/%2Fetc%2Fpasswd",
        "/storage/v1/object/gallery/" + a + "/x%00.png",
        "/storage/v1/object/gallery/" + a + "/./x.png",
        "/storage/v1/object/gallery/" + a + "/",
        "/storage/v1/object/..%2Fgallery/" + a + "/x.png",
    };
    const qint64 rowsBefore = allRows();
    const int filesBefore = users().storedFiles();
    for (const QByteArray &target : targets) {
        SCOPED_TRACE(target.constData());
        // The upload must fail with 400 InvalidKey, not 403 or 404, so the key itself is refused.
        const HttpAnswer upload = users().raw("POST", target, ownerA.token, "image/png", "bytes");
        EXPECT_EQ(upload.status, 400) << upload.body.constData();
        EXPECT_EQ(upload.json().value(QLatin1String("error")).toString(),
                  QStringLiteral("InvalidKey"));
        // The same target is rewritten to the public read form and fetched with no token, and it
        // must also be refused with 400.
        QByteArray publicTarget = target;
        publicTarget.replace("/object/", "/object/public/");
        const HttpAnswer read = users().raw("GET", publicTarget, {});
        EXPECT_EQ(read.status, 400) << read.body.constData();
    }
    EXPECT_EQ(allRows(), rowsBefore);
    EXPECT_EQ(users().storedFiles(), filesBefore);
}

TEST_F(StorageRefusals, SizeAndTypeLimitsOfTheBucket)
{
    // The name lies under ownerA's id, so only the bucket's limits can refuse these uploads, not
    // the caller's rights.
    const QString gallery = QStringLiteral("gallery/") + ownerA.id + QStringLiteral("/big.png");
    const QString chat = QStringLiteral("appointment_media/") + appointmentA + QLatin1Char('/') +
                         ownerA.id + QStringLiteral("/5.png");
    struct Case {
        const char *what;
        QString path;
        QByteArray bytes;
        QByteArray type;
        int status;
        const char *error;
    };
    // 5 MiB is 5 × 1024 × 1024 = 5,242,880 bytes, so one byte more gives 413. GIF and HTML fall
    // outside the gallery's types, PNG falls outside the chat bucket's types, and "image png" has
    // no slash, so it is not a media type.
    const Case cases[] = {
        {"over the gallery's 5 MiB", gallery, QByteArray(5 * 1024 * 1024 + 1, 'x'), "image/png",
         413, "EntityTooLarge"},
        {"a GIF in the gallery", gallery, "GIF89a", "image/gif", 415, "InvalidMimeType"},
        {"HTML in the gallery", gallery, "<script>", "text/html", 415, "InvalidMimeType"},
        {"a PNG as a chat photo", chat, "png", "image/png", 415, "InvalidMimeType"},
        {"not a media type", gallery, "x", "image png", 415, "InvalidMimeType"},
    };
    const qint64 rowsBefore = allRows();
    const int filesBefore = users().storedFiles();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer = upload(ownerA, c.path, c.bytes, c.type, true);
        // Trims the failure message to 300 bytes.
        EXPECT_EQ(answer.status, c.status) << answer.body.left(300).constData();
        EXPECT_EQ(answer.json().value(QLatin1String("error")).toString(),
                  QString::fromLatin1(c.error));
    }
    EXPECT_EQ(allRows(), rowsBefore);
    EXPECT_EQ(users().storedFiles(), filesBefore);
    // Exactly 5,242,880 bytes passes, so the limit is inclusive. This upload runs after the counts
    // are compared, so its row and file do not affect them.
    EXPECT_EQ(upload(ownerA, gallery, QByteArray(5 * 1024 * 1024, 'x'), "image/png", true).status,
              200)
        << "exactly the limit is accepted";
}

TEST_F(StorageRefusals, UnknownBucketsAndObjects)
{
    // An unknown bucket answers 404, even for a name under the caller's own id.
    EXPECT_EQ(upload(ownerA, QStringLiteral("nowhere/") + ownerA.id + QStringLiteral("/a.png"), "x")
                  .status,
              404);
    EXPECT_EQ(
        users().plainGet(QStringLiteral("/storage/v1/object/public/gallery/missing.png")).status,
        404);
    // The path names no uploaded object, so signing answers 404.
    EXPECT_EQ(
        sign(ownerA,
             QStringLiteral("appointment_media/") + appointmentA + QStringLiteral("/none.jpeg"), 60)
            .status,
        404);
    // A call with no token through the API form gets 404 even for the gallery bucket.
    EXPECT_EQ(users().call("GET", QStringLiteral("/storage/v1/object/gallery/a.png")).status, 404)
        << "anonymous callers read nothing through the API";
}

} // namespace
} // namespace brisq::test

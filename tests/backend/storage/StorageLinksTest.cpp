// Uploads through the gateway program and the three kinds of links: public, signed, expired.
#include "backend/gateway/keys/Jwt.h"
#include "tests/backend/storage/StorageFixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::test {
namespace {

// An empty subclass gives these tests their own suite name while they share StorageFixture's
// accounts and appointments.
class StorageLinks : public StorageFixture {};

// Signed URLs come back relative to the storage root and start with /object/sign/, so the
// /storage/v1 prefix must be added before requesting them.
QString storagePath(const QString &signedUrl)
{
    return QStringLiteral("/storage/v1") + signedUrl;
}

TEST_F(StorageLinks, PublicPictureIsServedToAPlainGetAndReplacedInPlace)
{
    // The name starts with the owner's id, which is where that owner may write in this bucket.
    const QString name = ownerA.id + QStringLiteral("/salon/salon_1.png");
    const QString path = QStringLiteral("professional_photos/") + name;
    const HttpAnswer first = upload(ownerA, path, "first bytes", "image/png", true);
    ASSERT_EQ(first.status, 200) << first.body.constData();
    // The answer's Key holds bucket and name together, equal to the whole path uploaded.
    EXPECT_EQ(first.json().value(QLatin1String("Key")).toString(), path);

    // plainGet carries no token. The public form must serve the bytes with the content type and
    // the cache-control header given at upload.
    const HttpAnswer served = users().plainGet(QStringLiteral("/storage/v1/object/public/") + path);
    ASSERT_EQ(served.status, 200) << served.body.constData();
    EXPECT_EQ(served.body, QByteArray("first bytes"));
    EXPECT_EQ(served.header("Content-Type"), QByteArray("image/png"));
    EXPECT_EQ(served.header("Cache-Control"), QByteArray("max-age=3600"));

    // The stored-file count taken before the upsert shows that the overwrite drops the old bytes
    // instead of keeping them beside the new ones.
    const int filesBefore = users().storedFiles();
    const HttpAnswer second = upload(ownerA, path, "second bytes", "image/png", true);
    ASSERT_EQ(second.status, 200) << second.body.constData();
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/") + path).body,
              QByteArray("second bytes"));
    EXPECT_EQ(users().storedFiles(), filesBefore) << "the replaced bytes are removed";
    // There is still exactly one row for the name, so the upsert replaced the object in place.
    EXPECT_EQ(rows(QStringLiteral("professional_photos"), name), 1);
}

TEST_F(StorageLinks, PrivateObjectIsReadThroughASignedLinkOnly)
{
    // Chat photo names are the appointment id, then the uploader's id, then the file name.
    const QString name = appointmentA + QLatin1Char('/') + ownerA.id + QStringLiteral("/1.jpeg");
    const QString path = QStringLiteral("appointment_media/") + name;
    // Uses the default upload arguments: image/jpeg, no upsert, POST.
    ASSERT_EQ(upload(ownerA, path, "chat photo").status, 200);

    const HttpAnswer signedLink = sign(ownerA, path, 3600);
    ASSERT_EQ(signedLink.status, 200) << signedLink.body.constData();
    const QString url = signedLink.json().value(QLatin1String("signedURL")).toString();
    // The signed URL points back at this bucket and name and carries the link token as its token
    // query parameter.
    EXPECT_TRUE(url.startsWith(QStringLiteral("/object/sign/") + path + QStringLiteral("?token=")))
        << url.toStdString();

    const HttpAnswer viaLink = users().plainGet(storagePath(url));
    ASSERT_EQ(viaLink.status, 200) << viaLink.body.constData();
    EXPECT_EQ(viaLink.body, QByteArray("chat photo"));
    EXPECT_EQ(viaLink.header("Content-Type"), QByteArray("image/jpeg"));

    // The public form of a private bucket serves nothing; the API serves the salon only.
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/") + path).status, 404);
    // The authenticated form with the owner's token returns the bytes. The next check sends
    // ownerB's token to the API form and gets 404, the same answer as for a missing object.
    EXPECT_EQ(
        users()
            .call("GET", QStringLiteral("/storage/v1/object/authenticated/") + path, ownerA.token)
            .body,
        QByteArray("chat photo"));
    EXPECT_EQ(
        users().call("GET", QStringLiteral("/storage/v1/object/") + path, ownerB.token).status,
        404);
    EXPECT_EQ(sign(ownerB, path, 3600).status, 404) << "another salon cannot sign it";
}

TEST_F(StorageLinks, ExpiredForgedOrMisusedLinkTokensAreRefused)
{
    const QString name = appointmentA + QLatin1Char('/') + ownerA.id + QStringLiteral("/2.jpeg");
    const QString path = QStringLiteral("appointment_media/") + name;
    ASSERT_EQ(upload(ownerA, path, "photo").status, 200);
    // The test signs its own link tokens with the gateway's secret, so each refusal case can
    // change exactly one field.
    const QByteArray secret = users().gateway().jwtSecret();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Every token has url, iat and exp claims. iat is fixed 100 s in the past, and only url, exp
    // and the key vary between cases.
    auto token = [&](const QString &url, qint64 exp, const QByteArray &key) {
        return server::jwt::sign(QJsonObject{{QStringLiteral("url"), url},
                                              {QStringLiteral("iat"), double(now - 100)},
                                              {QStringLiteral("exp"), double(exp)}},
                                  key);
    };
    struct Case {
        const char *what;
        QByteArray token;
        const char *error;
    };
    // An expired token, one signed with the wrong key, and a user access token all give
    // InvalidJWT. A valid token for a different object gives InvalidSignature, and a missing token
    // gives InvalidRequest.
    const Case cases[] = {
        {"expired", token(path, now - 10, secret), "InvalidJWT"},
        {"another object", token(QStringLiteral("appointment_media/other.jpeg"), now + 60, secret),
         "InvalidSignature"},
        {"wrong secret", token(path, now + 60, "not the secret"), "InvalidJWT"},
        {"an access token", ownerA.token, "InvalidJWT"},
        {"no token", {}, "InvalidRequest"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer =
            users().plainGet(QStringLiteral("/storage/v1/object/sign/") + path +
                             QStringLiteral("?token=") + QString::fromLatin1(c.token));
        // Every refusal is 400, and the body also carries statusCode as the string "400", not as a
        // number.
        EXPECT_EQ(answer.status, 400) << answer.body.constData();
        EXPECT_EQ(answer.json().value(QLatin1String("error")).toString(),
                  QString::fromLatin1(c.error));
        EXPECT_EQ(answer.json().value(QLatin1String("statusCode")).toString(),
                  QStringLiteral("400"));
    }
    // A token with this path, a future exp and the real secret is served. This shows that the
    // refusals above came from the one field each case changed.
    EXPECT_EQ(users()
                  .plainGet(QStringLiteral("/storage/v1/object/sign/") + path +
                            QStringLiteral("?token=") +
                            QString::fromLatin1(token(path, now + 60, secret)))
                  .status,
              200)
        << "the same token, valid, is served";
}

TEST_F(StorageLinks, DepositProofIsLinkedForTheAppointmentsSalonOnly)
{
    // Proofs come from the clients' application, played here with the service role.
    const QString path = QStringLiteral("prepayment_justificatifs/") + appointmentA +
                         QStringLiteral("/client-1/proof.webp");
    // The service role key is sent as the bearer in place of a user token.
    const QByteArray service = users().gateway().serviceRoleKey().toUtf8();
    const HttpAnswer stored =
        users().call("POST", QStringLiteral("/storage/v1/object/") + path, service, "proof",
                     {{"Content-Type", "image/webp"}, {"x-upsert", "true"}});
    ASSERT_EQ(stored.status, 200) << stored.body.constData();

    // 31536000 seconds is 365 × 86400, one year.
    const HttpAnswer year = sign(ownerA, path, 31536000);
    ASSERT_EQ(year.status, 200) << year.body.constData();
    EXPECT_EQ(users()
                  .plainGet(storagePath(year.json().value(QLatin1String("signedURL")).toString()))
                  .body,
              QByteArray("proof"));
    // ownerB gets 404 because the path sits under appointmentA, the appointment belonging to
    // ownerA's salon.
    EXPECT_EQ(sign(ownerB, path, 31536000).status, 404);
}

TEST_F(StorageLinks, SigningTakesAWholePositiveDuration)
{
    const QString path = QStringLiteral("appointment_media/") + appointmentA + QLatin1Char('/') +
                         ownerA.id + QStringLiteral("/3.jpeg");
    ASSERT_EQ(upload(ownerA, path, "photo").status, 200);
    // Each body is refused with 400: zero, a negative number, the number written as a string, a
    // missing field, and a body that is not JSON.
    for (const QByteArray &body :
         {QByteArray(R"({"expiresIn":0})"), QByteArray(R"({"expiresIn":-5})"),
          QByteArray(R"({"expiresIn":"60"})"), QByteArray(R"({})"), QByteArray("not json")}) {
        SCOPED_TRACE(body.constData());
        EXPECT_EQ(
            users()
                .call("POST", QStringLiteral("/storage/v1/object/sign/") + path, ownerA.token, body)
                .status,
            400);
    }
    // The same path and owner are accepted once the duration is a positive whole number.
    EXPECT_EQ(sign(ownerA, path, 31536000).status, 200) << "a year, as proofs are linked";
}

TEST_F(StorageLinks, RemovalByPathsTakesTheCallersObjectsAndTheirBytes)
{
    const QString mine1 = ownerA.id + QStringLiteral("/a.png");
    const QString mine2 = ownerA.id + QStringLiteral("/b.webp");
    const QString theirs = ownerB.id + QStringLiteral("/c.png");
    ASSERT_EQ(upload(ownerA, QStringLiteral("gallery/") + mine1, "a", "image/png", true).status,
              200);
    ASSERT_EQ(upload(ownerA, QStringLiteral("gallery/") + mine2, "b", "image/webp", true).status,
              200);
    ASSERT_EQ(upload(ownerB, QStringLiteral("gallery/") + theirs, "c", "image/png", true).status,
              200);
    const int filesBefore = users().storedFiles();

    // The names in "prefixes" are relative to the bucket: two of the caller's, one of ownerB's,
    // and one that does not exist.
    const QByteArray body =
        QJsonDocument(
            QJsonObject{{QStringLiteral("prefixes"),
                         QJsonArray{mine1, mine2, theirs, QStringLiteral("missing.png")}}})
            .toJson(QJsonDocument::Compact);
    // DELETE on the bucket path removes the objects listed in the body, not one object named in
    // the URL.
    const HttpAnswer removed =
        users().call("DELETE", QStringLiteral("/storage/v1/object/gallery"), ownerA.token, body);
    ASSERT_EQ(removed.status, 200) << removed.body.constData();
    QStringList names;
    // The answer is a JSON array of removed rows. Only the caller's two names come back, and they
    // are sorted here so that their order does not matter.
    for (const QJsonValue row : QJsonDocument::fromJson(removed.body).array())
        names.append(row.toObject().value(QLatin1String("name")).toString());
    names.sort();
    EXPECT_EQ(names, (QStringList{mine1, mine2}));

    // Exactly two files are gone, so ownerB's name and the missing one removed nothing.
    EXPECT_EQ(users().storedFiles(), filesBefore - 2);
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/gallery/") + mine1).status,
              404);
    EXPECT_EQ(users().plainGet(QStringLiteral("/storage/v1/object/public/gallery/") + theirs).body,
              QByteArray("c"))
        << "another salon's picture stays";
}

} // namespace
} // namespace brisq::test

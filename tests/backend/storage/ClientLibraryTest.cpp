// The application's own backend client against the gateway program: what the salon's
// screens do with storage and functions works end to end.
#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "tests/backend/storage/GatewayUsers.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayClient.h"
#include "tests/support/TestDatabase.h"

#include "backend/gateway/keys/Jwt.h"

#include <QDateTime>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace brisq::test {
namespace {

using backend::FileOptions;

// Options with only the content type set; the upload's other settings keep their defaults.
FileOptions png()
{
    FileOptions options;
    options.contentType = QStringLiteral("image/png");
    return options;
}

// A salon owner signed in through the client on the process's gateway.
struct SignedInClient {
    // Signs up a professional account; id stays empty if no user comes back, which every test
    // checks first. The client member is initialised before this body runs.
    SignedInClient()
    {
        const backend::AuthResponse signedUp = await(client->auth().signUp(
            freshEmail(QStringLiteral("client-lib")), QStringLiteral("secret12"),
            {{QStringLiteral("account_type"), QStringLiteral("pro")},
             {QStringLiteral("business_name"), QStringLiteral("Salon Ana")},
             {QStringLiteral("market"), QStringLiteral("cr")}}));
        if (signedUp.user)
            id = signedUp.user->id;
    }
    std::unique_ptr<backend::SupabaseClient> client = makeGatewayClient(false);
    QString id;
};

// The claims of a token (not checked: the gateway checks them).
QJsonObject claimsOf(const QString &token)
{
    // The payload is the second dot-separated section, Base64url-encoded JSON; a token that does
    // not parse yields an empty object.
    const QByteArray payload = token.section(QLatin1Char('.'), 1, 1).toLatin1();
    return QJsonDocument::fromJson(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding))
        .object();
}

TEST(ClientLibrary, UploadsLinksRemovalAndFunctionsRoundTrip)
{
    SignedInClient owner;
    ASSERT_FALSE(owner.id.isEmpty());
    backend::SupabaseClient &client = *owner.client;
    const QString me = owner.id;

    // Gallery picture: public link, then removal by path.
    const QString picture = me + QStringLiteral("/pic one.png");
    backend::StorageBucket gallery = client.storage().from(QStringLiteral("gallery"));
    // upload() resolves to the object's key, the bucket name followed by the path.
    EXPECT_EQ(await(gallery.upload(
                  picture, "png bytes",
                  FileOptions{QStringLiteral("image/png"), QStringLiteral("3600"), true})),
              QStringLiteral("gallery/") + picture);
    const QUrl publicUrl(gallery.getPublicUrl(picture));
    ASSERT_TRUE(publicUrl.path().contains(QStringLiteral("/gallery/")));
    // The public link is fetched without any key or token; after removal the same link answers
    // 404.
    EXPECT_EQ(httpCall("GET", publicUrl).body, QByteArray("png bytes"));
    await(gallery.remove({picture}));
    EXPECT_EQ(httpCall("GET", publicUrl).status, 404);

    // Chat photo: signed link.
    const QString appointment =
        TestDatabase::instance()
            .exec(QStringLiteral("insert into public.appointments (pro_id, employee_id,"
                                 " appointment_date, duration, status)"
                                 " values ($1, $1, now() + interval '5 days', 30, 'confirmed')"
                                 " returning id"),
                  {me})
            .scalar()
            .value_or(QString());
    const QString photo = appointment + QLatin1Char('/') + me + QStringLiteral("/1.jpeg");
    backend::StorageBucket media = client.storage().from(QStringLiteral("appointment_media"));
    await(media.upload(photo, "jpeg bytes",
                       FileOptions{QStringLiteral("image/jpeg"), QStringLiteral("3600"), false}));
    // The signed link serves the stored bytes; a second upload to the same path with the same
    // options throws StorageError.
    const QUrl signedUrl(await(media.createSignedUrl(photo, 3600)));
    EXPECT_EQ(httpCall("GET", signedUrl).body, QByteArray("jpeg bytes"));
    EXPECT_THROW(await(media.upload(
                     photo, "again",
                     FileOptions{QStringLiteral("image/jpeg"), QStringLiteral("3600"), false})),
                 backend::StorageError);

    // Functions: a refusal is data, an unknown function a failure.
    const QVariantMap staff{{QStringLiteral("first_name"), QStringLiteral("Luis")},
                            {QStringLiteral("last_name"), QStringLiteral("Mora")},
                            {QStringLiteral("full_name"), QStringLiteral("Luis Mora")},
                            {QStringLiteral("email"), freshEmail(QStringLiteral("staff"))},
                            {QStringLiteral("role"), QStringLiteral("collaborator")}};
    // The first create succeeds; the identical second call resolves to a map whose error is
    // email_taken instead of throwing, while an unknown function name throws FunctionsError.
    const QVariantMap created =
        await(client.functions().invoke(QStringLiteral("create-employee"), staff)).toMap();
    EXPECT_FALSE(created.contains(QStringLiteral("error")));
    const QVariantMap again =
        await(client.functions().invoke(QStringLiteral("create-employee"), staff)).toMap();
    EXPECT_EQ(again.value(QStringLiteral("error")).toString(), QStringLiteral("email_taken"));
    EXPECT_THROW(await(client.functions().invoke(QStringLiteral("no-such-function"), {})),
                 backend::FunctionsError);
}

TEST(ClientLibrary, AwkwardObjectNamesRoundTrip)
{
    SignedInClient owner;
    ASSERT_FALSE(owner.id.isEmpty());
    backend::StorageBucket gallery = owner.client->storage().from(QStringLiteral("gallery"));
    // Each name is the object's own: nothing in it may be read as URL syntax or an escape.
    const QString names[] = {
        QStringLiteral("with space.png"),
        QStringLiteral("accentué çà.png"),
        QStringLiteral("hash#tag.png"),
        QStringLiteral("what?x=1.png"),
        QStringLiteral("100%.png"),
        QStringLiteral("%20already%2Fescaped.png"),
        QStringLiteral("a+b.png"),
        QStringLiteral("日本 ✂ ñ.png"),
        QStringLiteral("nested/deeper folder/é#?%+/last.png"),
    };
    // Each name is uploaded, read through its public and its signed link, then removed, after
    // which both links must answer 404. The names cover spaces, non-ASCII text, '#', '?', '%',
    // text that already looks escaped, '+' and nested folders.
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = owner.id + QLatin1Char('/') + name;
        // The contents differ for each name, so a link that reached another object would fail the
        // body check.
        const QByteArray bytes = "bytes of " + name.toUtf8();
        EXPECT_EQ(await(gallery.upload(path, bytes, png())), QStringLiteral("gallery/") + path);
        const QUrl publicUrl(gallery.getPublicUrl(path));
        const HttpAnswer publicGet = httpCall("GET", publicUrl);
        EXPECT_EQ(publicGet.status, 200) << publicUrl.toString().toStdString();
        EXPECT_EQ(publicGet.body, bytes);
        const QUrl signedUrl(await(gallery.createSignedUrl(path, 600)));
        const HttpAnswer signedGet = httpCall("GET", signedUrl);
        EXPECT_EQ(signedGet.status, 200) << signedUrl.toString().toStdString();
        EXPECT_EQ(signedGet.body, bytes);
        await(gallery.remove({path}));
        EXPECT_EQ(httpCall("GET", publicUrl).status, 404);
        EXPECT_EQ(httpCall("GET", signedUrl).status, 404);
    }
}

TEST(ClientLibrary, SignedLinkLastsTheAskedTimeAndIsRefusedOnceExpired)
{
    SignedInClient owner;
    ASSERT_FALSE(owner.id.isEmpty());
    backend::StorageBucket gallery = owner.client->storage().from(QStringLiteral("gallery"));
    const QString path = owner.id + QStringLiteral("/expiring.png");
    await(gallery.upload(path, "short-lived", png()));

    // The two timestamps bracket the signing call, so exp must lie between before + 90 and after +
    // 90.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QUrl link(await(gallery.createSignedUrl(path, 90)));
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(httpCall("GET", link).body, QByteArray("short-lived"));
    // The token query item is the JWT; its url claim is the bucket followed by the path.
    const QString token = QUrlQuery(link).queryItemValue(QStringLiteral("token"));
    const QJsonObject claims = claimsOf(token);
    EXPECT_EQ(claims.value(QLatin1String("url")).toString(), QStringLiteral("gallery/") + path);
    const qint64 exp = claims.value(QLatin1String("exp")).toInteger();
    EXPECT_GE(exp, before + 90);
    EXPECT_LE(exp, after + 90);

    // The same link once its time is over: the same claims with an expiry just past.
    QJsonObject expired = claims;
    // The copy keeps the 90-second lifetime, issued 91 s and expiring 1 s before `before`, and is
    // signed with the gateway's own secret, so its expiry is the only thing that changed.
    expired.insert(QStringLiteral("iat"), double(before - 91));
    expired.insert(QStringLiteral("exp"), double(before - 1));
    QUrl late = link;
    QUrlQuery query(link);
    // Removing and then adding the item replaces the token and leaves the other query items as
    // they were.
    query.removeQueryItem(QStringLiteral("token"));
    query.addQueryItem(
        QStringLiteral("token"),
        QString::fromLatin1(server::jwt::sign(expired, GatewayProcess::shared().jwtSecret())));
    late.setQuery(query);
    const HttpAnswer refused = httpCall("GET", late);
    // The expired token is refused with status 400 and the message "jwt expired".
    EXPECT_EQ(refused.status, 400) << refused.body.constData();
    EXPECT_EQ(refused.json().value(QLatin1String("message")).toString(),
              QStringLiteral("jwt expired"));
}

} // namespace
} // namespace brisq::test

// The application's own backend client against the gateway program: what the salon's
// screens do with storage and functions works end to end.
#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/BackendError.h"
#include "tests/backend/storage/GatewayUsers.h"
#include "tests/support/Async.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace brisq::test {
namespace {

using backend::FileOptions;

TEST(ClientLibrary, UploadsLinksRemovalAndFunctionsRoundTrip)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    GatewayUsers users(gateway);
    backend::SupabaseOptions options;
    options.url = gateway.url();
    options.anonKey = gateway.anonKey();
    options.auth.autoRefreshToken = false;
    backend::SupabaseClient client(std::move(options));
    const QString email = freshEmail(QStringLiteral("client-lib"));
    const backend::AuthResponse signedUp =
        await(client.auth().signUp(email, QStringLiteral("secret12"),
                                   {{QStringLiteral("account_type"), QStringLiteral("pro")},
                                    {QStringLiteral("business_name"), QStringLiteral("Salon Ana")},
                                    {QStringLiteral("market"), QStringLiteral("cr")}}));
    ASSERT_TRUE(signedUp.user.has_value());
    const QString me = signedUp.user->id;

    // Gallery picture: public link, then removal by path.
    const QString picture = me + QStringLiteral("/pic one.png");
    backend::StorageBucket gallery = client.storage().from(QStringLiteral("gallery"));
    EXPECT_EQ(await(gallery.upload(
                  picture, "png bytes",
                  FileOptions{QStringLiteral("image/png"), QStringLiteral("3600"), true})),
              QStringLiteral("gallery/") + picture);
    const QUrl publicUrl(gallery.getPublicUrl(picture));
    ASSERT_TRUE(publicUrl.path().contains(QStringLiteral("/gallery/")));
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
    const QVariantMap created =
        await(client.functions().invoke(QStringLiteral("create-employee"), staff)).toMap();
    EXPECT_FALSE(created.contains(QStringLiteral("error")));
    const QVariantMap again =
        await(client.functions().invoke(QStringLiteral("create-employee"), staff)).toMap();
    EXPECT_EQ(again.value(QStringLiteral("error")).toString(), QStringLiteral("email_taken"));
    EXPECT_THROW(await(client.functions().invoke(QStringLiteral("no-such-function"), {})),
                 backend::FunctionsError);
}

} // namespace
} // namespace brisq::test

/*
 * Builds clients of the benchmark's backend and signs accounts up through them, waiting for each
 * answer so a benchmark has the account's id, access token and decoded claims before it goes on.
 */
#include "bench/support/BenchClient.h"

#include "tests/support/Async.h"

#include <stdexcept>

namespace brisq::bench {

std::unique_ptr<backend::SupabaseClient> benchClient(const BenchBackend &backend)
{
    backend::SupabaseOptions options;
    options.url = backend.url();
    options.anonKey = backend.anonKey();
    options.auth.autoRefreshToken = false;
    options.auth.persistSession = false;
    return std::make_unique<backend::SupabaseClient>(std::move(options));
}

BenchUser signUp(backend::SupabaseClient &client, const QString &email, const QVariantMap &metadata)
{
    const backend::AuthResponse response =
        test::await(client.auth().signUp(email, QStringLiteral("secret1"), metadata));
    if (!response.user || !response.session)
        throw std::runtime_error("sign-up failed");
    BenchUser user;
    user.id = response.user->id;
    user.accessToken = response.session->accessToken.toUtf8();
    // The claims are the token's second dot-separated part, base64url-decoded; a token without a
    // dot gives empty claims.
    user.claims =
        QByteArray::fromBase64(user.accessToken.split('.').value(1), QByteArray::Base64UrlEncoding);
    return user;
}

BenchUser signUpPro(backend::SupabaseClient &client, const QString &email, const QString &market)
{
    return signUp(client, email,
                  {{QStringLiteral("account_type"), QStringLiteral("pro")},
                   {QStringLiteral("market"), market}});
}

} // namespace brisq::bench

#pragma once

#include "bench/support/BenchBackend.h"
#include "platform/backend_client/SupabaseClient.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace brisq::bench {

// A client of the benchmark's backend with the anonymous key, as the program has it; no
// timer refreshes and nothing stored, so runs measure requests only.
std::unique_ptr<backend::SupabaseClient> benchClient(const BenchBackend &backend);

// An account signed up (and so signed in) on a client.
struct BenchUser {
    QString id;
    QByteArray accessToken;
    // The token's claims as JSON text (not verified), for reads made as this user elsewhere.
    QByteArray claims;
};

// Signs up `email` with `metadata` on `client`, which keeps the session; throws
// std::runtime_error when no signed-in account comes back.
BenchUser signUp(backend::SupabaseClient &client, const QString &email,
                 const QVariantMap &metadata);

// Signs up `email` on `client` as a salon's account (account type "pro") of `market`, as
// signUp does.
BenchUser signUpPro(backend::SupabaseClient &client, const QString &email, const QString &market);

} // namespace brisq::bench

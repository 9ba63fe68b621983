#pragma once

// Every backend client a test makes comes from here, so each sets the same test defaults.
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/GatewayProcess.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace brisq::test {

// A client of any server (a stand-in, an address where nothing listens) with the key given.
// The session is kept only where `auth` says; refreshes never run on a timer: tests drive
// them. `transport`: nullptr for the real network.
inline std::unique_ptr<backend::SupabaseClient>
makeClient(const QUrl &url, const QString &key, backend::AuthOptions auth = {},
           std::shared_ptr<backend::HttpTransport> transport = nullptr)
{
    backend::SupabaseOptions options;
    options.url = url;
    options.anonKey = key;
    options.auth = std::move(auth);
    options.auth.autoRefreshToken = false;
    options.transport = std::move(transport);
    return std::make_unique<backend::SupabaseClient>(std::move(options));
}

// A client of GatewayProcess::shared() (see makeClient). With the service-role key it passes
// the access rules (query features, the backend's other writers); with the anonymous key it
// is what the program uses.
inline std::unique_ptr<backend::SupabaseClient>
makeGatewayClient(bool serviceRole, backend::AuthOptions auth = {},
                  std::shared_ptr<backend::HttpTransport> transport = nullptr)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    EXPECT_TRUE(gateway.url().isValid()) << "gateway not started";
    return makeClient(gateway.url(), serviceRole ? gateway.serviceRoleKey() : gateway.anonKey(),
                      std::move(auth), std::move(transport));
}

// A fresh, unique e-mail address for a test account.
inline QString uniqueEmail(const QString &tag)
{
    return tag + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@salon.test");
}

} // namespace brisq::test

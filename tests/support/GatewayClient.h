#pragma once

// Backend clients of the process's gateway for tests that go through the client library.
#include "platform/backend_client/SupabaseClient.h"
#include "tests/support/GatewayProcess.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

namespace brisq::test {

// A client of GatewayProcess::shared(). With the service-role key it passes the access rules
// (query features, the backend's other writers); with the anonymous key it is what the
// program uses. Refreshes never run on a timer: tests drive them. Fixtures wrap this with
// the defaults their tests expect.
inline std::unique_ptr<backend::SupabaseClient>
makeGatewayClient(bool serviceRole, backend::AuthOptions auth,
                  std::shared_ptr<backend::HttpTransport> transport)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    backend::SupabaseOptions options;
    options.url = gateway.url();
    options.anonKey = serviceRole ? gateway.serviceRoleKey() : gateway.anonKey();
    options.auth = std::move(auth);
    options.auth.autoRefreshToken = false;
    options.transport = std::move(transport);
    EXPECT_TRUE(options.url.isValid()) << "gateway not started";
    return std::make_unique<backend::SupabaseClient>(std::move(options));
}

// A fresh, unique e-mail address for a test account.
inline QString uniqueEmail(const QString &tag)
{
    return tag + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@salon.test");
}

} // namespace brisq::test

#include "tests/platform/backend_client/ClientFixture.h"

#include "tests/support/GatewayProcess.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace brisq::test {

QCoro::Task<backend::HttpResponse> CountingTransport::send(backend::HttpRequest request)
{
    paths.append(request.url.path());
    co_return co_await m_network.send(std::move(request));
}

int CountingTransport::count(const QString &pathSuffix) const
{
    int n = 0;
    for (const QString &p : paths)
        n += p.endsWith(pathSuffix) ? 1 : 0;
    return n;
}

std::unique_ptr<backend::SupabaseClient>
gatewayClient(bool serviceRole, backend::AuthOptions auth,
              std::shared_ptr<backend::HttpTransport> transport)
{
    GatewayProcess &gateway = GatewayProcess::shared();
    backend::SupabaseOptions options;
    options.url = gateway.url();
    options.anonKey = serviceRole ? gateway.serviceRoleKey() : gateway.anonKey();
    options.auth = std::move(auth);
    options.auth.autoRefreshToken = false; // tests drive refreshes themselves
    options.transport = std::move(transport);
    EXPECT_TRUE(options.url.isValid()) << "gateway not started";
    return std::make_unique<backend::SupabaseClient>(std::move(options));
}

QString uniqueEmail(const QString &tag)
{
    return tag + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@salon.test");
}

} // namespace brisq::test

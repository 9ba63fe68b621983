#include "tests/platform/backend_client/ClientFixture.h"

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
    return makeGatewayClient(serviceRole, std::move(auth), std::move(transport));
}

} // namespace brisq::test

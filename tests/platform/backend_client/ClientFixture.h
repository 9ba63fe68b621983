#pragma once

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/NetworkTransport.h"
#include "tests/support/GatewayClient.h"

#include <QStringList>

#include <memory>

namespace brisq::test {

// The real network transport, noting the path of every request it sends.
class CountingTransport final : public backend::HttpTransport {
public:
    QCoro::Task<backend::HttpResponse> send(backend::HttpRequest request) override;
    int count(const QString &pathSuffix) const;
    QStringList paths;

private:
    backend::NetworkTransport m_network;
};

// A client of the process's gateway (see makeGatewayClient); `auth` as given, so tests choose
// where the session is kept.
std::unique_ptr<backend::SupabaseClient>
gatewayClient(bool serviceRole, backend::AuthOptions auth = {},
              std::shared_ptr<backend::HttpTransport> transport = nullptr);

} // namespace brisq::test

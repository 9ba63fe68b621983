#pragma once

#include "platform/backend_client/SupabaseClient.h"
#include "platform/backend_client/common/NetworkTransport.h"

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

// A client of the process's gateway. With the service-role key it passes the access rules
// (for tests of the query features); with the anonymous key it is what the program uses.
std::unique_ptr<backend::SupabaseClient>
gatewayClient(bool serviceRole, backend::AuthOptions auth = {},
              std::shared_ptr<backend::HttpTransport> transport = nullptr);

// A fresh, unique e-mail address for a test account.
QString uniqueEmail(const QString &tag);

} // namespace brisq::test

#include "tests/shared_lib/auth/TestKit.h"

#include "platform/backend_client/common/BackendError.h"
#include "tests/support/Async.h"
#include "tests/support/GatewayProcess.h"

#include <QUuid>

namespace brisq::test {

QCoro::Task<backend::HttpResponse> RecordingTransport::send(backend::HttpRequest request)
{
    requests.append(request);
    if (offline)
        throw backend::NetworkError(QStringLiteral("Connection refused"));
    co_return co_await m_network.send(std::move(request));
}

int RecordingTransport::count(const QByteArray &method, const QString &pathSuffix) const
{
    int n = 0;
    for (const backend::HttpRequest &r : requests)
        n += r.method == method && r.url.path().endsWith(pathSuffix) ? 1 : 0;
    return n;
}

GatewayClient::GatewayClient(GatewayProcess &gateway)
{
    backend::SupabaseOptions options;
    options.url = gateway.url();
    options.anonKey = gateway.anonKey();
    options.auth.autoRefreshToken = false;
    options.auth.storage = &storage;
    options.transport = transport;
    client = std::make_unique<backend::SupabaseClient>(std::move(options));
    await(client->initialize());
}

ScopedPreferences::ScopedPreferences()
{
    registry.registerPlugin(QStringLiteral("MemoryPreferences"), prefs);
    platform::PluginRegistry::setActive(&registry);
}

ScopedPreferences::~ScopedPreferences()
{
    platform::PluginRegistry::setActive(nullptr);
}

QString uniqueEmail(const QString &tag)
{
    return tag + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) +
           QStringLiteral("@salon.test");
}

} // namespace brisq::test

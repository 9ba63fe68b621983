#include "platform/backend_client/SupabaseClient.h"

#include "platform/backend_client/common/NetworkTransport.h"

#include <QPointer>

namespace brisq::backend {

namespace {
QUrl realtimeEndpoint(QUrl url)
{
    url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss")
                                                         : QStringLiteral("ws"));
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/realtime/v1/websocket"));
    return url;
}

// The signed-in user's token; none once the auth client is gone.
QCoro::Task<QString> accessTokenOf(QPointer<AuthClient> auth)
{
    if (!auth)
        co_return QString();
    co_return co_await auth->accessToken();
}
} // namespace

QString SupabaseClient::storageKeyFor(const QUrl &projectUrl)
{
    // The first label of the host names the project on the hosted service; for a local
    // address ("127.0.0.1") it stays the same whatever port the local backend takes.
    const QString host = projectUrl.host();
    return QStringLiteral("sb-") + host.section(QLatin1Char('.'), 0, 0) +
           QStringLiteral("-auth-token");
}

ServiceContext SupabaseClient::contextFor(const QString &path, bool withUserToken)
{
    ServiceContext c;
    c.transport = m_transport;
    c.baseUrl = m_url;
    QString base = c.baseUrl.path();
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    c.baseUrl.setPath(base + path);
    c.apiKey = m_anonKey;
    if (withUserToken) {
        QPointer<AuthClient> auth = m_auth;
        c.accessToken = [auth] { return accessTokenOf(auth); };
    }
    return c;
}

SupabaseClient::SupabaseClient(SupabaseOptions options, QObject *parent)
    : QObject(parent)
    , m_url(options.url)
    , m_anonKey(options.anonKey)
    , m_transport(options.transport ? options.transport : std::make_shared<NetworkTransport>())
    , m_auth(nullptr)
    , m_realtime(new RealtimeClient(realtimeEndpoint(options.url), options.anonKey, this))
    , m_rest(ServiceContext{})
    , m_storage(ServiceContext{})
    , m_functions(ServiceContext{})
{
    if (options.auth.storageKey.isEmpty())
        options.auth.storageKey = storageKeyFor(m_url);
    m_auth = new AuthClient(contextFor(QStringLiteral("/auth/v1"), false), options.auth, this);
    m_rest = RestClient(contextFor(QStringLiteral("/rest/v1"), true));
    m_storage = StorageClient(contextFor(QStringLiteral("/storage/v1"), true));
    m_functions = FunctionsClient(contextFor(QStringLiteral("/functions/v1"), true));

    connect(m_auth, &AuthClient::authStateChanged, this, [this](const AuthState &state) {
        switch (state.event) {
        case AuthChangeEvent::SignedOut:
            m_realtime->setAuth({});
            break;
        default:
            if (state.session && state.session->accessToken != m_realtime->accessToken())
                m_realtime->setAuth(state.session->accessToken);
            break;
        }
    });
}

SupabaseClient::~SupabaseClient() = default;

QCoro::Task<void> SupabaseClient::initialize()
{
    co_await m_auth->initialize();
}

RowStream *SupabaseClient::stream(StreamQuery query, QObject *owner)
{
    return new RowStream(m_rest, m_realtime, std::move(query), owner);
}

} // namespace brisq::backend

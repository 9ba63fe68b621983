#include "platform/backend_client/auth/AuthClient.h"

#include "platform/backend_client/auth/SessionStorage.h"
#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/ErrorReply.h"
#include "platform/backend_client/common/Json.h"
#include "platform/backend_client/common/Outcome.h"

#include <QDebug>
#include <QPointer>
#include <QUrlQuery>

namespace brisq::backend {

namespace {

// A refusal of the token itself; anything else (network, time-out, 5xx, odd reply) may pass.
bool refusesSession(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthError &e) {
        return e.status() >= 400 && e.status() < 500 && e.status() != 429;
    } catch (...) {
        return false;
    }
}

[[noreturn]] void throwDestroyed()
{
    throw AuthError(QStringLiteral("The authentication client was destroyed"), 0,
                    QStringLiteral("client_destroyed"));
}

} // namespace

AuthClient::AuthClient(ServiceContext context, AuthOptions options, QObject *parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_options(std::move(options))
{
    qRegisterMetaType<AuthState>();
    m_tick.setInterval(kRefreshTick);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        [](QPointer<AuthClient> self) -> QCoro::Task<void> {
            try {
                co_await self->refreshIfExpiring();
            } catch (const std::exception &e) {
                qDebug().noquote() << "auth refresh tick:" << errorText(e);
            }
        }(this);
    });
}

AuthClient::~AuthClient() = default;

Clock &AuthClient::clock() const
{
    return m_options.clock ? *m_options.clock : Clock::instance();
}

std::optional<User> AuthClient::currentUser() const
{
    if (!m_session)
        return std::nullopt;
    return m_session->user;
}

QMetaObject::Connection
AuthClient::onAuthStateChange(QObject *context, std::function<void(const AuthState &)> listener)
{
    const AuthState current{AuthChangeEvent::InitialSession, m_session};
    QMetaObject::invokeMethod(
        context, [listener, current] { listener(current); }, Qt::QueuedConnection);
    return connect(this, &AuthClient::authStateChanged, context, listener, Qt::QueuedConnection);
}

QCoro::Task<HttpResponse> AuthClient::post(QString path, QVariantMap body, QueryItems query,
                                           QString bearer)
{
    // The client may be gone once the request is built: the send goes on without it.
    const std::shared_ptr<HttpTransport> transport = m_context.transport;
    HttpRequest request = co_await m_context.request("POST", path);
    if (!bearer.isEmpty())
        request.setHeader("Authorization", "Bearer " + bearer.toUtf8());
    QByteArray encoded;
    for (const auto &[key, value] : query) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    if (!encoded.isEmpty())
        request.url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    request.setHeader("Content-Type", "application/json");
    request.body = json::serialize(body);
    HttpResponse response = co_await transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<AuthError>(response.status);
    co_return response;
}

QCoro::Task<User> AuthClient::fetchUser(QString accessToken)
{
    const std::shared_ptr<HttpTransport> transport = m_context.transport;
    HttpRequest request = co_await m_context.request("GET", QStringLiteral("/user"));
    request.setHeader("Authorization", "Bearer " + accessToken.toUtf8());
    const HttpResponse response = co_await transport->send(std::move(request));
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<AuthError>(response.status);
    co_return User::fromJson(json::parseObject(response.body, QStringLiteral("user")));
}

void AuthClient::setSession(const Session &session, AuthChangeEvent event)
{
    m_session = session;
    ++m_version;
    persist();
    Q_EMIT authStateChanged({event, m_session});
}

void AuthClient::clearSession()
{
    const bool had = m_session.has_value();
    m_session.reset();
    ++m_version;
    persist();
    if (had)
        Q_EMIT authStateChanged({AuthChangeEvent::SignedOut, std::nullopt});
}

void AuthClient::persist()
{
    if (!m_options.persistSession || !m_options.storage || m_options.storageKey.isEmpty())
        return;
    if (m_session)
        m_options.storage->write(m_options.storageKey,
                                 QString::fromUtf8(json::serialize(m_session->toJson())));
    else
        m_options.storage->remove(m_options.storageKey);
}

QCoro::Task<void> AuthClient::initialize()
{
    QPointer<AuthClient> self(this);
    if (m_options.persistSession && m_options.storage && !m_options.storageKey.isEmpty() &&
        !m_session) {
        const QString stored = m_options.storage->read(m_options.storageKey);
        if (!stored.isEmpty()) {
            try {
                const Session s = Session::fromJson(
                    json::parseObject(stored.toUtf8(), QStringLiteral("stored session")),
                    clock().now());
                m_session = s;
                ++m_version;
            } catch (const BackendError &e) {
                // An unreadable entry is dropped rather than kept failing every start.
                qDebug().noquote() << "auth: stored session ignored:" << e.text();
                m_options.storage->remove(m_options.storageKey);
            }
        }
    }
    if (m_session && m_session->expiresWithin(clock().now(), kRefreshMarginSeconds)) {
        try {
            co_await refreshSession();
        } catch (const std::exception &e) {
            qDebug().noquote() << "auth: refresh of the restored session failed:" << errorText(e);
        }
        if (!self)
            co_return;
    }
    if (m_options.autoRefreshToken)
        startAutoRefresh();
    Q_EMIT authStateChanged({AuthChangeEvent::InitialSession, m_session});
}

QCoro::Task<AuthResponse> AuthClient::signInWithPassword(QString email, QString password)
{
    QPointer<AuthClient> self(this);
    // Arguments are built before the co_await: GCC 12 refuses braced lists in it
    // (docs/coroutines.md).
    QueryItems query;
    query.append({QStringLiteral("grant_type"), QStringLiteral("password")});
    QVariantMap body;
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    const HttpResponse response = co_await post(QStringLiteral("/token"), body, query);
    if (!self)
        throwDestroyed();
    const Session s = Session::fromJson(json::parseObject(response.body, QStringLiteral("sign-in")),
                                        clock().now());
    setSession(s, AuthChangeEvent::SignedIn);
    co_return AuthResponse{s, s.user};
}

QCoro::Task<AuthResponse> AuthClient::signUp(QString email, QString password, QVariantMap data,
                                             QString emailRedirectTo)
{
    QPointer<AuthClient> self(this);
    QueryItems query;
    if (!emailRedirectTo.isEmpty())
        query.append({QStringLiteral("redirect_to"), emailRedirectTo});
    QVariantMap body;
    body.insert(QStringLiteral("email"), email);
    body.insert(QStringLiteral("password"), password);
    body.insert(QStringLiteral("data"), data);
    const HttpResponse response = co_await post(QStringLiteral("/signup"), body, query);
    if (!self)
        throwDestroyed();
    const QVariantMap reply = json::parseObject(response.body, QStringLiteral("sign-up"));
    // With confirmation at once the reply is a session; otherwise it is the new user.
    if (reply.contains(QStringLiteral("access_token"))) {
        const Session s = Session::fromJson(reply, clock().now());
        setSession(s, AuthChangeEvent::SignedIn);
        co_return AuthResponse{s, s.user};
    }
    co_return AuthResponse{std::nullopt, User::fromJson(reply)};
}

QCoro::Task<void> AuthClient::resetPasswordForEmail(QString email, QString redirectTo)
{
    QueryItems query;
    if (!redirectTo.isEmpty())
        query.append({QStringLiteral("redirect_to"), redirectTo});
    QVariantMap body;
    body.insert(QStringLiteral("email"), email);
    co_await post(QStringLiteral("/recover"), body, query);
}

QCoro::Task<User> AuthClient::updateUser(UserAttributes attributes)
{
    QPointer<AuthClient> self(this);
    const QString token = co_await accessToken();
    if (!self)
        throwDestroyed();
    if (token.isEmpty())
        throw AuthError(QStringLiteral("Auth session missing!"), 0,
                        QStringLiteral("session_missing"));
    QVariantMap body;
    if (attributes.password)
        body.insert(QStringLiteral("password"), *attributes.password);
    if (attributes.data)
        body.insert(QStringLiteral("data"), *attributes.data);

    const std::shared_ptr<HttpTransport> transport = m_context.transport;
    HttpRequest request = co_await m_context.request("PUT", QStringLiteral("/user"));
    request.setHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader("Content-Type", "application/json");
    request.body = json::serialize(body);
    const HttpResponse response = co_await transport->send(std::move(request));
    if (!self)
        throwDestroyed();
    if (!response.isSuccess())
        throw ErrorReply::from(response).toError<AuthError>(response.status);
    const User user = User::fromJson(json::parseObject(response.body, QStringLiteral("user")));
    if (m_session && m_session->user.id == user.id) {
        Session updated = *m_session;
        updated.user = user;
        setSession(updated, AuthChangeEvent::UserUpdated);
    }
    co_return user;
}

QCoro::Task<void> AuthClient::signOut()
{
    QPointer<AuthClient> self(this);
    const std::optional<Session> session = m_session;
    // Local first: the user is signed out here whatever the service says.
    clearSession();
    if (!session)
        co_return;
    QueryItems query;
    query.append({QStringLiteral("scope"), QStringLiteral("local")});
    try {
        co_await post(QStringLiteral("/logout"), QVariantMap(), query, session->accessToken);
    } catch (const std::exception &e) {
        qDebug().noquote() << "auth: sign-out at the service failed:" << errorText(e);
    }
}

QCoro::Task<Session> AuthClient::refreshSession()
{
    if (!m_session)
        throw AuthError(QStringLiteral("Auth session missing!"), 0,
                        QStringLiteral("session_missing"));
    const QString token = m_session->refreshToken;
    const auto running = m_refreshing.constFind(token);
    if (running != m_refreshing.constEnd()) {
        const Deferred<Session> shared = *running;
        co_return co_await shared.wait();
    }
    Deferred<Session> shared;
    m_refreshing.insert(token, shared);
    co_return co_await doRefresh(token, m_version, shared);
}

QCoro::Task<Session> AuthClient::requestRefresh(QString refreshToken)
{
    QPointer<AuthClient> self(this);
    QueryItems query;
    query.append({QStringLiteral("grant_type"), QStringLiteral("refresh_token")});
    QVariantMap body;
    body.insert(QStringLiteral("refresh_token"), refreshToken);
    const HttpResponse response = co_await post(QStringLiteral("/token"), body, query);
    if (!self)
        throwDestroyed();
    co_return Session::fromJson(json::parseObject(response.body, QStringLiteral("refresh")),
                                clock().now());
}

QCoro::Task<Session> AuthClient::doRefresh(QString refreshToken, quint64 version,
                                           Deferred<Session> shared)
{
    QPointer<AuthClient> self(this);
    const Outcome<Session> fresh = co_await outcomeOf(requestRefresh(refreshToken));
    if (!self) {
        shared.reject(std::make_exception_ptr(
            AuthError(QStringLiteral("The authentication client was destroyed"), 0,
                      QStringLiteral("client_destroyed"))));
        throwDestroyed();
    }
    m_refreshing.remove(refreshToken);

    const bool unchanged = version == m_version;
    if (!fresh.ok()) {
        if (unchanged && refusesSession(fresh.error()))
            clearSession();
        shared.reject(fresh.error());
        fresh.rethrow();
    }
    if (!unchanged) {
        // The session changed while the refresh ran (signed out, or signed in again): the
        // result belongs to a session that is gone and is dropped.
        if (!m_session) {
            auto missing = std::make_exception_ptr(AuthError(
                QStringLiteral("Auth session missing!"), 0, QStringLiteral("session_missing")));
            shared.reject(missing);
            std::rethrow_exception(missing);
        }
        shared.resolve(*m_session);
        co_return *m_session;
    }
    setSession(fresh.value(), AuthChangeEvent::TokenRefreshed);
    shared.resolve(fresh.value());
    co_return fresh.value();
}

QCoro::Task<void> AuthClient::refreshIfExpiring()
{
    if (m_session && m_session->expiresWithin(clock().now(), kRefreshMarginSeconds))
        co_await refreshSession();
}

QCoro::Task<QString> AuthClient::accessToken()
{
    QPointer<AuthClient> self(this);
    if (m_session && m_session->expiresWithin(clock().now(), kRefreshMarginSeconds)) {
        try {
            co_await refreshSession();
        } catch (const std::exception &e) {
            // The request goes out with what is left; the service decides.
            qDebug().noquote() << "auth: refresh before a request failed:" << errorText(e);
        }
        if (!self)
            co_return QString();
    }
    co_return m_session ? m_session->accessToken : QString();
}

QCoro::Task<Session> AuthClient::getSessionFromUrl(QUrl url)
{
    QPointer<AuthClient> self(this);
    const QUrlQuery fragment(url.fragment(QUrl::FullyEncoded));
    const QUrlQuery query(url);
    auto value = [&](const QString &key) {
        const QString v = fragment.queryItemValue(key, QUrl::FullyDecoded);
        return v.isEmpty() ? query.queryItemValue(key, QUrl::FullyDecoded) : v;
    };
    const QString error = value(QStringLiteral("error_description"));
    if (!error.isEmpty())
        throw AuthError(error, 0, value(QStringLiteral("error_code")));
    const QString accessToken = value(QStringLiteral("access_token"));
    const QString refreshToken = value(QStringLiteral("refresh_token"));
    bool ok = false;
    const qint64 expiresIn = value(QStringLiteral("expires_in")).toLongLong(&ok);
    if (accessToken.isEmpty() || refreshToken.isEmpty() || !ok)
        throw AuthError(QStringLiteral("No session in the link"), 0,
                        QStringLiteral("session_missing"));
    const User user = co_await fetchUser(accessToken);
    if (!self)
        throwDestroyed();
    Session s;
    s.accessToken = accessToken;
    s.refreshToken = refreshToken;
    s.tokenType = value(QStringLiteral("token_type"));
    s.expiresAt = clock().now().addSecs(expiresIn);
    s.user = user;
    setSession(s, value(QStringLiteral("type")) == QLatin1String("recovery")
                      ? AuthChangeEvent::PasswordRecovery
                      : AuthChangeEvent::SignedIn);
    co_return s;
}

void AuthClient::startAutoRefresh()
{
    m_tick.start();
}

void AuthClient::stopAutoRefresh()
{
    m_tick.stop();
}

} // namespace brisq::backend

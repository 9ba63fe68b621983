#pragma once

#include "platform/backend_client/auth/Session.h"
#include "platform/backend_client/common/Clock.h"
#include "platform/backend_client/common/Deferred.h"
#include "platform/backend_client/common/ServiceContext.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

namespace brisq::backend {

class SessionStorage;

enum class AuthChangeEvent {
    InitialSession,
    SignedIn,
    SignedOut,
    TokenRefreshed,
    UserUpdated,
    PasswordRecovery,
};

struct AuthState {
    AuthChangeEvent event = AuthChangeEvent::InitialSession;
    std::optional<Session> session;
};

// A sign-in or sign-up result. A sign-up that needs e-mail confirmation has a user and no
// session.
struct AuthResponse {
    std::optional<Session> session;
    std::optional<User> user;
};

// What updateUser changes; absent fields are left as they are. `data` is merged into the
// user's metadata by the service.
struct UserAttributes {
    std::optional<QString> password;
    std::optional<QVariantMap> data;
};

struct AuthOptions {
    bool autoRefreshToken = true;
    bool persistSession = true;
    bool detectSessionInUrl = true;
    // Where the session is kept between runs (nullptr: not kept) and under which key.
    SessionStorage *storage = nullptr;
    QString storageKey;
    Clock *clock = nullptr; // nullptr: Clock::instance()
};

// The authentication client: password sign-in and sign-up, reset mail, user update,
// sign-out, the current session and its refresh, and the state stream.
//
// Refresh: at most one refresh request per refresh token is in flight; later callers share
// it. A result is applied only when the session did not change meanwhile (sign-out, another
// sign-in). A failed refresh signs out only when the service refused the token (a 4xx
// answer) and the session is still the one that was refreshed; network trouble and server
// errors keep the session for the next try. With autoRefreshToken, a 10-second tick refreshes
// the session once it expires within 30 seconds.
//
//   auth.onAuthStateChange(this, [](const AuthState &s) { ... });   // current state first
//   AuthResponse r = co_await auth.signInWithPassword(email.trimmed(), password);
//   co_await auth.signOut();
class AuthClient : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRefreshMarginSeconds = 30;
    static constexpr std::chrono::seconds kRefreshTick{10};

    // context.baseUrl: the service address (http://host/auth/v1). context.accessToken unused.
    AuthClient(ServiceContext context, AuthOptions options, QObject *parent = nullptr);
    ~AuthClient() override;

    // Restores the stored session, refreshing it first when it has expired; a refresh that
    // fails for network reasons keeps it for the next try. Starts the refresh tick.
    QCoro::Task<void> initialize();

    const std::optional<Session> &currentSession() const { return m_session; }
    std::optional<User> currentUser() const;

    // Calls `listener` (queued, on the context's thread) with the current state first
    // (InitialSession), then with every change until the context is destroyed or the
    // connection is broken.
    QMetaObject::Connection onAuthStateChange(QObject *context,
                                              std::function<void(const AuthState &)> listener);

    QCoro::Task<AuthResponse> signInWithPassword(QString email, QString password);
    QCoro::Task<AuthResponse> signUp(QString email, QString password, QVariantMap data = {},
                                     QString emailRedirectTo = {});
    QCoro::Task<void> resetPasswordForEmail(QString email, QString redirectTo = {});
    QCoro::Task<User> updateUser(UserAttributes attributes);
    // Clears the local session and the stored one whatever the service answers; the
    // service's own failure is not reported (the session is gone here either way).
    QCoro::Task<void> signOut();

    QCoro::Task<Session> refreshSession();
    // The tick's work: refreshes when the session expires within the margin.
    QCoro::Task<void> refreshIfExpiring();
    // The access token for a request, refreshed first when it is about to expire; empty
    // without a session.
    QCoro::Task<QString> accessToken();

    // A session delivered in an opened link (implicit flow: #access_token=...&refresh_token=
    // ...&expires_in=...&type=...). Emits SignedIn, or PasswordRecovery for type=recovery.
    QCoro::Task<Session> getSessionFromUrl(QUrl url);

    void startAutoRefresh();
    void stopAutoRefresh();

Q_SIGNALS:
    void authStateChanged(const brisq::backend::AuthState &state);

private:
    using QueryItems = QList<QPair<QString, QString>>;
    QCoro::Task<HttpResponse> post(QString path, QVariantMap body, QueryItems query = {},
                                   QString bearer = {});
    QCoro::Task<User> fetchUser(QString accessToken);
    void setSession(const Session &session, AuthChangeEvent event);
    void clearSession();
    void persist();
    Clock &clock() const;
    // The refresh request and its session; fails as the request fails.
    QCoro::Task<Session> requestRefresh(QString refreshToken);
    QCoro::Task<Session> doRefresh(QString refreshToken, quint64 version, Deferred<Session> shared);

    ServiceContext m_context;
    AuthOptions m_options;
    std::optional<Session> m_session;
    quint64 m_version = 0; // bumped on every change of m_session
    QHash<QString, Deferred<Session>> m_refreshing;
    QTimer m_tick;
};

} // namespace brisq::backend

Q_DECLARE_METATYPE(brisq::backend::AuthState)

#pragma once

#include "backend/common/Expected.h"
#include "backend/db/DbConnection.h"
#include "backend/gateway/auth/AuthThrottle.h"
#include "backend/gateway/auth/Outbox.h"
#include "backend/gateway/server/HttpReply.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrl>

namespace brisq::server::auth {

struct AuthSettings {
    QByteArray jwtSecret;
    // The address the gateway serves (links in e-mails point to its /auth/v1/verify).
    QUrl publicUrl;
    // Sign-up returns no session until the address is confirmed through the e-mail's link.
    bool requireEmailConfirmation = false;
    // Redirect targets the e-mail links may send to (prefixes); any other redirect_to is
    // dropped, so a link's tokens never go to a site we do not know.
    QStringList allowedRedirects;
    qint64 accessTokenSeconds = 3600;
};

// What one request brings beside its body.
struct AuthRequest {
    QJsonObject body;
    QString redirectTo;
    QString clientAddress;
    QString userAgent;
    bool versionedErrors = false;
    QJsonObject claims; // of the verified bearer token (user endpoints)
};

// The /auth/v1 operations, each run on a worker's database connection as the superuser; the
// API roles have no access to the auth schema. Replies carry the hosted service's shapes.
class AuthService {
public:
    AuthService(AuthSettings settings, Outbox outbox, AuthThrottle &throttle);

    HttpReply signUp(DbConnection &db, const AuthRequest &request) const;
    HttpReply passwordGrant(DbConnection &db, const AuthRequest &request) const;
    HttpReply refreshGrant(DbConnection &db, const AuthRequest &request) const;
    HttpReply getUser(DbConnection &db, const AuthRequest &request) const;
    HttpReply updateUser(DbConnection &db, const AuthRequest &request) const;
    // Recovery is answered `{}` before any work on the address (see AuthRoutes): only a
    // malformed address is refused, from the request alone. recover() then does the work:
    // a token and a mail for an address with an account, nothing otherwise; failures are
    // logged.
    std::optional<HttpReply> recoveryRefusal(const AuthRequest &request) const;
    void recover(DbConnection &db, const AuthRequest &request) const;
    HttpReply logout(DbConnection &db, const AuthRequest &request, const QString &scope) const;
    HttpReply verify(DbConnection &db, const AuthRequest &request, const QString &type,
                     const QString &token) const;

    // The throttled operations, refused on the event loop before any database work.
    enum class Throttled { SignIn, SignUp, Recovery };
    // The refusal when the request's client (or account, or e-mail address) has used up its
    // share of `operation`; counts the sign-up or the mail otherwise. A sign-in is only
    // looked at here: it is counted when its password check begins.
    std::optional<HttpReply> throttled(Throttled operation, const AuthRequest &request) const;

    // `redirectTo` when the e-mail links may lead there (--allow-redirect), else empty.
    QString allowedRedirect(const QString &redirectTo) const;

private:
    // The session's JSON, else the answer to give.
    Expected<QJsonObject, HttpReply> issueSession(DbConnection &db, const QString &userId,
                                                  const AuthRequest &request) const;
    QJsonObject sessionJson(const QJsonObject &user, const QString &sessionId,
                            const QByteArray &refreshToken) const;
    std::optional<HttpReply> checkUserToken(DbConnection &db, const AuthRequest &request,
                                            QJsonObject *user) const;
    QString verifyLink(const QByteArray &token, const QString &type, const QString &market,
                       const QString &redirectTo) const;

    AuthSettings m_settings;
    Outbox m_outbox;
    std::optional<HttpReply> mailThrottled(const AuthRequest &request, const QString &email) const;

    AuthThrottle &m_throttle;
};

} // namespace brisq::server::auth

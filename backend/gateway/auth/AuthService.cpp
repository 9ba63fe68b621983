/*
 * Implements sign-up, password and refresh-token sign-in, user lookup and update, password
 * recovery, logout and mailed-link verification against the auth.users, auth.sessions and
 * auth.refresh_tokens tables, answering each call as an HttpReply in the hosted service's error
 * shape. The routes call throttled() first, then run one operation with a DbConnection on a
 * database worker. Successful grants go through issueSession, which stores a session and a hashed
 * refresh token inside the caller's transaction, and through sessionJson, which signs the access
 * token. Refresh tokens are stored only as hashes; each rotation's child is derived from its
 * parent with the JWT secret. The throttle is shared by reference across calls, and mails go to
 * the outbox before the transaction commits.
 */
#include "backend/gateway/auth/AuthService.h"

#include "backend/db/DbTransaction.h"
#include "backend/gateway/auth/AccountMails.h"
#include "backend/gateway/auth/AuthError.h"
#include "backend/gateway/auth/MailedLinks.h"
#include "backend/gateway/auth/PasswordRules.h"
#include "backend/gateway/keys/Jwt.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#include <algorithm>

namespace brisq::server::auth {

namespace {

// The user as the hosted service shows it, rendered by PostgreSQL from auth.users `u`.
const QString kUserJson = QStringLiteral(
    "json_build_object('id', u.id, 'aud', u.aud, 'role', u.role, 'email', u.email,"
    " 'email_confirmed_at', u.email_confirmed_at, 'phone', coalesce(u.phone, ''),"
    " 'confirmation_sent_at', u.confirmation_sent_at, 'confirmed_at', u.confirmed_at,"
    " 'recovery_sent_at', u.recovery_sent_at, 'last_sign_in_at', u.last_sign_in_at,"
    " 'app_metadata', u.raw_app_meta_data, 'user_metadata', u.raw_user_meta_data,"
    " 'identities', '[]'::json, 'created_at', u.created_at, 'updated_at', u.updated_at,"
    " 'is_anonymous', u.is_anonymous)");

// Hashed against the sent password when no account matches, so a miss costs one crypt call just
// like a hit; the result of that call is never compared with anything.
const char *const kDummyHash = "$2a$10$0123456789012345678901uR3JcFGpQ8Y5l8Wf6DHW8rYk2tMnZ2a";

// A rotated refresh token used again this soon after its rotation is a second window or a
// parallel call of the same client, not a leak: it gets the session its first use got, as
// the hosted service allows by default.
constexpr int kRefreshReuseSeconds = 10;

// The token that replaces `parent` on rotation. Derived rather than drawn, so that a reuse
// within the interval can be given the same child again while only hashes are stored; only
// the parent's holder can derive it (the secret never leaves the gateway).
QByteArray childRefreshToken(const QByteArray &parent, const QByteArray &secret)
{
    // HMAC-SHA256 over "refresh-child:" followed by the parent, keyed with the JWT secret, then
    // base64url-encoded; the same parent and secret always give the same child, so two refreshes
    // with token T both come out with the same child C.
    return jwt::base64Url(
        QMessageAuthenticationCode::hash("refresh-child:" + parent, secret,
                                         QCryptographicHash::Sha256));
}

// A null cell becomes an empty string, which does not parse, so the result is an empty object;
// JSON that is not an object also gives an empty object.
QJsonObject objectOf(const DbValue &text)
{
    return QJsonDocument::fromJson(text.value_or(QString()).toUtf8()).object();
}

QString normalisedEmail(const QJsonObject &body)
{
    return body.value(QLatin1String("email")).toString().trimmed().toLower();
}

// No control characters: a NUL would end the address early on its way to the database.
bool looksLikeEmail(const QString &email)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[^@\\s\\x{0}-\\x{1f}\\x{7f}]+@[^@\\s\\x{0}-\\x{1f}\\x{7f}]+"
                       "\\.[^@\\s\\x{0}-\\x{1f}\\x{7f}]+$"));
    // The length is checked first, so an address of 256 characters is refused without running the
    // pattern.
    return email.size() <= 255 && pattern.match(email).hasMatch();
}

// Passes the request's versionedErrors flag on, so every refusal in this file takes the error
// shape the caller asked for.
HttpReply failed(const AuthRequest &request, int status, const char *code, const char *message)
{
    return error(status, QString::fromLatin1(code), QString::fromLatin1(message),
                 request.versionedErrors);
}

// The SQL state and message are only logged; clients always get the same generic 500 text, and
// nothing is logged when no cause is given.
HttpReply databaseFailure(const AuthRequest &request, const DbError &cause = {})
{
    if (cause.isError())
        qWarning("auth: database error %s: %s", qPrintable(cause.sqlState),
                 qPrintable(cause.message));
    return failed(request, 500, "unexpected_failure", "Database error querying schema");
}

// Whole seconds since the epoch, the unit used for both the throttle clock and the token iat/exp
// claims.
qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

HttpReply overRequestLimit(const AuthRequest &request)
{
    return failed(request, 429, "over_request_rate_limit", "Request rate limit reached");
}

// JSON values: a NUL anywhere would be cut short (and jsonb refuses \u0000 outright).
bool jsonHasNul(const QJsonValue &value)
{
    // Strings are checked directly, arrays item by item, objects by both key and value; numbers,
    // booleans, null and undefined hold no text and give false.
    if (value.isString())
        return hasNul(value.toString());
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [](const QJsonValue &item) { return jsonHasNul(item); });
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (hasNul(it.key()) || jsonHasNul(it.value()))
                return true;
    }
    return false;
}

HttpReply nulRefusal(const AuthRequest &request, const char *what)
{
    // A 422 naming the field, e.g. "Password must not contain the NUL character".
    return error(422, QStringLiteral("validation_failed"),
                 QStringLiteral("%1 must not contain the NUL character").arg(QLatin1String(what)),
                 request.versionedErrors);
}

// The hosted service's refusal of a password, none when it has no problem.
std::optional<HttpReply> passwordRefusal(const AuthRequest &request, PasswordProblem problem)
{
    // TooLong breaks out to the shared last return, which is also what any value outside the
    // listed enumerators gets.
    switch (problem) {
    case PasswordProblem::None:
        return std::nullopt;
    case PasswordProblem::Nul:
        return nulRefusal(request, "Password");
    case PasswordProblem::TooShort:
        return failed(request, 422, "weak_password", "Password should be at least 6 characters.");
    case PasswordProblem::TooLong:
        break;
    }
    return failed(request, 422, "validation_failed",
                  "Password cannot be longer than 72 characters (bytes in UTF-8)");
}

// A password given to sign in: one holding a NUL was never stored as sent.
std::optional<HttpReply> signInPasswordRefusal(const AuthRequest &request, const QString &password)
{
    return passwordRefusal(request, signInPasswordProblem(password));
}

std::optional<HttpReply> newPasswordRefusal(const AuthRequest &request, const QString &password)
{
    // Used by sign-up and updateUser, before a password is hashed and stored.
    return passwordRefusal(request, newPasswordProblem(password));
}

// User metadata: an object (or nothing) without NUL characters.
std::optional<HttpReply> userDataRefusal(const AuthRequest &request, const QJsonValue &data,
                                         bool nullAllowed)
{
    // Undefined always passes; null passes only when nullAllowed is set (sign-up), so updateUser
    // refuses "data": null with 400; arrays, strings and numbers are refused in both cases.
    if (!data.isUndefined() && !(nullAllowed && data.isNull()) && !data.isObject())
        return failed(request, 400, "validation_failed", "The user data must be a JSON object");
    // Undefined and null contain no text, so this only refuses objects.
    if (jsonHasNul(data))
        return nulRefusal(request, "The user data");
    return std::nullopt;
}

} // namespace

// The throttle is held by reference, so it must outlive the service, and its counters are shared
// by every call.
AuthService::AuthService(AuthSettings settings, Outbox outbox, AuthThrottle &throttle)
    : m_settings(std::move(settings))
    , m_outbox(std::move(outbox))
    , m_throttle(throttle)
{
}

// Runs before the operation. SignIn only asks whether a sign-in is allowed; the attempt is counted
// later, in passwordGrant's beginSignIn.
std::optional<HttpReply> AuthService::throttled(Throttled operation,
                                                const AuthRequest &request) const
{
    const QString email = normalisedEmail(request.body);
    switch (operation) {
    case Throttled::SignIn:
        if (m_throttle.signInAllowed(email, request.clientAddress, now()))
            return std::nullopt;
        return overRequestLimit(request);
    case Throttled::SignUp:
        // The per-address sign-up count comes first; a mail count is only taken when confirmation
        // is required, since only then is a mail sent, and only for well-formed addresses, which
        // signUp would refuse anyway.
        if (!m_throttle.admitSignUp(request.clientAddress, now()))
            return overRequestLimit(request);
        if (m_settings.requireEmailConfirmation && looksLikeEmail(email))
            return mailThrottled(request, email);
        return std::nullopt;
    case Throttled::Recovery:
        // Unknown addresses count too, so the answers tell nobody who has an account.
        if (!looksLikeEmail(email))
            return std::nullopt;
        return mailThrottled(request, email);
    }
    // Reached only for a value outside the listed enumerators, which is let through.
    return std::nullopt;
}

std::optional<HttpReply> AuthService::mailThrottled(const AuthRequest &request,
                                                    const QString &email) const
{
    // Admission depends on both the client address and the recipient; the refusal text comes from
    // the admission itself.
    const AuthThrottle::MailAdmission admission =
        m_throttle.admitMail(request.clientAddress, email, now());
    if (admission.admitted())
        return std::nullopt;
    return error(429, QStringLiteral("over_email_send_rate_limit"), admission.refusalMessage(),
                 request.versionedErrors);
}

QJsonObject AuthService::sessionJson(const QJsonObject &user, const QString &sessionId,
                                     const QByteArray &refreshToken) const
{
    // With accessTokenSeconds 3600 and issuedAt 1000, exp and expires_at are 4600 and expires_in
    // is 3600.
    const qint64 issuedAt = now();
    const qint64 expiresAt = issuedAt + m_settings.accessTokenSeconds;
    const QJsonObject claims{
        {QStringLiteral("aud"), QStringLiteral("authenticated")},
        {QStringLiteral("exp"), double(expiresAt)},
        {QStringLiteral("iat"), double(issuedAt)},
        {QStringLiteral("iss"), m_settings.publicUrl.toString() + QStringLiteral("/auth/v1")},
        {QStringLiteral("sub"), user.value(QLatin1String("id"))},
        {QStringLiteral("email"), user.value(QLatin1String("email"))},
        {QStringLiteral("phone"), user.value(QLatin1String("phone"))},
        {QStringLiteral("app_metadata"), user.value(QLatin1String("app_metadata"))},
        {QStringLiteral("user_metadata"), user.value(QLatin1String("user_metadata"))},
        {QStringLiteral("role"), QStringLiteral("authenticated")},
        {QStringLiteral("aal"), QStringLiteral("aal1")},
        {QStringLiteral("amr"),
         QJsonArray{QJsonObject{{QStringLiteral("method"), QStringLiteral("password")},
                                {QStringLiteral("timestamp"), double(issuedAt)}}}},
        {QStringLiteral("session_id"), sessionId},
        {QStringLiteral("is_anonymous"), false}};
    // The one place the plain refresh token goes into a reply; the caller has already stored its
    // hash.
    return {{QStringLiteral("access_token"),
             QString::fromLatin1(jwt::sign(claims, m_settings.jwtSecret))},
            {QStringLiteral("token_type"), QStringLiteral("bearer")},
            {QStringLiteral("expires_in"), double(m_settings.accessTokenSeconds)},
            {QStringLiteral("expires_at"), double(expiresAt)},
            {QStringLiteral("refresh_token"), QString::fromLatin1(refreshToken)},
            {QStringLiteral("user"), user}};
}

// Inside the caller's transaction: a new session with its first refresh token.
Expected<QJsonObject, HttpReply> AuthService::issueSession(DbConnection &db, const QString &userId,
                                                           const AuthRequest &request) const
{
    // Records the client's user agent and address with the session; the returned id also becomes
    // the session_id claim.
    const DbResult session = db.exec(
        QStringLiteral("insert into auth.sessions (user_id, user_agent, ip) values ($1, $2, $3)"
                       " returning id"),
        {userId, request.userAgent, request.clientAddress});
    // Only tokenHash of this is stored; the plain form goes to the client.
    const QByteArray refreshToken = jwt::randomToken(32);
    // Each step runs only when the one before succeeded and otherwise carries that failed result
    // forward, so the single check below sees the first error.
    const DbResult token =
        session.ok()
            ? db.exec(QStringLiteral("insert into auth.refresh_tokens"
                                     " (token, user_id, session_id) values ($1, $2, $3)"),
                      {tokenHash(refreshToken), userId, session.scalar().value_or(QString())})
            : session;
    const DbResult user =
        token.ok() ? db.exec(QStringLiteral("update auth.users u set last_sign_in_at = now()"
                                            " where id = $1 returning ") +
                                 kUserJson,
                             {userId})
                   : token;
    // A missing user row is treated as a database failure as well, and the session is not
    // returned.
    if (!user.ok() || user.rowCount() != 1)
        return databaseFailure(request, user.error());
    // The first insert's scalar is the new session id.
    return sessionJson(objectOf(user.scalar()), session.scalar().value_or(QString()), refreshToken);
}

QString AuthService::allowedRedirect(const QString &redirectTo) const
{
    // StrictMode rejects malformed URLs, and empty, invalid or relative targets give an empty
    // string, which callers read as no redirect.
    const QUrl target(redirectTo, QUrl::StrictMode);
    if (redirectTo.isEmpty() || !target.isValid() || target.isRelative())
        return {};
    for (const QString &allowed : m_settings.allowedRedirects) {
        const QUrl base(allowed);
        if (target.scheme() == base.scheme() && target.host() == base.host() &&
            target.port() == base.port() && target.path().startsWith(base.path()))
            return redirectTo;
    }
    return {};
}

QString AuthService::verifyLink(const QByteArray &token, const QString &type,
                                const QString &market, const QString &redirectTo) const
{
    // The redirect is filtered first, so a disallowed target is dropped from the link rather than
    // refused; the mail language follows the market.
    return mailedLink(m_settings.publicUrl, token, type, mailLanguageOf(market),
                      allowedRedirect(redirectTo));
}

HttpReply AuthService::signUp(DbConnection &db, const AuthRequest &request) const
{
    const QString email = normalisedEmail(request.body);
    const QString password = request.body.value(QLatin1String("password")).toString();
    const QJsonValue data = request.body.value(QLatin1String("data"));
    // Checked in this order, and the first failure answers: email format, empty password, password
    // rules, then user data.
    if (!looksLikeEmail(email))
        return failed(request, 400, "validation_failed",
                      "Unable to validate email address: invalid format");
    if (password.isEmpty())
        return failed(request, 400, "validation_failed", "Signup requires a valid password");
    if (auto refused = newPasswordRefusal(request, password))
        return *refused;
    if (auto refused = userDataRefusal(request, data, true))
        return *refused;

    // Without required confirmation the user is confirmed at once and gets a session; otherwise
    // only a mailed token is made.
    const bool confirmNow = !m_settings.requireEmailConfirmation;
    const QByteArray confirmation = confirmNow ? QByteArray() : jwt::randomToken(32);
    // The user insert, and then either the first session or the mailed token, commit together; an
    // early return leaves the transaction uncommitted.
    DbTransaction transaction(db);
    if (!transaction.begun().ok())
        return databaseFailure(request);
    // Passwords are hashed in the database with bcrypt at cost 10. A missing or null data becomes
    // an empty map, i.e. '{}'. $4 sets email_confirmed_at and a non-null $5 sets
    // confirmation_sent_at. Column 0 is the id and column 1 the user JSON.
    const DbResult inserted = db.exec(
        QStringLiteral(
            "insert into auth.users as u (email, encrypted_password, raw_user_meta_data,"
            " email_confirmed_at, confirmation_token, confirmation_sent_at)"
            " values ($1, extensions.crypt($2, extensions.gen_salt('bf', 10)), $3::jsonb,"
            " case when $4::boolean then now() end, $5::text,"
            " case when $5::text is not null then now() end)"
            " returning u.id, ") +
            kUserJson,
        {email, password, data.isObject() ? QVariant(data.toObject()) : QVariant(QVariantMap()),
         confirmNow, confirmation.isEmpty() ? QVariant() : QVariant(tokenHash(confirmation))});
    if (!inserted.ok()) {
        // 23505 is PostgreSQL's unique violation, so a second sign-up with the same address gets
        // 422 rather than 500.
        if (inserted.error().sqlState == QLatin1String("23505"))
            return failed(request, 422, "user_already_exists", "User already registered");
        qWarning("sign-up refused by the database: %s", qPrintable(inserted.error().message));
        return failed(request, 500, "unexpected_failure", "Database error saving new user");
    }
    const QString userId = inserted.value(0, 0).value_or(QString());
    // Confirmation is off: the reply is a full session issued in the same transaction.
    if (confirmNow) {
        const Expected<QJsonObject, HttpReply> issued = issueSession(db, userId, request);
        if (!issued.ok())
            return issued.error();
        if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
            return databaseFailure(request, committed.error());
        return HttpReply::json(200, issued.value());
    }
    // The account rows are made after the insert: the market is the sign-up's own.
    const QString market = data.toObject().value(QLatin1String("market")).toString();
    const QString link =
        verifyLink(confirmation, QStringLiteral("signup"), market, request.redirectTo);
    const AccountMail mail = confirmationMail(market, link);
    // The mail is written before the commit, so if the outbox refuses it no account is left
    // waiting for a mail that was never written.
    if (!m_outbox.write(QStringLiteral("confirmation"), email, mail.subject, mail.body))
        return failed(request, 500, "unexpected_failure", "Error sending confirmation email");
    if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
        return databaseFailure(request, committed.error());
    // With confirmation required, the reply is the user alone and has no session.
    return HttpReply::json(200, objectOf(inserted.value(0, 1)));
}

HttpReply AuthService::passwordGrant(DbConnection &db, const AuthRequest &request) const
{
    const QString email = normalisedEmail(request.body);
    const QString password = request.body.value(QLatin1String("password")).toString();
    // Checked on the normalised address, so one made only of spaces counts as empty.
    if (email.isEmpty() || password.isEmpty())
        return failed(request, 400, "validation_failed",
                      "An email address and a password are required");
    if (hasNul(email))
        return nulRefusal(request, "The email address");
    if (auto refused = signInPasswordRefusal(request, password))
        return *refused;
    // Counted before the password is checked, so guesses sent in parallel are counted too.
    AuthThrottle::SignInAttempt attempt =
        m_throttle.beginSignIn(email, request.clientAddress, now());
    if (!attempt.admitted())
        return overRequestLimit(request);
    // The columns are the id, whether the password matches (crypt with the stored hash as salt),
    // whether the address is confirmed, and whether the user is banned. Deleted accounts and those
    // without a password never match.
    const DbResult found = db.exec(
        QStringLiteral("select id, encrypted_password = extensions.crypt($2, encrypted_password),"
                       " email_confirmed_at is not null, coalesce(banned_until > now(), false)"
                       " from auth.users where lower(email) = $1 and deleted_at is null"
                       " and encrypted_password is not null"),
        {email, password});
    if (!found.ok())
        return databaseFailure(request, found.error());
    if (found.rowCount() == 0) {
        // Same work as for a known address, so timing does not tell which addresses exist.
        db.exec(QStringLiteral("select extensions.crypt($1, $2)"),
                {password, QString::fromLatin1(kDummyHash)});
    }
    // "t" is PostgreSQL's text form of true. An unknown address and a wrong password get the same
    // reply.
    if (found.rowCount() == 0 || found.value(0, 1) != QStringLiteral("t")) {
        attempt.failed();
        return failed(request, 400, "invalid_credentials", "Invalid login credentials");
    }
    // Counted as a success once the password is right; confirmation and bans are only reported
    // after that, so they are never shown to a wrong guess.
    attempt.succeeded();
    if (found.value(0, 2) != QStringLiteral("t"))
        return failed(request, 400, "email_not_confirmed", "Email not confirmed");
    if (found.value(0, 3) == QStringLiteral("t"))
        return failed(request, 400, "user_banned", "User is banned");
    // Keeps the session insert, the token insert and the last_sign_in_at update together.
    DbTransaction transaction(db);
    const Expected<QJsonObject, HttpReply> issued =
        issueSession(db, found.value(0, 0).value_or(QString()), request);
    if (!issued.ok())
        return issued.error();
    if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
        return databaseFailure(request, committed.error());
    return HttpReply::json(200, issued.value());
}

HttpReply AuthService::refreshGrant(DbConnection &db, const AuthRequest &request) const
{
    // The token is taken as sent and compared with stored rows only through its hash.
    const QByteArray token = request.body.value(QLatin1String("refresh_token")).toString().toUtf8();
    if (token.isEmpty())
        return failed(request, 400, "validation_failed", "A refresh_token is required");
    DbTransaction transaction(db);
    // The columns are id, revoked, session, user, whether the user is usable (not deleted and not
    // banned, with no ban counting as usable), and whether the token was revoked within the last
    // kRefreshReuseSeconds. "for update of rt" makes parallel refreshes of one token run one after
    // another.
    const DbResult found = db.exec(
        QStringLiteral(
            "select rt.id, rt.revoked, rt.session_id, rt.user_id,"
            " u.deleted_at is null and coalesce(u.banned_until <= now(), true),"
            " rt.revoked and rt.updated_at > now() - make_interval(secs => $2)"
            " from auth.refresh_tokens rt join auth.users u on u.id = rt.user_id"
            " where rt.token = $1 for update of rt"),
        {tokenHash(token), kRefreshReuseSeconds});
    if (!found.ok())
        return databaseFailure(request, found.error());
    if (found.rowCount() == 0)
        return failed(request, 400, "refresh_token_not_found",
                      "Invalid Refresh Token: Refresh Token Not Found");
    const QString sessionId = found.value(0, 2).value_or(QString());
    const QString userId = found.value(0, 3).value_or(QString());
    // The same child serves both as the next token of a fresh rotation and as the answer to a
    // reuse.
    const QByteArray child = childRefreshToken(token, m_settings.jwtSecret);
    bool reusedAtOnce = false;
    // Example: T is rotated to C at t=0. T sent again at t=4 finds C unrevoked, so it is answered
    // with C. At t=15 column 5 is false, and T counts as already used.
    if (found.value(0, 5) == QStringLiteral("t")) {
        // Its child, unless that was used or revoked since. Asked in a statement of its own so
        // that a parallel refresh which waited for the row lock sees the child just committed.
        const DbResult child = db.exec(
            QStringLiteral("select exists (select from auth.refresh_tokens where token = $1"
                           " and not revoked)"),
            {tokenHash(childRefreshToken(token, m_settings.jwtSecret))});
        if (!child.ok())
            return databaseFailure(request, child.error());
        reusedAtOnce = child.scalar() == QStringLiteral("t");
    }
    // The token is revoked and this is not an allowed reuse, which includes a recent reuse whose
    // child has already been used or revoked.
    if (found.value(0, 1) == QStringLiteral("t") && !reusedAtOnce) {
        // A rotated token used again: someone else may hold the chain, so the whole session's
        // tokens are revoked.
        db.exec(QStringLiteral("update auth.refresh_tokens set revoked = true, updated_at = now()"
                               " where session_id = $1"),
                {sessionId});
        static_cast<void>(transaction.commit()); // the refusal stands either way
        return failed(request, 400, "refresh_token_already_used",
                      "Invalid Refresh Token: Already Used");
    }
    // Checked after the reuse test and before anything is written, so a banned or deleted user's
    // token is not rotated.
    if (found.value(0, 4) != QStringLiteral("t"))
        return failed(request, 400, "user_banned", "User is banned");
    // Reused within the interval: its child, still unused, is the answer again.
    const DbResult rotated =
        reusedAtOnce
            ? db.exec(QStringLiteral("select 1"))
            : db.exec(QStringLiteral(
                          "with old as (update auth.refresh_tokens set revoked = true,"
                          " updated_at = now() where id = $1 returning token)"
                          " insert into auth.refresh_tokens (token, user_id, session_id, parent)"
                          " select $2, $3, $4, old.token from old"),
                      {found.value(0, 0).value_or(QString()), tokenHash(child), userId,
                       sessionId});
    // Marks the session as refreshed in the same transaction as the rotation.
    const DbResult touched =
        rotated.ok() ? db.exec(QStringLiteral("update auth.sessions set refreshed_at = now(),"
                                              " updated_at = now() where id = $1"),
                               {sessionId})
                     : rotated;
    const DbResult user = touched.ok()
                              ? db.exec(QStringLiteral("select ") + kUserJson +
                                            QStringLiteral(" from auth.users u where id = $1"),
                                        {userId})
                              : touched;
    if (!user.ok() || user.rowCount() != 1)
        return databaseFailure(request, user.error());
    if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
        return databaseFailure(request, committed.error());
    // The session id stays the same; only the refresh token changes.
    return HttpReply::json(200, sessionJson(objectOf(user.scalar()), sessionId, child));
}

// The bearer must be a user's access token whose user and session still exist.
std::optional<HttpReply> AuthService::checkUserToken(DbConnection &db, const AuthRequest &request,
                                                     QJsonObject *user) const
{
    const QString sub = request.claims.value(QLatin1String("sub")).toString();
    // QUuid of a string that is not a UUID is null, so a missing or malformed sub is refused
    // before any query.
    if (QUuid(sub).isNull())
        return failed(request, 403, "bad_jwt", "invalid claim: missing sub claim");
    // The second column is true when the session_id claim is empty, or when it names a session of
    // this user; deleted users are not found.
    const DbResult found = db.exec(
        QStringLiteral("select ") + kUserJson +
            QStringLiteral(", ($2 = '' or exists (select from auth.sessions s"
                           " where s.id::text = $2 and s.user_id = u.id))"
                           " from auth.users u where u.id = $1::uuid and u.deleted_at is null"),
        {sub, request.claims.value(QLatin1String("session_id")).toString()});
    if (!found.ok())
        return databaseFailure(request, found.error());
    if (found.rowCount() == 0)
        return failed(request, 403, "user_not_found", "User from sub claim in JWT does not exist");
    if (found.value(0, 1) != QStringLiteral("t"))
        return failed(request, 403, "session_not_found",
                      "Session from session_id claim in JWT does not exist");
    *user = objectOf(found.value(0, 0));
    return std::nullopt;
}

HttpReply AuthService::getUser(DbConnection &db, const AuthRequest &request) const
{
    QJsonObject user;
    if (auto refused = checkUserToken(db, request, &user))
        return *refused;
    return HttpReply::json(200, user);
}

HttpReply AuthService::updateUser(DbConnection &db, const AuthRequest &request) const
{
    QJsonObject user;
    if (auto refused = checkUserToken(db, request, &user))
        return *refused;
    const QJsonValue password = request.body.value(QLatin1String("password"));
    const QJsonValue data = request.body.value(QLatin1String("data"));
    const QJsonValue email = request.body.value(QLatin1String("email"));
    // A password sent as a number, boolean or object is answered as weak_password.
    if (!password.isUndefined() && !password.isString())
        return failed(request, 422, "weak_password", "Password should be at least 6 characters.");
    if (password.isString())
        if (auto refused = newPasswordRefusal(request, password.toString()))
            return *refused;
    // Null is not allowed here, so "data": null is refused with 400.
    if (auto refused = userDataRefusal(request, data, false))
        return *refused;
    // The email may be sent only if, once trimmed and lower-cased, it equals the stored address.
    if (!email.isUndefined() &&
        email.toString().trimmed().toLower() != user.value(QLatin1String("email")).toString())
        return failed(request, 422, "email_change_not_supported",
                      "Changing the email address is not supported");
    // Metadata keys are merged; a key sent as null is removed.
    const DbResult updated = db.exec(
        QStringLiteral(
            "update auth.users u set"
            " encrypted_password = case when $2::text is null then encrypted_password"
            "  else extensions.crypt($2, extensions.gen_salt('bf', 10)) end,"
            " raw_user_meta_data = case when $3::jsonb is null then raw_user_meta_data"
            "  else (select coalesce(jsonb_object_agg(key, value), '{}'::jsonb)"
            "   from jsonb_each(raw_user_meta_data || $3::jsonb) where value <> 'null'::jsonb) end,"
            " updated_at = now() where id = $1::uuid returning ") +
            kUserJson,
        {user.value(QLatin1String("id")).toString(),
         password.isString() ? QVariant(password.toString()) : QVariant(),
         data.isObject() ? QVariant(data.toObject()) : QVariant()});
    if (!updated.ok() || updated.rowCount() != 1)
        return databaseFailure(request, updated.error());
    return HttpReply::json(200, objectOf(updated.scalar()));
}

std::optional<HttpReply> AuthService::recoveryRefusal(const AuthRequest &request) const
{
    // Only the format is judged; recover returns nothing, so the reply to a recovery request
    // cannot depend on whether the account exists.
    if (looksLikeEmail(normalisedEmail(request.body)))
        return std::nullopt;
    return failed(request, 400, "validation_failed",
                  "Unable to validate email address: invalid format");
}

void AuthService::recover(DbConnection &db, const AuthRequest &request) const
{
    const QString email = normalisedEmail(request.body);
    const QByteArray token = jwt::randomToken(32);
    // Every failure below is only logged, keeping the reply the same for known and unknown
    // addresses.
    DbTransaction transaction(db);
    if (!transaction.begun().ok()) {
        qWarning("auth: recovery for a request not done: %s",
                 qPrintable(transaction.begun().error().message));
        return;
    }
    // Stores only the token's hash and returns the stored address and the account's market for the
    // mail.
    const DbResult updated =
        db.exec(QStringLiteral("update auth.users u set recovery_token = $2,"
                               " recovery_sent_at = now()"
                               " where lower(email) = $1 and deleted_at is null returning email, ") +
                    QLatin1String(kAccountMarketSql),
                {email, tokenHash(token)});
    if (!updated.ok()) {
        qWarning("auth: recovery not done: %s", qPrintable(updated.error().message));
        return;
    }
    if (updated.rowCount() == 0) // no account: nothing to send
        return;
    // The market picks the mail's language and content; a null market becomes an empty string.
    const QString market = updated.value(0, 1).value_or(QString());
    const QString link = verifyLink(token, QStringLiteral("recovery"), market, request.redirectTo);
    const AccountMail mail = recoveryMail(market, link);
    if (!m_outbox.write(QStringLiteral("recovery"), email, mail.subject, mail.body)) {
        qWarning("auth: cannot write a recovery mail to the outbox %s",
                 qPrintable(m_outbox.folder()));
        return; // the token is not kept: nobody could use it
    }
    // On a failed commit, the mail is already in the outbox but its token was not stored, so the
    // link will not verify.
    if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
        qWarning("auth: recovery not done: %s", qPrintable(committed.error().message));
}

HttpReply AuthService::logout(DbConnection &db, const AuthRequest &request,
                              const QString &scope) const
{
    // Both ids come from the caller's access-token claims, not from the body.
    const QString sub = request.claims.value(QLatin1String("sub")).toString();
    const QString session = request.claims.value(QLatin1String("session_id")).toString();
    if (QUuid(sub).isNull())
        return failed(request, 403, "bad_jwt", "invalid claim: missing sub claim");
    DbResult removed;
    // Removing a session removes its refresh tokens; a user already deleted has nothing left.
    if (scope.isEmpty() || scope == QLatin1String("global"))
        removed =
            db.exec(QStringLiteral("delete from auth.sessions where user_id = $1::uuid"), {sub});
    else if (scope == QLatin1String("local"))
        removed = db.exec(
            QStringLiteral("delete from auth.sessions where user_id = $1::uuid and id::text = $2"),
            {sub, session});
    else if (scope == QLatin1String("others"))
        removed = db.exec(
            QStringLiteral("delete from auth.sessions where user_id = $1::uuid and id::text <> $2"),
            {sub, session});
    else
        return failed(request, 400, "validation_failed",
                      "Unsupported logout scope: use global, local or others");
    if (!removed.ok())
        return databaseFailure(request, removed.error());
    // 204 even when no row was deleted.
    return HttpReply::empty(204);
}

HttpReply AuthService::verify(DbConnection &db, const AuthRequest &request, const QString &type,
                              const QString &token) const
{
    // Filtered once and used both for refusals and for success.
    const QString redirect = allowedRedirect(request.redirectTo);
    // Without an allowed redirect the refusal is a 403 JSON error; with one, it is a 303 to the
    // redirect, with the error code and the percent-encoded message in the fragment.
    auto refuse = [&](const char *code, const char *message) {
        if (redirect.isEmpty())
            return failed(request, 403, code, message);
        QUrl target(redirect);
        target.setFragment(
            QStringLiteral("error=access_denied&error_code=%1&error_description=%2")
                .arg(QString::fromLatin1(code),
                     QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(message)))));
        return HttpReply::empty(303).withHeader(QByteArrayLiteral("Location"),
                                                target.toString(QUrl::FullyEncoded).toUtf8());
    };
    // An unknown type is refused with 400 JSON even when a redirect was given.
    const std::optional<LinkTokenRule> rule = linkTokenRuleOf(type);
    if (!rule)
        return failed(request, 400, "validation_failed", "Unsupported verification type");
    // Using the link confirms the address too (a recovery proves the mailbox as well).
    const QString sql = QStringLiteral("update auth.users u set %1 = null,"
                                       " email_confirmed_at = coalesce(email_confirmed_at, now())"
                                       " where %2 returning id")
                            .arg(rule->tokenColumn, holdsValidToken(*rule));
    // An empty token is refused without a query.
    if (token.isEmpty())
        return refuse("otp_expired", "Email link is invalid or has expired");
    DbTransaction transaction(db);
    // The link's token is compared only through its hash.
    const DbResult used = db.exec(sql, {tokenHash(token.toUtf8())});
    if (!used.ok())
        return databaseFailure(request, used.error());
    // No row means the token is unknown, already used or no longer valid.
    if (used.rowCount() != 1)
        return refuse("otp_expired", "Email link is invalid or has expired");
    const Expected<QJsonObject, HttpReply> issued =
        issueSession(db, used.scalar().value_or(QString()), request);
    if (!issued.ok())
        return issued.error();
    if (Expected<void, DbError> committed = transaction.commit(); !committed.ok())
        return databaseFailure(request, committed.error());
    // Without a redirect the session is returned as JSON.
    if (redirect.isEmpty())
        return HttpReply::json(200, issued.value());
    QUrlQuery fragment;
    // Numbers are written as integers, so an expires_in of 3600.0 becomes "3600"; the link type is
    // added after the token fields.
    for (const char *key :
         {"access_token", "expires_at", "expires_in", "refresh_token", "token_type"}) {
        const QJsonValue value = issued.value().value(QLatin1String(key));
        fragment.addQueryItem(QString::fromLatin1(key),
                              value.isDouble() ? QString::number(qint64(value.toDouble()))
                                               : value.toString());
    }
    fragment.addQueryItem(QStringLiteral("type"), type);
    QUrl target(redirect);
    target.setFragment(fragment.toString(QUrl::FullyEncoded));
    // The session reaches the client only in the fragment of the 303 target.
    return HttpReply::empty(303).withHeader(QByteArrayLiteral("Location"),
                                            target.toString(QUrl::FullyEncoded).toUtf8());
}

} // namespace brisq::server::auth

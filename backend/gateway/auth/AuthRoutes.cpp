/*
 * Handles every /auth/v1/ request. On the HTTP thread it reads the endpoint, builds an
 * AuthRequest, checks the API key and bearer token, parses a JSON body and applies throttles. It
 * then picks one AuthService operation and runs it on a database worker, whose reply is sent.
 * Browser visits to mailed verify links, and the forms those pages post, return early to the
 * link-page functions before any key check. Refusals decided here are sent without touching the
 * database, and password recovery is answered before its work is queued.
 */
#include "backend/gateway/auth/AuthRoutes.h"

#include "backend/gateway/auth/AuthError.h"
#include "backend/gateway/auth/LinkPageFlow.h"
#include "backend/gateway/server/ApiAuth.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUrlQuery>

namespace brisq::server::auth {

namespace {

using Method = QHttpServerRequest::Method;
using Operation = std::function<HttpReply(DbConnection &, const AuthRequest &)>;

// A mailed link opened in a browser (it asks for HTML), or the form of the page it showed.
bool isLinkPage(const QHttpServerRequest &request, Method method)
{
    // A GET counts only when its Accept header mentions text/html. A POST counts only with a form
    // content type, matched after trimming and lowercasing, so "Application/X-WWW-Form-Urlencoded;
    // charset=utf-8" matches.
    if (method == Method::Get)
        return request.value(QByteArrayLiteral("accept")).contains("text/html");
    return method == Method::Post &&
           request.value(QByteArrayLiteral("content-type"))
               .trimmed()
               .toLower()
               .startsWith("application/x-www-form-urlencoded");
}

// Only the two API key failures reach here. They get a bare {"message": ...} object, not either
// auth error shape.
HttpReply keyFailure(CallerFailure failure)
{
    if (failure == CallerFailure::NoApiKey)
        return HttpReply::json(401, QJsonObject{{QStringLiteral("message"),
                                                 QStringLiteral("No API key found in request")}});
    return HttpReply::json(
        401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Invalid API key")}});
}

} // namespace

AuthRoutes::AuthRoutes(const AuthService &service, DbWorkers &workers, QByteArray jwtSecret)
    : m_service(service)
    , m_workers(workers)
    , m_jwtSecret(std::move(jwtSecret))
{
}

void AuthRoutes::handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const
{
    const QString endpoint = request.url().path().mid(int(qstrlen("/auth/v1/")));
    const Method method = request.method();
    const QUrlQuery query = request.query();
    AuthRequest input;
    // The header is compared as bytes; dates in the same format sort correctly, so "2024-01-01" or
    // any later one gets the versioned shape. A missing header is empty and gets the legacy shape.
    input.versionedErrors = request.value(kApiVersionHeader.toLatin1()).trimmed() >= kApiVersion;
    input.clientAddress = request.remoteAddress().toString();
    input.userAgent = QString::fromUtf8(request.value(QByteArrayLiteral("user-agent")));
    // A redirect_to in the query wins; the JSON body's value is used only when the query has none.
    input.redirectTo = query.queryItemValue(QStringLiteral("redirect_to"), QUrl::FullyDecoded);

    // A mailed link opened in a browser, unless an allowed redirect takes it to the product's
    // site: the gateway's own pages finish it, in the mail's language. Like the link, the
    // page's form needs no API key: the link's token is its credential.
    if (endpoint == QLatin1String("verify") && isLinkPage(request, method) &&
        (method == Method::Post || m_service.allowedRedirect(input.redirectTo).isEmpty())) {
        const QString type = query.queryItemValue(QStringLiteral("type"));
        const QString token = query.queryItemValue(QStringLiteral("token"));
        const std::optional<MailLanguage> language =
            languageOfCode(query.queryItemValue(QStringLiteral("lang")));
        // Only a submitted form has a body to pass on. An opened link goes to openLinkPage with
        // the link's type, token and optional language.
        const QByteArray form = method == Method::Post ? request.body() : QByteArray();
        const bool submitted = method == Method::Post;
        m_workers.run(
            [type, token, language, form, submitted](DbConnection &db) {
                return submitted ? submitLinkPage(db, type, token, language, form)
                                 : openLinkPage(db, type, token, language);
            },
            [reply](const HttpReply &answer) { reply->send(answer); });
        return;
    }

    // Only user and logout set this flag, and they alone are later refused when there is no bearer
    // token.
    const bool userEndpoint =
        endpoint == QLatin1String("user") || endpoint == QLatin1String("logout");
    // A mailed link is opened by a mail client or a browser, which has no API key: the
    // one-time token in the link is its only credential.
    const bool mailedLink = endpoint == QLatin1String("verify") && method == Method::Get;
    const CallerCheck caller =
        identifyCaller(request, m_jwtSecret, QDateTime::currentSecsSinceEpoch(), userEndpoint);
    // Key failures are excused only for the mailed GET link. An expired or bad token below is
    // refused on every endpoint, that one included.
    if (!mailedLink && (caller.failure == CallerFailure::NoApiKey ||
                        caller.failure == CallerFailure::InvalidApiKey)) {
        reply->send(keyFailure(caller.failure));
        return;
    }
    if (caller.failure == CallerFailure::ExpiredToken) {
        reply->send(error(401, QStringLiteral("bad_jwt"),
                          QStringLiteral("invalid JWT: unable to parse or verify signature, token "
                                         "has invalid claims: token is expired"),
                          input.versionedErrors));
        return;
    }
    if (caller.failure == CallerFailure::BadToken) {
        reply->send(error(401, QStringLiteral("bad_jwt"),
                          QStringLiteral("invalid JWT: unable to parse or verify signature"),
                          input.versionedErrors));
        return;
    }
    // A valid API key alone is not enough here: user and logout without a bearer token answer 401
    // no_authorization.
    if (userEndpoint && !caller.caller.hasBearer) {
        reply->send(error(401, QStringLiteral("no_authorization"),
                          QStringLiteral("This endpoint requires a Bearer token"),
                          input.versionedErrors));
        return;
    }
    input.claims = caller.caller.claims;

    if (method == Method::Post || method == Method::Put) {
        const QByteArray body = request.body().trimmed();
        QJsonParseError parseError;
        const QJsonDocument document =
            QJsonDocument::fromJson(body.isEmpty() ? QByteArrayLiteral("{}") : body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            reply->send(error(400, QStringLiteral("bad_json"),
                              QStringLiteral("Could not parse request body as JSON"),
                              input.versionedErrors));
            return;
        }
        input.body = document.object();
        if (input.redirectTo.isEmpty())
            input.redirectTo = input.body.value(QLatin1String("redirect_to")).toString();
    }

    // The operations capture this service by reference and run later on a worker. The gateway
    // waits for its workers before it destroys the auth service.
    const AuthService &service = m_service;
    Operation operation;
    if (endpoint == QLatin1String("signup") && method == Method::Post) {
        // Throttles are checked here, before any worker is used, and a refusal is sent as the
        // reply. Only sign-up, password sign-in and recovery are throttled.
        if (auto refused = service.throttled(AuthService::Throttled::SignUp, input)) {
            reply->send(*refused);
            return;
        }
        operation = [&service](DbConnection &db, const AuthRequest &r) {
            return service.signUp(db, r);
        };
    } else if (endpoint == QLatin1String("token") && method == Method::Post) {
        // The grant type is read from the query string, not the body. A missing or other grant,
        // such as grant_type=pkce, gets 400 unsupported_grant_type.
        const QString grant = query.queryItemValue(QStringLiteral("grant_type"));
        if (grant == QLatin1String("password")) {
            if (auto refused = service.throttled(AuthService::Throttled::SignIn, input)) {
                reply->send(*refused);
                return;
            }
            operation = [&service](DbConnection &db, const AuthRequest &r) {
                return service.passwordGrant(db, r);
            };
        } else if (grant == QLatin1String("refresh_token")) {
            operation = [&service](DbConnection &db, const AuthRequest &r) {
                return service.refreshGrant(db, r);
            };
        } else {
            reply->send(error(400, QStringLiteral("validation_failed"),
                              QStringLiteral("unsupported_grant_type"), input.versionedErrors));
            return;
        }
    } else if (endpoint == QLatin1String("user") && method == Method::Get) {
        operation = [&service](DbConnection &db, const AuthRequest &r) {
            return service.getUser(db, r);
        };
    } else if (endpoint == QLatin1String("user") && method == Method::Put) {
        operation = [&service](DbConnection &db, const AuthRequest &r) {
            return service.updateUser(db, r);
        };
    } else if (endpoint == QLatin1String("recover") && method == Method::Post) {
        if (auto refused = service.throttled(AuthService::Throttled::Recovery, input)) {
            reply->send(*refused);
            return;
        }
        // Checked after the throttle and before the early 200, so a refused recovery never gets
        // the success answer.
        if (auto refused = service.recoveryRefusal(input)) {
            reply->send(*refused);
            return;
        }
        // Answered before any work that depends on the address, so neither the answer nor
        // its timing tells whether it has an account; the token and the mail follow.
        reply->send(HttpReply::json(200, QJsonObject{}));
        // The job's empty reply is dropped by the no-op callback. input is copied into the job
        // because this function returns before the job runs.
        m_workers.run(
            [&service, input](DbConnection &db) {
                service.recover(db, input);
                return HttpReply{};
            },
            [](const HttpReply &) {});
        return;
    } else if (endpoint == QLatin1String("logout") && method == Method::Post) {
        const QString scope = query.queryItemValue(QStringLiteral("scope"));
        // The logout scope is passed on as it appears in the query, empty when absent.
        operation = [&service, scope](DbConnection &db, const AuthRequest &r) {
            return service.logout(db, r, scope);
        };
    } else if (endpoint == QLatin1String("verify") && method == Method::Get) {
        const QString type = query.queryItemValue(QStringLiteral("type"));
        const QString token = query.queryItemValue(QStringLiteral("token"));
        operation = [&service, type, token](DbConnection &db, const AuthRequest &r) {
            return service.verify(db, r, type, token);
        };
    } else if (endpoint == QLatin1String("verify") && method == Method::Post) {
        // The client's verifyOtp with the token of a mailed link (`token_hash`): the answer
        // is the session itself, never a redirect.
        const QString type = input.body.value(QLatin1String("type")).toString();
        const QString token = input.body.value(QLatin1String("token_hash")).toString();
        // Only the token is required here; an empty type is passed on to verify.
        if (token.isEmpty()) {
            reply->send(error(400, QStringLiteral("validation_failed"),
                              QStringLiteral("Verify requires a token_hash (one-time codes are "
                                             "not sent)"),
                              input.versionedErrors));
            return;
        }
        // Drops any redirect_to taken from the query or the body above.
        input.redirectTo.clear();
        operation = [&service, type, token](DbConnection &db, const AuthRequest &r) {
            return service.verify(db, r, type, token);
        };
    } else {
        // Any endpoint and method pair not matched above, such as GET on signup, gets 404.
        reply->send(error(404, QStringLiteral("not_found"),
                          QStringLiteral("No such auth endpoint: %1").arg(endpoint),
                          input.versionedErrors));
        return;
    }
    // The operation and the request are copied into the job, and the worker's reply is sent when
    // the job finishes.
    m_workers.run([operation, input](DbConnection &db) { return operation(db, input); },
                  [reply](const HttpReply &answer) { reply->send(answer); });
}

} // namespace brisq::server::auth

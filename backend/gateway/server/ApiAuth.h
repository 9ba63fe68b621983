#pragma once

#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/server/RequestFramer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class QHttpServerRequest;

namespace brisq::server {

// Who is calling, from the verified `apikey` (header or query item) and `Authorization:
// Bearer` token, as the hosted API gateway and PostgREST decide it.
struct Caller {
    QString role;           // the database role: anon, authenticated or service_role
    QJsonObject claims;     // of the bearer token when there is one, else of the API key
    QByteArray claimsJson;  // the same, compact
    bool hasBearer = false; // an Authorization bearer token was given and verified
};

enum class CallerFailure {
    None,
    NoApiKey,      // neither an apikey nor a bearer token
    InvalidApiKey, // an apikey that is not one of ours
    BadToken,      // a bearer token that is malformed or wrongly signed, or has no known role
    ExpiredToken,  // a bearer token past its expiry
};

struct CallerCheck {
    CallerFailure failure = CallerFailure::None;
    Caller caller;
    bool ok() const { return failure == CallerFailure::None; }
};

// What a request says about its caller: the `apikey` (header, else query item) and the
// `Authorization: Bearer` token. Read where the request is (cheap); checked anywhere.
struct CallerCredentials {
    QByteArray apiKey;
    QByteArray bearer;
};

// `withBearer` false: the Authorization header is ignored (auth endpoints that take no
// user token: sign-up, token grants, recovery).
CallerCredentials credentialsOf(const QHttpServerRequest &request, bool withBearer = true);
// The same, from a request's head alone (read before its body).
CallerCredentials credentialsOf(const RequestHead &head);

// Verifies the credentials (signatures, expiry, roles); thread-safe.
CallerCheck identifyCaller(const CallerCredentials &credentials, const QByteArray &jwtSecret,
                           qint64 nowSeconds);
CallerCheck identifyCaller(const QHttpServerRequest &request, const QByteArray &jwtSecret,
                           qint64 nowSeconds, bool checkBearer = true);

// The API gateway's own answer to a missing or unknown API key, given before any service sees
// the request; none for the other failures, which each service words in its own way.
std::optional<HttpReply> apiKeyRefusal(CallerFailure failure);

// The `Authorization: Bearer` token of the request, or empty.
QByteArray bearerToken(const QHttpServerRequest &request);

} // namespace brisq::server

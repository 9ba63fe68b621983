/*
 * Routes each POST under /functions/v1/ to one of the two account functions. The name, the method,
 * the caller's access token and, for create-employee, the JSON body are checked in that order on
 * the server's thread. Only a request that passes all of them is handed to a database worker, and
 * the reply that worker's function returns is then sent.
 */
#include "backend/gateway/functions/FunctionRoutes.h"

#include "backend/gateway/server/ApiAuth.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUuid>

namespace brisq::server::functions {

namespace {

// Builds the {"code", "message"} error body from Latin-1 literals; the 401 below uses its own body
// with a numeric code instead.
HttpReply answer(int status, const char *code, const char *message)
{
    return HttpReply::json(status,
                           QJsonObject{{QStringLiteral("code"), QString::fromLatin1(code)},
                                       {QStringLiteral("message"), QString::fromLatin1(message)}});
}

} // namespace

FunctionRoutes::FunctionRoutes(DbWorkers &workers, QByteArray jwtSecret,
                               std::shared_ptr<const AccountFunctions> functions)
    : m_workers(workers)
    , m_jwtSecret(std::move(jwtSecret))
    , m_functions(std::move(functions))
{
}

void FunctionRoutes::handle(const QHttpServerRequest &request, const PendingReplyPtr &reply) const
{
    // The path after the prefix is the function name: "/functions/v1/delete-account" gives
    // "delete-account". Any other remainder, a deeper path included, answers 404.
    const QString name = request.url().path().mid(int(qstrlen("/functions/v1/")));
    const bool create = name == QLatin1String("create-employee");
    if (!create && name != QLatin1String("delete-account")) {
        reply->send(answer(404, "NOT_FOUND", "Requested function was not found"));
        return;
    }
    if (request.method() != QHttpServerRequest::Method::Post) {
        reply->send(answer(405, "METHOD_NOT_ALLOWED", "Functions are called with POST"));
        return;
    }
    const CallerCheck check =
        identifyCaller(request, m_jwtSecret, QDateTime::currentSecsSinceEpoch());
    const QString callerId = check.caller.claims.value(QLatin1String("sub")).toString();
    // Only a bearer user token of role "authenticated" whose "sub" parses as a non-nil UUID gets
    // through. A missing or malformed sub reads as a null QUuid and fails here.
    if (!check.ok() || !check.caller.hasBearer ||
        check.caller.role != QLatin1String("authenticated") || QUuid(callerId).isNull()) {
        reply->send(HttpReply::json(
            401, QJsonObject{{QStringLiteral("code"), 401},
                             {QStringLiteral("message"), QStringLiteral("Invalid JWT")}}));
        return;
    }
    QJsonObject body;
    // An empty or blank body counts as an empty object, and delete-account never reads its body.
    if (create && !request.body().trimmed().isEmpty()) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            reply->send(answer(400, "BAD_REQUEST", "The body must be a JSON object"));
            return;
        }
        body = document.object();
    }
    // This copy of the shared pointer travels with the job, so the functions stay alive for as
    // long as a worker runs it.
    std::shared_ptr<const AccountFunctions> functions = m_functions;
    const QString clientAddress = request.remoteAddress().toString();
    m_workers.run(
        [functions, create, callerId, clientAddress, body](DbConnection &db) {
            return create ? functions->createEmployee(db, callerId, clientAddress, body)
                          : functions->deleteAccount(db, callerId);
        },
        [reply](const HttpReply &result) { reply->send(result); });
}

} // namespace brisq::server::functions

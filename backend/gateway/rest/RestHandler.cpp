#include "backend/gateway/rest/RestHandler.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/rest/ErrorMapping.h"
#include "backend/gateway/rest/RestLimits.h"
#include "backend/gateway/rest/RestRequestParser.h"
#include "backend/gateway/rest/SqlBuilder.h"

namespace brisq::server::rest {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
const QByteArray kObject = QByteArrayLiteral("application/vnd.pgrst.object+json; charset=utf-8");

// What the statement's one row said.
struct Outcome {
    qint64 rows = 0;
    DbBytes body;
    std::optional<qint64> total;
};

Expected<SqlStatement, RestError> statementFor(DbConnection &connection, CatalogCache &cache,
                                               const RestRequest &request)
{
    auto catalog = cache.get(connection);
    if (!catalog.ok())
        return catalog.error();
    auto statement = buildStatement(request, *catalog.value());
    if (statement.ok() || !isUnknownNameError(statement.error()))
        return statement;
    // The name may be newer than the cached catalogue.
    catalog = cache.reload(connection);
    if (!catalog.ok())
        return catalog.error();
    return buildStatement(request, *catalog.value());
}

RestError replyTooLarge(qint64 bytes)
{
    return RestError{413, QStringLiteral("reply_too_large"),
                     QStringLiteral("The reply would be larger than %1 bytes").arg(kMaxReplyBytes),
                     QStringLiteral("It has %1 bytes").arg(bytes),
                     QStringLiteral("Ask for fewer rows (limit, Range) or fewer columns (select)")};
}

RestError singularError(qint64 rows)
{
    return RestError{406,
                     QStringLiteral("PGRST116"),
                     QStringLiteral("Cannot coerce the result to a single JSON object"),
                     QStringLiteral("The result contains %1 rows").arg(rows),
                     {}};
}

QByteArray contentRange(qint64 offset, qint64 rows, std::optional<qint64> total)
{
    const QString range =
        rows > 0 ? QStringLiteral("%1-%2").arg(offset).arg(offset + rows - 1) : QStringLiteral("*");
    const QString size = total ? QString::number(*total) : QStringLiteral("*");
    return (range + u'/' + size).toLatin1();
}

RestResponse readResponse(const RestRequest &request, const Outcome &outcome)
{
    RestResponse response;
    response.status = 200;
    if (outcome.total && request.offset > 0 && request.offset >= *outcome.total) {
        RestError error{416,
                        QStringLiteral("PGRST103"),
                        QStringLiteral("Requested range not satisfiable"),
                        QStringLiteral("An offset of %1 was requested, but there are only %2 rows.")
                            .arg(request.offset)
                            .arg(*outcome.total),
                        {}};
        response = RestResponse::fromError(error);
        response.headers.append({"Content-Range", contentRange(0, 0, outcome.total)});
        return response;
    }
    if (outcome.total && outcome.rows < *outcome.total)
        response.status = 206;
    response.headers.append(
        {"Content-Range", contentRange(request.offset, outcome.rows, outcome.total)});
    response.headers.append({"Content-Type", request.singular ? kObject : kJson});
    response.body = outcome.body.value_or(QByteArray());
    return response;
}

RestResponse writeResponse(const RestRequest &request, const Outcome &outcome)
{
    RestResponse response;
    const bool representation = request.returning == ReturnPreference::Representation;
    if (request.verb == Verb::Insert) {
        response.status = 201;
        response.headers.append({"Content-Range", QByteArrayLiteral("*/*")});
    } else {
        response.status = representation ? 200 : 204;
    }
    if (representation) {
        response.headers.append({"Content-Type", request.singular ? kObject : kJson});
        response.body = outcome.body.value_or(QByteArray());
    }
    return response;
}

RestResponse callResponse(const RestRequest &request, const Outcome &outcome)
{
    RestResponse response;
    if (!outcome.body) {
        response.status = 204; // a function returning void
        return response;
    }
    response.headers.append({"Content-Type", request.singular ? kObject : kJson});
    response.body = *outcome.body;
    return response;
}

} // namespace

RestResponse RestResponse::fromError(const RestError &error)
{
    return RestResponse{error.status, {{"Content-Type", kJson}}, error.toJson()};
}

RestResponse RestHandler::handle(DbConnection &connection, const HttpInput &input,
                                 const RequestAuth &auth)
{
    auto request = parseRestRequest(input);
    if (!request.ok())
        return RestResponse::fromError(request.error());
    return execute(connection, request.value(), auth);
}

RestResponse RestHandler::execute(DbConnection &connection, const RestRequest &request,
                                  const RequestAuth &auth)
{
    const bool anonymous = auth.role == u"anon";
    auto statement = statementFor(connection, m_catalog, request);
    if (!statement.ok())
        return RestResponse::fromError(statement.error());

    // A singular request, and a write or call whose reply may be too large, look at the
    // result before committing: another number of rows than one, or a reply refused for its
    // size, changes nothing. Every other request is one round trip.
    const auto rowsOf = [](const DbResult &result) {
        return result.value(0, 0).value_or(QStringLiteral("0")).toLongLong();
    };
    const auto bytesOf = [](const DbResult &result) {
        return result.value(0, 3).value_or(QStringLiteral("0")).toLongLong();
    };
    const bool mayChange = request.verb != Verb::Read;
    const bool repliesRows =
        request.verb == Verb::Call || request.returning == ReturnPreference::Representation;
    KeepResult keep;
    if (request.singular || (mayChange && repliesRows))
        keep = [&](const DbResult &result) {
            return bytesOf(result) <= kMaxReplyBytes && (!request.singular || rowsOf(result) == 1);
        };
    const Expected<DbResult, DbError> ran = runStatementAsRequest(
        connection, auth.role, auth.claimsJson, {statement->sql, statement->params}, keep);
    if (!ran.ok())
        return RestResponse::fromError(restErrorFrom(ran.error(), anonymous));
    if (const qint64 bytes = bytesOf(ran.value()); bytes > kMaxReplyBytes)
        return RestResponse::fromError(replyTooLarge(bytes));
    Outcome outcome;
    outcome.rows = rowsOf(ran.value());
    outcome.body = ran.value().bytes(0, 1);
    if (const auto total = ran.value().value(0, 2))
        outcome.total = total->toLongLong();
    if (request.singular && outcome.rows != 1)
        return RestResponse::fromError(singularError(outcome.rows));

    switch (request.verb) {
    case Verb::Read:
        return readResponse(request, outcome);
    case Verb::Call:
        return callResponse(request, outcome);
    default:
        return writeResponse(request, outcome);
    }
}

} // namespace brisq::server::rest

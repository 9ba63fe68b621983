/*
 * Turns a REST request into one SQL statement run as the caller, and shapes the result into a
 * PostgREST-style reply. handle parses the request, and execute decides whether a read may stream.
 * executeWhole runs everything else in one round trip and shapes the result row through
 * readResponse, writeResponse or callResponse. A read that turns out to have more than
 * kWholeReplyRows rows is either handed back as Deferred or read again by stream, which uses a
 * cursor and writes the JSON array to a ReplySink in pieces. m_catalog is the only shared state,
 * and statementFor consults it before every build.
 */
#include "backend/gateway/rest/RestHandler.h"

#include "backend/db/RequestScope.h"
#include "backend/gateway/rest/ErrorMapping.h"
#include "backend/gateway/rest/RestLimits.h"
#include "backend/gateway/rest/RestRequestParser.h"
#include "backend/gateway/rest/SqlBuilder.h"
#include "backend/gateway/server/FreedMemory.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace brisq::server::rest {

namespace {

const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");
// Used instead of kJson for singular requests, whose body is one JSON object rather than an array.
const QByteArray kObject = QByteArrayLiteral("application/vnd.pgrst.object+json; charset=utf-8");

// What the statement's one row said.
struct Outcome {
    // The number of rows the statement answered, which Content-Range and the singular check use.
    qint64 rows = 0;
    // Absent when the statement's body column is NULL; callResponse treats that as a void
    // function.
    DbBytes body;
    // Absent when no count was asked and no estimate applies; Content-Range then shows `*` as the
    // size.
    std::optional<qint64> total;
};

// Below this planner estimate `count=estimated` counts exactly (as the hosted service does up
// to its row limit); above it the estimate is the answer.
constexpr qint64 kExactCountBelow = 1000;

using BuildStatement = Expected<SqlStatement, RestError> (*)(const RestRequest &, const Catalog &);

// Builds against the cached catalogue first. Only an unknown-name error triggers a reload and
// exactly one more build, so a name still unknown afterwards comes back as that error. Catalogue
// load failures return at once.
Expected<SqlStatement, RestError> statementFor(DbConnection &connection, CatalogCache &cache,
                                               const RestRequest &request,
                                               BuildStatement build = &buildStatement)
{
    auto catalog = cache.get(connection);
    if (!catalog.ok())
        return catalog.error();
    auto statement = build(request, *catalog.value());
    if (statement.ok() || !isUnknownNameError(statement.error()))
        return statement;
    // The name may be newer than the cached catalogue.
    catalog = cache.reload(connection);
    if (!catalog.ok())
        return catalog.error();
    return build(request, *catalog.value());
}

// The planner's row estimate from `EXPLAIN (FORMAT JSON)`'s one value.
std::optional<qint64> plannedRows(const DbResult &explained)
{
    // Reads the "Plan Rows" of the top plan from the first element of the EXPLAIN output. A
    // missing or non-numeric value yields no estimate rather than zero.
    const QJsonArray plans =
        QJsonDocument::fromJson(explained.value(0, 0).value_or(QString()).toUtf8()).array();
    const QJsonValue rows = plans.first()[QLatin1String("Plan")][QLatin1String("Plan Rows")];
    if (!rows.isDouble())
        return std::nullopt;
    // The cast truncates toward zero.
    return qint64(rows.toDouble());
}

// A 413 whose details give the actual size and whose hint points to limit, Range and select.
RestError replyTooLarge(qint64 bytes)
{
    return RestError{413, QStringLiteral("reply_too_large"),
                     QStringLiteral("The reply would be larger than %1 bytes").arg(kMaxReplyBytes),
                     QStringLiteral("It has %1 bytes").arg(bytes),
                     QStringLiteral("Ask for fewer rows (limit, Range) or fewer columns (select)")};
}

// A 406 for a singular request that did not get exactly one row; for example, details read "The
// result contains 0 rows".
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
    // Status 206 only when a total is known and this page holds fewer rows than it; without a
    // count the status stays 200.
    if (outcome.total && outcome.rows < *outcome.total)
        response.status = 206;
    response.headers.append(
        {"Content-Range", contentRange(request.offset, outcome.rows, outcome.total)});
    response.headers.append({"Content-Type", request.singular ? kObject : kJson});
    // HEAD keeps the status and headers, Content-Range included, but sends no body.
    if (!request.headOnly)
        response.body = outcome.body.value_or(QByteArray());
    return response;
}

// A read whose reply may be written while its rows are read: a JSON array of many rows
// with its body (not HEAD), whose page may hold more than a whole reply does.
bool mayStream(const RestRequest &request)
{
    // planned and estimated counts are excluded because they go through runEstimatedRead. A limit
    // at or below kWholeReplyRows can never exceed a whole reply, so such reads are always
    // answered whole.
    return request.verb == Verb::Read && !request.singular && !request.headOnly &&
           (request.count == CountPreference::None || request.count == CountPreference::Exact) &&
           (!request.limit || *request.limit > kWholeReplyRows);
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
    // Only return=representation carries a body and a Content-Type.
    if (representation) {
        response.headers.append({"Content-Type", request.singular ? kObject : kJson});
        response.body = outcome.body.value_or(QByteArray());
    }
    return response;
}

RestResponse callResponse(const RestRequest &request, const Outcome &outcome)
{
    RestResponse response;
    // A void call gets no Content-Type header and no body.
    if (!outcome.body) {
        response.status = 204; // a function returning void
        return response;
    }
    response.headers.append({"Content-Type", request.singular ? kObject : kJson});
    response.body = *outcome.body;
    return response;
}

// A paced call's companion, run as the caller and committed on its own before the call, so
// what it records stays whatever becomes of the call. Its refusal or failure is the answer;
// 42501 is left to the call, which answers its own refusal of the caller.
std::optional<RestResponse> keepPace(DbConnection &connection, const SqlStatement &statement,
                                     const RequestAuth &auth)
{
    // A statement without paceSql needs no companion, so the call proceeds straight away.
    if (statement.paceSql.isEmpty())
        return std::nullopt;
    // Runs as a statement of its own before executeWhole runs the main statement, so its effects
    // commit independently of the call.
    const Expected<DbResult, DbError> paced =
        runStatementAsRequest(connection, auth.role, auth.claimsJson,
                              {statement.paceSql, {statement.paceArguments}});
    if (paced.ok() || paced.error().sqlState == QLatin1String("42501"))
        return std::nullopt;
    // executeWhole returns this response without running the main statement. The anonymous flag
    // shapes the error as it does for every other failure here.
    return RestResponse::fromError(restErrorFrom(paced.error(), auth.role == u"anon"));
}

} // namespace

RestResponse RestResponse::fromError(const RestError &error)
{
    return RestResponse{error.status, {{"Content-Type", kJson}}, error.toJson()};
}

RestResponse RestHandler::handle(DbConnection &connection, const HttpInput &input,
                                 const RequestAuth &auth, ReplySink *sink,
                                 std::optional<RestRequest> *manyRows)
{
    // A parse error is answered before any database work.
    auto request = parseRestRequest(input);
    if (!request.ok())
        return RestResponse::fromError(request.error());
    return execute(connection, request.value(), auth, sink, manyRows);
}

RestResponse RestHandler::execute(DbConnection &connection, const RestRequest &request,
                                  const RequestAuth &auth, ReplySink *sink,
                                  std::optional<RestRequest> *manyRows)
{
    // Without a sink or a place to defer, or for a request that cannot stream, the plain whole
    // path runs unchanged.
    if ((!sink && !manyRows) || !mayStream(request))
        return executeWhole(connection, request, auth);
    // Most reads answer few rows: read at most one more than a whole reply holds, in one
    // round trip; only a read that gets it is read again, through a cursor.
    RestRequest firstRows = request;
    // With kWholeReplyRows at 500, the probe reads at most 501 rows. Reading 501 means the real
    // read is larger than a whole reply, and the probe's reply is discarded.
    firstRows.limit = kWholeReplyRows + 1;
    firstRows.bodyUpToRows = kWholeReplyRows;
    qint64 rowsRead = 0;
    RestResponse whole = executeWhole(connection, firstRows, auth, &rowsRead);
    // The original limit is absent or above kWholeReplyRows, so a probe with at most that many
    // rows is already the full answer. An error leaves rowsRead at 0, so error replies also return
    // here.
    if (rowsRead <= kWholeReplyRows)
        return whole;
    // manyRows takes precedence over sink: the original request, with its own limit, is handed
    // back for the caller to run through readMany.
    if (manyRows) {
        *manyRows = request;
        RestResponse deferred;
        deferred.delivery = RestResponse::Delivery::Deferred;
        return deferred;
    }
    return readMany(connection, request, auth, sink);
}

RestResponse RestHandler::readMany(DbConnection &connection, const RestRequest &request,
                                   const RequestAuth &auth, ReplySink *sink)
{
    // Without a sink the rows are held whole and are still refused above kMaxReplyBytes.
    return sink ? stream(connection, request, auth, *sink)
                : executeWhole(connection, request, auth);
}

RestResponse RestHandler::stream(DbConnection &connection, const RestRequest &request,
                                 const RequestAuth &auth, ReplySink &sink)
{
    // Every FETCH reads the next rows of the one cursor, _reply, which is declared in this
    // transaction.
    const auto fetchOf = [](qint64 rows) {
        return DbStatement{QStringLiteral("FETCH %1 FROM _reply").arg(rows), {}};
    };
    // After the callback, whole, failed, began and cut decide the answer rather than the
    // callback's own result. began means the head went through the sink; cut means the body then
    // ended short.
    std::optional<RestResponse> whole; // an answer given before the head went
    std::optional<DbError> failed;
    bool began = false;
    bool cut = false;
    const Expected<void, DbError> ran =
        runAsRequest(connection, auth.role, auth.claimsJson, [&](DbConnection &db) {
            // buildStreamedRead shapes the rows this loop reads: the read's totals in the first
            // row's leading columns and one JSON element per row in column 3.
            auto statement = statementFor(db, m_catalog, request, &buildStreamedRead);
            if (!statement.ok()) {
                whole = RestResponse::fromError(statement.error());
                return false;
            }
            // The window over the rows keeps them in the session's memory rather than in a
            // temporary file (a reply is at most kMaxReplyBytes).
            const QList<DbResult> opened = db.execPipeline(
                {{QStringLiteral("SELECT pg_catalog.set_config('work_mem', '32MB', true)"), {}},
                 {QStringLiteral("DECLARE _reply NO SCROLL CURSOR FOR ") + statement->sql,
                  statement->params},
                 fetchOf(kStreamedFirstRows)});
            // The pipeline sets a transaction-local work_mem, declares the cursor and makes the
            // first FETCH of kStreamedFirstRows in one round trip. The first failure among them is
            // kept, and nothing is sent.
            for (const DbResult &result : opened)
                if (!result.ok()) {
                    failed = result.error();
                    return false;
                }
            // The first row of the first batch gives the whole read's row count (column 0), its
            // total (column 1) and the summed bytes of all its elements (column 2).
            DbResult batch = opened.at(2);
            Outcome outcome;
            outcome.rows = batch.value(0, 0).value_or(QStringLiteral("0")).toLongLong();
            if (const auto total = batch.value(0, 1))
                outcome.total = total->toLongLong();
            // Brackets plus elements plus separators. For example, 3 rows totalling 300 element
            // bytes with an s-byte separator give 2 + 300 + 2s; no rows give "[]", which is 2
            // bytes.
            const qint64 bodyBytes =
                outcome.rows == 0
                    ? 2
                    : 2 + batch.value(0, 2).value_or(QStringLiteral("0")).toLongLong() +
                          (outcome.rows - 1) * qint64(qstrlen(kStreamedElementSeparator));
            // The size is refused before any head goes, so the client still gets an ordinary 413.
            if (bodyBytes > kMaxReplyBytes) {
                whole = RestResponse::fromError(replyTooLarge(bodyBytes));
                return false;
            }
            // Only the status and headers are used, because outcome has no body. A 416 is answered
            // whole instead of streamed.
            RestResponse head = readResponse(request, outcome);
            if (head.status != 200 && head.status != 206) {
                whole = std::move(head);
                return false;
            }
            began = true;
            // The sink announces bodyBytes as the length, so the pieces written must add up to
            // exactly that.
            if (!sink.begin(head.status, head.headers, bodyBytes)) {
                cut = true;
                return false;
            }
            constexpr qsizetype kPieceBytes = 64 * 1024;
            // The average element size sets the batch size. For example, 302 element bytes over 3
            // rows average 100, giving 131072/100 = 1310 rows per FETCH; 10-byte elements are
            // capped at 2000, and elements over 128 KiB fetch 1 row.
            const qint64 elementBytes = outcome.rows == 0 ? 1 : (bodyBytes - 2) / outcome.rows;
            const qint64 fetchRows =
                qBound<qint64>(1, kStreamedFetchBytes / qMax<qint64>(1, elementBytes),
                               kStreamedFetchRowsMost);
            // Tracks what the last FETCH asked for, because a shorter batch means the cursor is
            // exhausted.
            qint64 asked = kStreamedFirstRows;
            QByteArray piece("[");
            qint64 elements = 0;
            for (;;) {
                for (qsizetype row = 0; row < batch.rowCount(); ++row) {
                    if (elements++ > 0)
                        piece += kStreamedElementSeparator;
                    piece += batch.bytes(row, 3).value_or(QByteArray());
                    // A piece is flushed once it reaches 64 KiB, so it holds at most that plus one
                    // element.
                    if (piece.size() >= kPieceBytes) {
                        if (!sink.write(piece)) {
                            cut = true;
                            return false;
                        }
                        piece.clear();
                    }
                }
                // The count check avoids one final empty FETCH when the rows fill the last batch
                // exactly.
                if (batch.rowCount() < asked || elements == outcome.rows)
                    break;
                asked = fetchRows;
                // Later fetches run singly, in the same transaction as the DECLARE.
                batch = db.exec(fetchOf(asked).sql);
                if (!batch.ok()) {
                    failed = batch.error();
                    // The head has already gone, so the failure can only cut the reply.
                    cut = true;
                    return false;
                }
            }
            piece += ']';
            // When fewer elements arrived than the head announced, the closing bracket is not
            // written and the reply is marked cut.
            cut = elements != outcome.rows || !sink.write(piece);
            return !cut;
        });
    // Once the head has gone, no error reply can follow. A failure is only logged, and the
    // delivery tells the caller whether the connection must close.
    if (began) {
        if (failed)
            qWarning("rest: a streamed reply failed after its head: %s %s",
                     qPrintable(failed->sqlState), qPrintable(failed->message));
        RestResponse sent;
        sent.delivery = cut ? RestResponse::Delivery::Cut : RestResponse::Delivery::Streamed;
        return sent;
    }
    // The precedence is an answer given before the head, then a statement failure, then a failure
    // of runAsRequest itself. The final connection error is reached only when none of them was
    // recorded.
    if (whole)
        return *whole;
    const bool anonymous = auth.role == u"anon";
    if (failed)
        return RestResponse::fromError(restErrorFrom(*failed, anonymous));
    if (!ran.ok())
        return RestResponse::fromError(restErrorFrom(ran.error(), anonymous));
    return RestResponse::fromError(
        restErrorFrom(DbError::connection(QStringLiteral("the reply was not read")), anonymous));
}

Expected<DbResult, DbError> RestHandler::runEstimatedRead(DbConnection &connection,
                                                           const RestRequest &request,
                                                           const RequestAuth &auth,
                                                           std::optional<RestError> &refusal,
                                                           std::optional<qint64> &estimate)
{
    // The estimate is the planner's for the caller (row security shapes the plan), so it is
    // asked in the request's own transaction, before the read.
    std::optional<DbResult> read;
    std::optional<DbError> failed;
    // refusal, failed, estimate and read are set only inside the callback, and any early false
    // return leaves read empty.
    const Expected<void, DbError> ran =
        runAsRequest(connection, auth.role, auth.claimsJson, [&](DbConnection &db) {
            auto explain = statementFor(db, m_catalog, request, &buildPlanEstimate);
            if (!explain.ok()) {
                refusal = explain.error();
                return false;
            }
            const DbResult explained = db.exec(explain->sql, explain->params);
            if (!explained.ok()) {
                failed = explained.error();
                return false;
            }
            estimate = plannedRows(explained);
            RestRequest counted = request;
            // For example, count=estimated with an estimate of 300 counts exactly, while an
            // estimate of 5000, or none, adds no count to the SQL. count=planned never counts
            // exactly.
            counted.count = request.count == CountPreference::Estimated && estimate &&
                                    *estimate < kExactCountBelow
                                ? CountPreference::Exact
                                : CountPreference::None;
            auto statement = statementFor(db, m_catalog, counted);
            if (!statement.ok()) {
                refusal = statement.error();
                return false;
            }
            DbResult result = db.exec(statement->sql, statement->params);
            if (!result.ok()) {
                failed = result.error();
                return false;
            }
            read = std::move(result);
            return true;
        });
    if (!ran.ok())
        return ran.error();
    if (failed)
        return *failed;
    if (!read) // refused before reading: the caller answers `refusal`
        return DbError{};
    return std::move(*read);
}

RestResponse RestHandler::executeWhole(DbConnection &connection, const RestRequest &request,
                                       const RequestAuth &auth, qint64 *rowsRead)
{
    // The anonymous flag changes how database errors are mapped to REST errors.
    const bool anonymous = auth.role == u"anon";
    // The reply row's columns are the row count (0), the body (1), the exact total (2) and the
    // body's size in bytes (3).
    const auto rowsOf = [](const DbResult &result) {
        return result.value(0, 0).value_or(QStringLiteral("0")).toLongLong();
    };
    const auto bytesOf = [](const DbResult &result) {
        return result.value(0, 3).value_or(QStringLiteral("0")).toLongLong();
    };
    std::optional<Expected<DbResult, DbError>> ran;
    std::optional<qint64> estimate;
    // Reads with count=planned or count=estimated need the planner first; every other request
    // builds one statement here.
    if (request.verb == Verb::Read && (request.count == CountPreference::Planned ||
                                       request.count == CountPreference::Estimated)) {
        std::optional<RestError> refusal;
        ran = runEstimatedRead(connection, request, auth, refusal, estimate);
        if (refusal)
            return RestResponse::fromError(*refusal);
    } else {
        auto statement = statementFor(connection, m_catalog, request);
        if (!statement.ok())
            return RestResponse::fromError(statement.error());
        // The pace companion runs and commits before the statement; its refusal answers without
        // running the statement.
        if (auto refused = keepPace(connection, *statement, auth))
            return *refused;

        // A singular request, and a write or call whose reply may be too large, look at the
        // result before committing: another number of rows than one, or a reply refused for
        // its size, changes nothing. Every other request is one round trip.
        const bool mayChange = request.verb != Verb::Read;
        const bool repliesRows =
            request.verb == Verb::Call || request.returning == ReturnPreference::Representation;
        KeepResult keep;
        if (request.singular || (mayChange && repliesRows))
            keep = [&](const DbResult &result) {
                return bytesOf(result) <= kMaxReplyBytes &&
                       (!request.singular || rowsOf(result) == 1);
            };
        // A reply that large leaves the worker's connection closed: libpq's input buffer, as
        // large as the reply, goes before the reply is copied out (the worker reopens it).
        ran = runStatementAsRequest(connection, auth.role, auth.claimsJson,
                                    {statement->sql, statement->params}, keep,
                                    kDefaultStatementTimeout, kConnectionReopenBytes);
    }
    if (!ran->ok())
        return RestResponse::fromError(restErrorFrom(ran->error(), anonymous));
    const DbResult &result = ran->value();
    // The size is checked again for every request, because reads run without a keep predicate.
    if (const qint64 bytes = bytesOf(result); bytes > kMaxReplyBytes)
        return RestResponse::fromError(replyTooLarge(bytes));
    Outcome outcome;
    outcome.rows = rowsOf(result);
    if (rowsRead)
        *rowsRead = outcome.rows;
    outcome.body = result.bytes(0, 1);
    if (const auto total = result.value(0, 2))
        outcome.total = total->toLongLong();
    else if (estimate)
        // An estimate below the rows actually read would describe a page past its end.
        outcome.total = qMax(*estimate, request.offset + outcome.rows);
    // This comes after the size check, so an oversized singular reply answers 413 rather than 406.
    if (request.singular && outcome.rows != 1)
        return RestResponse::fromError(singularError(outcome.rows));

    switch (request.verb) {
    case Verb::Read:
        return readResponse(request, outcome);
    case Verb::Call:
        return callResponse(request, outcome);
    // Every verb other than Read and Call is a write.
    default:
        return writeResponse(request, outcome);
    }
}

} // namespace brisq::server::rest

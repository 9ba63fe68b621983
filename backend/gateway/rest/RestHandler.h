#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/rest/CatalogCache.h"
#include "backend/gateway/rest/RestError.h"
#include "backend/gateway/rest/RestRequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace brisq::server::rest {

// Who the request acts as, from its verified token: "anon", "authenticated" or
// "service_role", and the token's claims as JSON.
struct RequestAuth {
    QString role;
    QByteArray claimsJson;
};

struct RestResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // How the reply leaves: whole, from this response; already written whole through the
    // ReplySink; or cut short after its head went there (the connection must then close: its
    // client cannot tell where the reply ends); or not yet, a read of many rows left for
    // readMany().
    enum class Delivery { Whole, Streamed, Cut, Deferred };
    Delivery delivery = Delivery::Whole;

    static RestResponse fromError(const RestError &error);
};

// Where a reply of many rows goes while its rows are read, instead of being held whole: its
// head (status, headers and the body's length in bytes) once, then the body in pieces. Each
// call answers false once the client is gone or stopped reading; nothing more is sent then.
class ReplySink {
public:
    virtual ~ReplySink() = default;
    virtual bool begin(int status, const QList<QPair<QByteArray, QByteArray>> &headers,
                       qint64 bodyBytes) = 0;
    virtual bool write(const QByteArray &piece) = 0;
};

// A read that may answer more rows than this is first read with one row more (without its
// body when it gets it); when it gets that row, its reply goes through the sink while the rows
// are read, with the same bytes as a reply held whole. The rows come kStreamedFirstRows first
// (the head needs only one), then about kStreamedFetchBytes of them at a time, at most
// kStreamedFetchRowsMost: the worker holds a batch and a piece at a time, whatever the rows'
// size.
inline constexpr qint64 kWholeReplyRows = 500;
inline constexpr qint64 kStreamedFirstRows = 32;
inline constexpr qint64 kStreamedFetchBytes = 128 * 1024;
inline constexpr qint64 kStreamedFetchRowsMost = 2000;

// Serves /rest/v1: parse, check names against the catalogue, run ONE statement inside
// runAsRequest (one transaction, the caller's role and claims, so row security decides), and
// answer as PostgREST would. Synchronous; call it from a worker thread with that worker's
// connection. One handler serves every thread (the catalogue cache is shared and locked).
class RestHandler {
public:
    // With `sink`, a read of many rows may be written there while its rows are read
    // (RestResponse::delivery says whether it was). With `manyRows`, a read found to answer
    // more than kWholeReplyRows rows is left there instead (Delivery::Deferred), for the caller
    // to run readMany() where long work goes.
    RestResponse handle(DbConnection &connection, const HttpInput &input, const RequestAuth &auth,
                        ReplySink *sink = nullptr, std::optional<RestRequest> *manyRows = nullptr);
    RestResponse execute(DbConnection &connection, const RestRequest &request,
                         const RequestAuth &auth, ReplySink *sink = nullptr,
                         std::optional<RestRequest> *manyRows = nullptr);
    // A read of many rows: written to `sink` while its rows are read, else held whole.
    RestResponse readMany(DbConnection &connection, const RestRequest &request,
                          const RequestAuth &auth, ReplySink *sink);

private:
    // The reply held whole; `rowsRead` gets the number of rows the statement answered.
    RestResponse executeWhole(DbConnection &connection, const RestRequest &request,
                              const RequestAuth &auth, qint64 *rowsRead = nullptr);
    // A read answered through `sink` while its rows are read (a cursor in the request's
    // transaction); an answer refused before its head went (size, range, failure) is whole.
    RestResponse stream(DbConnection &connection, const RestRequest &request,
                        const RequestAuth &auth, ReplySink &sink);
    // A read with `count=planned|estimated`: the planner's estimate, then the read (counting
    // exactly when the estimate is small), in one transaction as the caller. A refusal before
    // any SQL ran is left in `refusal`.
    Expected<DbResult, DbError> runEstimatedRead(DbConnection &connection,
                                                 const RestRequest &request,
                                                 const RequestAuth &auth,
                                                 std::optional<RestError> &refusal,
                                                 std::optional<qint64> &estimate);

    CatalogCache m_catalog;
};

} // namespace brisq::server::rest

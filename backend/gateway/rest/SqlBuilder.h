#pragma once

#include "backend/common/Expected.h"
#include "backend/gateway/rest/Catalog.h"
#include "backend/gateway/rest/RestError.h"
#include "backend/gateway/rest/RestRequest.h"

#include <QString>
#include <QVariantList>

namespace brisq::server::rest {

// One SQL statement for one request. Every value from the request is in `params` ($1...);
// every identifier in `sql` was found in the catalogue and is quoted. The statement yields
// exactly one row: (rows, body, total, bytes) as text — the number of rows read, written or
// returned; the JSON body or NULL (NULL too when larger than kMaxReplyBytes); the exact total
// for `count=exact` or NULL; the body's size in bytes or NULL.
struct SqlStatement {
    QString sql;
    QVariantList params;
    // A paced call's companion (FunctionInfo::paced): one statement whose one parameter is the
    // call's named arguments as a JSON object, to run and commit before `sql`; empty when none.
    QString paceSql = {};
    QVariant paceArguments = {};
};

// Builds the statement, or refuses with PostgREST's error for an unknown table (PGRST205),
// column (42703, or PGRST204 for a payload key), or function (PGRST202).
Expected<SqlStatement, RestError> buildStatement(const RestRequest &request,
                                                 const Catalog &catalog);

// A read (Verb::Read, not singular) whose reply is sent while its rows are read: one row per
// row read, (rows, total, bytes, element) as text — the number of rows and the exact total for
// `count=exact` or NULL, the same on every row; the sum of the elements' sizes in bytes; the
// row as the element the body's JSON array has for it (buildStatement's body is those elements
// in that order, joined by kStreamedElementSeparator, in brackets).
Expected<SqlStatement, RestError> buildStreamedRead(const RestRequest &request,
                                                    const Catalog &catalog);
inline constexpr char kStreamedElementSeparator[] = ", \n ";

// `EXPLAIN (FORMAT JSON)` of the rows a read's filters select, for the planner's estimate
// of their number (`Prefer: count=planned|estimated`).
Expected<SqlStatement, RestError> buildPlanEstimate(const RestRequest &request,
                                                    const Catalog &catalog);

// Whether `error` is one of the "unknown name" errors above (worth a catalogue refresh).
bool isUnknownNameError(const RestError &error);

// `"name"` with inner double quotes doubled.
QString quoteIdentifier(const QString &name);

} // namespace brisq::server::rest

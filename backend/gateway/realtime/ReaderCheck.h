#pragma once

#include "backend/db/DbConnection.h"

#include <QString>
#include <QVariantList>

namespace brisq::server::realtime {

// A call "pg_temp.brisq_may_see_<hash of check>($args::jsonb, $readers::jsonb, groups)" with the
// given parameter numbers: a boolean[] holding, for each reader of the JSON array `readers`
// ([{"role": ..., "claims": {...}, "share"?: ...}, ...]), whether `check` (a query of one
// boolean reading its arguments from the JSON array $1) answers true when run under that
// reader's role and claims, set as for an API request. `groups` is an SQL expression of a
// text[] holding a group per reader (private.realtime_reader_groups, null for none): readers
// with a "share" key whose keys and groups are both equal are checked once, for the first of
// them. Errors under one reader (a refused privilege) answer false for it. Roles other than
// anon, authenticated and service_role answer false.
QString readersMaySee(const QString &check, int argsParam, int readersParam,
                      const QString &groups);

// Runs `sql`, which calls readersMaySee(check, ...), on `db`; defines that function first when
// the connection does not have it yet. The check is written into the function, so its plan is
// kept for the session rather than made again for every reader. The function lives in the
// connection's temporary schema: no other session, and so no API caller, can reach it.
DbResult execReaderCheck(DbConnection &db, const QString &check, const QString &sql,
                         const QVariantList &params);

} // namespace brisq::server::realtime

#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/realtime/Bindings.h"
#include "backend/gateway/realtime/PublishedCatalog.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace brisq::server::realtime {

// One change announced by the capture triggers on "brisq_realtime": keys and the columns
// subscribers filter on, never whole rows.
struct Change {
    QString schema;
    QString table;
    QString type; // INSERT, UPDATE or DELETE
    QString commitTimestamp;
    QJsonObject record;     // INSERT, UPDATE: captured columns of the new row
    QJsonObject oldRecord;  // UPDATE, DELETE: captured columns of the old row
    bool truncated = false; // the announcement was too large to carry the row's keys
};

std::optional<Change> parseChange(const QByteArray &payload);

// The subscribers of one change that share claims: the row is read once for all of them.
struct ReadRequest {
    QString role;
    QByteArray claimsJson;
    QList<ChangeFilter> filters; // distinct filters of these subscribers
};

struct ReadOutcome {
    bool visible = false; // the claims may read the row (as it is now, or was when deleted)
    QJsonObject record;   // INSERT, UPDATE: the row as the claims read it
    QList<bool> matches;  // one per filter of the request
};

// INSERT, UPDATE: reads the row again by its key under the request's role and claims (row
// security decides); a row gone or hidden is not visible. DELETE: asks
// private.realtime_visible with the old row's captured columns. Filters compare with the
// column's type; for DELETE a filter on a column the trigger does not capture cannot be
// checked and counts as matching. Any database failure counts as not visible.
ReadOutcome readChange(DbConnection &db, const PublishedTable &table, const Change &change,
                       const ReadRequest &request);

// The `data` object of a postgres_changes message. DELETE and UPDATE carry the old row's key
// only, as the hosted service does for tables without full replica identity.
QJsonObject changeData(const PublishedTable &table, const Change &change,
                       const QJsonObject &record);

// The row of an INSERT or UPDATE as it is now, read by its key as the gateway (no row
// security): which subscriptions to try is decided on it, what is sent never. Null when the
// row is gone or the read fails.
std::optional<QJsonObject> readCurrentRow(DbConnection &db, const PublishedTable &table,
                                          const Change &change);

// Checks a join's entries against the published tables: the table, the filter's column and
// that the filter's value is of the column's type. Gives the entries back with each filter's
// value as the type prints it and its index key, else the reason one is not served.
Expected<QList<Binding>, QString> checkBindings(DbConnection &db, CatalogCache &cache,
                                                QList<Binding> bindings);

} // namespace brisq::server::realtime

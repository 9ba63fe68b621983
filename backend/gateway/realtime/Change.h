#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/realtime/Bindings.h"
#include "backend/gateway/realtime/PublishedCatalog.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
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

// Who a change is checked for: one reader's role and claims (standing for every reader whose
// group key is the same).
struct ClaimSet {
    QString role; // anon, authenticated or service_role
    QByteArray claimsJson;
    // PolicyClaims::shareKey: readers with equal share keys whose accounts the database puts in
    // one group for the row get the answer checked for the first of them. Empty: checked alone.
    QByteArray shareKey;
};

// One batch of a change's readers, checked in one statement.
struct ReadRequest {
    QList<ChangeFilter> filters; // distinct filters of the batch's subscriptions
    QList<ClaimSet> readers;
    QStringList sessionIds; // token sessions of the batch's subscribers, to tell revoked ones
};

struct ReadOutcome {
    bool found = false;  // INSERT, UPDATE: the row still exists; DELETE: always
    QJsonObject record;  // INSERT, UPDATE: the row as it is now
    QList<bool> matches; // one per filter of the request
    QList<bool> visible; // one per reader: its policies let it read the row (or the old one)
    QSet<QString> revokedSessions; // of the request's sessions, those that no longer exist
};

// INSERT, UPDATE: reads the row by its key and compares the filters with the column's type;
// then, under each reader's role and claims, whether row security lets the reader select the
// whole row. DELETE: compares the filters with the old row's captured columns (a column the
// trigger does not capture counts as matching) and asks private.realtime_visible under each
// reader. All in one statement on `db`; any database failure leaves nothing found or visible.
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

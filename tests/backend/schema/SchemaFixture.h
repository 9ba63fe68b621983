#pragma once

// Two salons with their accounts, played against the real migrated database. Every statement
// of a test runs as one API request (role and claims of an account), exactly as the gateway
// runs it, so the access policies decide.
#include "backend/db/DbResult.h"

#include <QString>
#include <QVariantList>

namespace brisq::test::schema {

enum class Actor {
    OwnerA,
    EmployeeA,
    CollaboratorA,
    ArchivedA, // a former employee of salon A (archived, inactive)
    OwnerB,
    EmployeeB,
    Client,      // booked with salon A
    OtherClient, // booked with salon B
    Anonymous,
    Service,
};

// The account id of an actor (empty for Anonymous and Service).
QString accountId(Actor actor);
const char *actorName(Actor actor);

// `sql` with the account tags (:OA :EA :CA :XA :OB :EB :CL :C2) replaced by the account ids.
QString withAccountIds(QString sql);

// Empties the tables, then creates the accounts and one or more rows of every table for each
// salon (superuser).
void seedSalons();

enum class Commit { No, Yes };

// Runs one statement (account tags allowed) as `actor` inside a request transaction; rolled back
// unless `commit` is Yes and the statement succeeded.
server::DbResult runAs(Actor actor, const QString &sql, const QVariantList &params = {},
                        Commit commit = Commit::No);

// The same as the storage service runs its removals: with the storage schema's guard against
// deletes lifted for the transaction (never committed).
server::DbResult runAsStorageService(Actor actor, const QString &sql);

// The same for any signed-in account id (accounts made by a test).
server::DbResult runAsAccount(const QString &accountId, const QString &sql,
                               const QVariantList &params = {}, Commit commit = Commit::No);

// Runs `sql` as superuser (fails the test on error) and returns the first value as text.
QString scalar(const QString &sql, const QVariantList &params = {});

} // namespace brisq::test::schema

#pragma once

#include "backend/db/DbConnection.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace brisq::server::realtime {

// Which claims of a token the database's access rules can read: readers whose role and these
// claims are equal get the same answer from every policy, so a change's row is checked once for
// all of them. `everything` when a rule reads the claims in a way not followed here (the whole
// claims object, or a setting named at run time): then only identical claims are grouped.
struct PolicyClaims {
    bool everything = true;
    QStringList names; // when not everything: the claims read (sorted, distinct)
    quint64 version = 0; // tells one reading of the database from the next

    // The key readers are grouped by: the role and the claims above (all of them when
    // `everything`).
    QByteArray groupKey(const QString &role, const QJsonObject &claims,
                        const QByteArray &claimsJson) const;
    // For an authenticated reader: the role and the claims read but the user id (`sub`). Readers
    // with equal keys differ at most in who they are, which the database may tell apart from
    // who is checked for them (private.realtime_reader_groups). Empty (checked apart from other
    // users) when the rules read every claim, for other roles, and without a text `sub`.
    QByteArray shareKey(const QString &role, const QJsonObject &claims) const;
};

// The claims read by the given texts of policies, functions and views. Follows auth.uid()
// (sub), auth.role() (role), auth.email() (email), auth.jwt() ->> 'name' or -> 'name' (name)
// and current_setting('request.jwt.claim.name'); any other mention of the claims (a bare
// auth.jwt(), request.jwt.claims, a current_setting whose name is not a literal, the word
// "jwt" anywhere else) reads everything.
PolicyClaims claimsReadIn(const QStringList &texts);

// The same for the database: every row-security policy, and every function and view outside
// the system schemas (but the auth helpers named above, which are the readers themselves).
// Reads everything when the database cannot be asked.
PolicyClaims readPolicyClaims(DbConnection &db);

} // namespace brisq::server::realtime

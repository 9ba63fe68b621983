#pragma once

#include "backend/db/DbConnection.h"
#include "backend/gateway/auth/AuthThrottle.h"
#include "backend/gateway/auth/Outbox.h"
#include "backend/gateway/server/HttpReply.h"
#include "backend/gateway/storage/BlobStore.h"

#include <QJsonObject>
#include <QUrl>

namespace brisq::server::functions {

// The two account functions. Each calls its database procedure (schema `private`) as the
// service role with the verified caller's id, in one transaction (create-employee counts the
// call in one of its own before). A refusal is the procedure's {"error": code}, answered with
// status 200 (the application reads the code only from a successful reply); it writes nothing
// but what the procedure counts of the call, which is committed. A call past the owner's bound
// of invitations answers 429; unexpected failures answer 500.
class AccountFunctions {
public:
    // `throttle` (the gateway's, shared with the auth service) outlives this.
    AccountFunctions(Outbox outbox, QUrl publicUrl, storage::BlobStore blobs,
                     auth::AuthThrottle &throttle);

    // "create-employee": body {first_name, last_name, full_name, email, role}. Makes the staff
    // account and row, and writes the invitation (a one-time link to /auth/v1/verify of type
    // "invite", valid 24 hours, whose page in a browser lets the member choose a password, or
    // which opens a session for an API client) to the outbox before committing, so no
    // account is left without its invitation. An owner's call is counted against their bound
    // first, in a transaction of its own, whatever it then answers. The invitation counts
    // against the mail limits of `clientAddress` and of the invited address like the auth
    // service's mails: while they refuse, the answer is 429 before the address is looked at
    // (so it tells nothing of the address) and nothing is made; only an invitation that goes
    // spends a mail.
    HttpReply createEmployee(DbConnection &db, const QString &callerId,
                             const QString &clientAddress, const QJsonObject &body) const;
    // "delete-account": removes the caller's account and data; after the commit, the files the
    // procedure names, through the storage service's removal as the service role (rows and
    // bytes), since the storage schema refuses deletes in SQL.
    HttpReply deleteAccount(DbConnection &db, const QString &callerId) const;

private:
    bool sendInvitation(const QJsonObject &employee, const QByteArray &token) const;

    Outbox m_outbox;
    QUrl m_publicUrl;
    storage::BlobStore m_blobs;
    auth::AuthThrottle &m_throttle;
};

} // namespace brisq::server::functions

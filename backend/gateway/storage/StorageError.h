#pragma once

#include "backend/db/DbError.h"
#include "backend/gateway/server/HttpReply.h"

#include <QString>

namespace brisq::server::storage {

// An error in the storage service's shape: HTTP `status` and the body
// {"statusCode": "<status>", "error": <code>, "message": <message>}.
HttpReply storageError(int status, const QString &code, const QString &message);

// The common refusals.
HttpReply objectNotFound();
HttpReply bucketNotFound();
HttpReply invalidKey(const QString &what);
// A database failure of an object operation: row security 403, duplicate 409, else 500.
HttpReply databaseError(const DbError &error);

} // namespace brisq::server::storage

/*
 * Builds the JSON error replies that the storage routes and the service send. Each body repeats
 * the HTTP status as a string beside a short code and a message. Database failures get their
 * status from their SQL state. Any state that no rule matches is logged and answered with a
 * generic 500, so the database's own message never reaches the reply.
 */
#include "backend/gateway/storage/StorageError.h"

#include <QJsonObject>

namespace brisq::server::storage {

HttpReply storageError(int status, const QString &code, const QString &message)
{
    // statusCode is the status written as text, not as a number: a 404 gives "404".
    return HttpReply::json(status,
                           QJsonObject{{QStringLiteral("statusCode"), QString::number(status)},
                                       {QStringLiteral("error"), code},
                                       {QStringLiteral("message"), message}});
}

HttpReply objectNotFound()
{
    return storageError(404, QStringLiteral("not_found"), QStringLiteral("Object not found"));
}

HttpReply bucketNotFound()
{
    return storageError(404, QStringLiteral("Bucket not found"),
                        QStringLiteral("Bucket not found"));
}

HttpReply invalidKey(const QString &what)
{
    return storageError(400, QStringLiteral("InvalidKey"),
                        QStringLiteral("Invalid key: %1").arg(what));
}

HttpReply databaseError(const DbError &error)
{
    // The SQL-state checks run in this order and the first match wins. Exact states map to 403,
    // 409 and 504.
    if (error.sqlState == QLatin1String("42501"))
        return storageError(403, QStringLiteral("Unauthorized"),
                            QStringLiteral("new row violates row-level security policy"));
    if (error.sqlState == QLatin1String("23505"))
        return storageError(409, QStringLiteral("Duplicate"),
                            QStringLiteral("The resource already exists"));
    if (error.sqlState == QLatin1String("57014"))
        return storageError(504, QStringLiteral("DatabaseTimeout"),
                            QStringLiteral("The database took too long to answer"));
    // Any state that begins with 08, such as 08006, is answered with 503.
    if (error.sqlState.startsWith(QLatin1String("08")))
        return storageError(503, QStringLiteral("DatabaseUnavailable"),
                            QStringLiteral("The database is unavailable"));
    // Only failures that match no rule are logged, with their state and the database's message.
    // The reply itself carries neither.
    qWarning("storage: database error %s: %s", qPrintable(error.sqlState),
             qPrintable(error.message));
    return storageError(500, QStringLiteral("InternalError"),
                        QStringLiteral("Internal server error"));
}

} // namespace brisq::server::storage

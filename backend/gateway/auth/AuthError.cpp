/*
 * Builds the JSON error reply of the auth routes, in either the versioned shape or the legacy
 * shape.
 */
#include "backend/gateway/auth/AuthError.h"

#include <QJsonArray>
#include <QJsonObject>

namespace brisq::server::auth {

HttpReply error(int status, const QString &code, const QString &message, bool versionedShape)
{
    QJsonObject body;
    if (versionedShape) {
        body.insert(QStringLiteral("code"), code);
        body.insert(QStringLiteral("message"), message);
    } else {
        // In the legacy shape, code holds the numeric status, such as 400, and the string code
        // moves to error_code.
        body.insert(QStringLiteral("code"), status);
        body.insert(QStringLiteral("error_code"), code);
        body.insert(QStringLiteral("msg"), message);
    }
    // Any weak_password error also lists "length" as its reason, whatever its message says.
    if (code == QLatin1String("weak_password"))
        body.insert(QStringLiteral("weak_password"),
                    QJsonObject{{QStringLiteral("reasons"), QJsonArray{QStringLiteral("length")}}});
    HttpReply reply = HttpReply::json(status, body);
    if (versionedShape)
        reply.withHeader(QByteArrayLiteral("X-Supabase-Api-Version"), kApiVersion);
    return reply;
}

} // namespace brisq::server::auth

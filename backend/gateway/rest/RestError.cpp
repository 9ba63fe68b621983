/*
 * Serialises a RestError as compact JSON with the keys code, details, hint and message, writing an
 * absent details or hint as JSON null. It also builds the two 400 errors for a malformed query
 * string (PGRST100) and a malformed body (PGRST102).
 */
#include "backend/gateway/rest/RestError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace brisq::server::rest {

namespace {
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
} // namespace

QByteArray RestError::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("code"), code);
    object.insert(QStringLiteral("details"), orNull(details));
    object.insert(QStringLiteral("hint"), orNull(hint));
    object.insert(QStringLiteral("message"), message);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

RestError RestError::parse(const QString &message, const QString &details)
{
    RestError error{400, QStringLiteral("PGRST100"), message, {}, {}};
    // An empty details string stays absent, so it serialises as null rather than as "".
    if (!details.isEmpty())
        error.details = details;
    return error;
}

RestError RestError::body(const QString &message)
{
    return RestError{400, QStringLiteral("PGRST102"), message, {}, {}};
}

} // namespace brisq::server::rest

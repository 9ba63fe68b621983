#include "platform/backend_client/common/Json.h"

#include "platform/backend_client/common/BackendError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace brisq::backend::json {

QVariant parse(const QByteArray &body, const QString &what)
{
    if (body.trimmed().isEmpty())
        return {};
    QJsonParseError error{};
    // QJsonDocument only takes arrays and objects; wrapping admits scalars as well.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        throw ProtocolError(QStringLiteral("Malformed JSON in %1: %2")
                                .arg(what, error.error != QJsonParseError::NoError
                                               ? error.errorString()
                                               : QStringLiteral("not one value")));
    return doc.array().first().toVariant();
}

QVariantMap parseObject(const QByteArray &body, const QString &what)
{
    const QVariant value = parse(body, what);
    if (value.typeId() != QMetaType::QVariantMap)
        throw ProtocolError(
            QStringLiteral("Malformed reply in %1: a JSON object was expected").arg(what));
    return value.toMap();
}

QByteArray serialize(const QVariant &value)
{
    const QJsonValue v = QJsonValue::fromVariant(value);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    // A scalar: serialise inside an array and strip the brackets.
    QByteArray wrapped = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace brisq::backend::json

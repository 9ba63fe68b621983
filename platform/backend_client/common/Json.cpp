#include "platform/backend_client/common/Json.h"

#include "platform/backend_client/common/BackendError.h"
#include "platform/backend_client/common/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace brisq::backend::json {

namespace {

[[noreturn]] void malformed(const QString &what, const QJsonParseError &error)
{
    throw ProtocolError(QStringLiteral("Malformed JSON in %1: %2")
                            .arg(what, error.error != QJsonParseError::NoError
                                           ? error.errorString()
                                           : QStringLiteral("not one value")));
}

// What QJsonDocument makes of the body: the reference the direct reader matches, and the word on
// everything the direct reader leaves to it.
QVariant parseThroughDocument(const QByteArray &body, const QString &what)
{
    const QByteArray trimmed = body.trimmed();
    if (trimmed.isEmpty())
        return {};
    QJsonParseError error{};
    // Rows and objects parse as they came (a reply of thousands of rows is not copied again);
    // QJsonDocument takes nothing else, so a scalar is wrapped in an array first.
    if (trimmed.front() == '[' || trimmed.front() == '{') {
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError)
            malformed(what, error);
        return doc.isArray() ? QVariant(doc.array().toVariantList())
                             : QVariant(doc.object().toVariantMap());
    }
    const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        malformed(what, error);
    return doc.array().first().toVariant();
}

} // namespace

QVariant parse(const QByteArray &body, const QString &what)
{
    // Well-formed replies are read in one pass with shared row keys; an empty or malformed body,
    // and the rare forms the direct reader does not take, go the way they always went.
    if (std::optional<QVariant> value = readDirect(body))
        return *std::move(value);
    return parseThroughDocument(body, what);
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

/*
 * Narrows a stored QVariant to one expected shape or to nothing, without converting between
 * shapes: a text that looks like a number is not a number, and 1 is not true. Each reader first
 * unwraps a QJsonValue, so JSON-wrapped and plain values take the same paths.
 */
#include "shared_lib/booking/StoredValues.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QVariantHash>

namespace brisq::shared::detail {

namespace {
// A JSON value wrapped in a QVariant reads as the plain variant it stands for.
QVariant unwrapped(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        return value.value<QJsonValue>().toVariant();
    return value;
}
} // namespace

std::optional<QVariantMap> storedMap(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    // A hash is copied into a map, so its keys come out sorted.
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    // A QJsonObject held directly, not inside a QJsonValue, is converted here.
    case QMetaType::QJsonObject:
        return value.toJsonObject().toVariantMap();
    default:
        return std::nullopt;
    }
}

std::optional<QVariantList> storedList(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        return value.toList();
    // Each string becomes a QString element, which storedText then accepts.
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &text : value.toStringList())
            list.append(text);
        return list;
    }
    case QMetaType::QJsonArray:
        return value.toJsonArray().toVariantList();
    default:
        return std::nullopt;
    }
}

bool storedTrue(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    // Only a boolean counts: the text "true" and the number 1 are both false here.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

bool storedNull(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    // A JSON null unwraps to a nullptr variant, which the Nullptr check catches.
    return !value.isValid() || value.isNull() || value.typeId() == QMetaType::Nullptr;
}

std::optional<QString> storedText(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    // Only a QString is text; a QByteArray or a number gives nothing.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<double> storedNumber(const QVariant &raw)
{
    const QVariant value = unwrapped(raw);
    switch (value.typeId()) {
    // Integer and floating types of these widths become double; bool, char and numeric text are
    // not numbers. A 64-bit integer above 2^53 loses precision.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

std::optional<int> decimalDigits(QStringView digits)
{
    // Allowing at most nine digits keeps the value below 10^9, within int, so the sum below cannot
    // overflow.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace brisq::shared::detail

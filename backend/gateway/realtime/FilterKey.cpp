/*
 * Turns a to_jsonb rendering into a string key with a type prefix, so values of different JSON
 * kinds never share a key. It also lists the column types whose equality such keys follow.
 */
#include "backend/gateway/realtime/FilterKey.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace brisq::server::realtime {

namespace {

// to_jsonb's form of a timestamptz: its text depends on the session's time zone.
bool looksLikeInstant(const QString &text)
{
    // A cheap shape check runs first, so ordinary texts skip date parsing; the fractional seconds
    // and the offset minutes are optional.
    static const QRegularExpression instant(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}(:\\d{2})?)$"));
    return instant.match(text).hasMatch();
}

} // namespace

QString filterKey(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("b:t") : QStringLiteral("b:f");
    case QJsonValue::Double: {
        // Seventeen significant digits keep distinct doubles apart: 1 gives n:1, and 0.1 gives
        // n:0.10000000000000001.
        const double number = value.toDouble();
        // -0 equals 0.
        return QStringLiteral("n:") + QString::number(number == 0 ? 0.0 : number, 'g', 17);
    }
    case QJsonValue::String: {
        const QString text = value.toString();
        if (looksLikeInstant(text)) {
            const QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
            // Keyed by epoch milliseconds, so the same instant written with Z or with +02:00 gets
            // one key; a text that fails to parse is keyed as a plain string.
            if (instant.isValid())
                return QStringLiteral("t:") + QString::number(instant.toMSecsSinceEpoch());
        }
        return QStringLiteral("s:") + text;
    }
    case QJsonValue::Array:
        return QStringLiteral("j:") +
               QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Compact JSON; QJsonObject holds its keys sorted, so objects that differ only in key order
    // get the same key.
    case QJsonValue::Object:
        return QStringLiteral("j:") +
               QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Null and undefined get an empty key.
    default:
        return {};
    }
}

bool isKeyedType(const QString &typeName)
{
    static const QStringList keyed{
        QStringLiteral("text"),   QStringLiteral("varchar"),     QStringLiteral("bpchar"),
        QStringLiteral("name"),   QStringLiteral("uuid"),        QStringLiteral("bool"),
        QStringLiteral("int2"),   QStringLiteral("int4"),        QStringLiteral("int8"),
        QStringLiteral("float4"), QStringLiteral("float8"),      QStringLiteral("numeric"),
        QStringLiteral("date"),   QStringLiteral("timestamp"),   QStringLiteral("timestamptz"),
        QStringLiteral("time"),   QStringLiteral("jsonb")};
    return keyed.contains(typeName);
}

} // namespace brisq::server::realtime

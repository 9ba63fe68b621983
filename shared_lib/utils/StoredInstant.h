#pragma once

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace brisq::shared {

// A stored date-time in local time: a date-time as it is, ISO-8601 text parsed; none otherwise.
inline std::optional<QDateTime> storedInstant(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toLocalTime();
    if (value.isNull())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace brisq::shared

#pragma once

#include "shared_lib/booking/SlotArithmetic.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace brisq::shared {

// A date-time of a record row in local time: a date-time as it is, stored text parsed; none
// otherwise.
inline std::optional<QDateTime> recordInstant(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toLocalTime();
    const QDateTime parsed = parseStoredInstant(value);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace brisq::shared

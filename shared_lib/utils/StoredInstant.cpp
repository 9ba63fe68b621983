#include "shared_lib/utils/StoredInstant.h"

#include <ctime>

namespace brisq::shared {

std::optional<QDateTime> storedInstant(const QVariant &value)
{
    QDateTime instant;
    if (value.typeId() == QMetaType::QDateTime)
        instant = value.toDateTime();
    else
        instant = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toLocalTime();
}

QDate localDateOf(const QDateTime &instant)
{
    const std::time_t seconds = std::time_t(instant.toSecsSinceEpoch());
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return instant.toLocalTime().date();
    return QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace brisq::shared

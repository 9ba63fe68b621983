#include "shared_lib/utils/StoredInstant.h"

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

} // namespace brisq::shared

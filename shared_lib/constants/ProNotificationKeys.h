#pragma once

// What the notification list and detail read of a `pro_notifications` row beyond its
// columns and `data` keys (AccountTables.h): the kind the detail alone knows, the camelCase
// aliases of the legacy map, and the values of "resolution" and "reason".
#include "shared_lib/constants/AccountTables.h"

namespace brisq::shared::tables::pro_notifications {
namespace type {
// Known to the detail only (the list shows it as a plain notification).
inline constexpr QLatin1StringView cancelled_appointment{"cancelled_appointment"};
} // namespace type
namespace legacy_key {
inline constexpr QLatin1StringView createdAt{"createdAt"};
inline constexpr QLatin1StringView employeeId{"employeeId"};
} // namespace legacy_key
namespace resolution {
inline constexpr QLatin1StringView accepted{"accepted"};
} // namespace resolution
namespace reason {
inline constexpr QLatin1StringView prepayment_rejected{"prepayment_rejected"};
inline constexpr QLatin1StringView prepayment_not_submitted{"prepayment_not_submitted"};
} // namespace reason
} // namespace brisq::shared::tables::pro_notifications

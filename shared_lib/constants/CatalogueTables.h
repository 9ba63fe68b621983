#pragma once

// Names of the catalogue tables the shared core reads. Same spelling rules as BookingTables.h.
#include <QLatin1StringView>

namespace brisq::shared::tables {

namespace services {
inline constexpr QLatin1StringView table{"services"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView name{"name"};
inline constexpr QLatin1StringView duration{"duration"}; // minutes
inline constexpr QLatin1StringView buffer_time{"buffer_time"}; // minutes after the service
inline constexpr QLatin1StringView employee_id{"employee_id"}; // the member it is assigned to
inline constexpr QLatin1StringView created_by{"created_by"};
inline constexpr QLatin1StringView price_type{"price_type"};
inline constexpr QLatin1StringView price{"price"};
inline constexpr QLatin1StringView price_min{"price_min"};
inline constexpr QLatin1StringView price_max{"price_max"};
inline constexpr QLatin1StringView is_multi_session{"is_multi_session"};
inline constexpr QLatin1StringView session_count{"session_count"};
inline constexpr QLatin1StringView has_quantity_limit{"has_quantity_limit"};
inline constexpr QLatin1StringView max_bookings{"max_bookings"};
inline constexpr QLatin1StringView booking_count{"booking_count"}; // kept by the backend
inline constexpr QLatin1StringView group_booking_enabled{"group_booking_enabled"};
// Clients one group slot takes; `slot_capacity_overrides` maps a start "HH:mm" (salon time)
// to the places of slots starting then.
inline constexpr QLatin1StringView slot_capacity{"slot_capacity"};
inline constexpr QLatin1StringView slot_capacity_overrides{"slot_capacity_overrides"};
} // namespace col
// `price_type`; a missing value counts as "fixed".
namespace price_type {
inline constexpr QLatin1StringView fixed{"fixed"};
inline constexpr QLatin1StringView from{"from"};   // "from" the minimum price
inline constexpr QLatin1StringView range{"range"}; // between the minimum and the maximum
} // namespace price_type
// Legacy keys read from the service map ("group" for `service_group`).
namespace legacy {
inline constexpr QLatin1StringView name{"name"};
inline constexpr QLatin1StringView group{"group"};
} // namespace legacy
} // namespace services

} // namespace brisq::shared::tables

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
inline constexpr QLatin1StringView group_booking_enabled{"group_booking_enabled"};
// Clients one group slot takes; `slot_capacity_overrides` maps a start "HH:mm" (salon time)
// to the places of slots starting then.
inline constexpr QLatin1StringView slot_capacity{"slot_capacity"};
inline constexpr QLatin1StringView slot_capacity_overrides{"slot_capacity_overrides"};
} // namespace col
// Legacy keys read from the service map ("group" for `service_group`).
namespace legacy {
inline constexpr QLatin1StringView name{"name"};
inline constexpr QLatin1StringView group{"group"};
} // namespace legacy
} // namespace services

} // namespace brisq::shared::tables

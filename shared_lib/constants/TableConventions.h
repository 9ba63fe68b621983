#pragma once

// Conventions shared by every backend table: the formats rows use on the wire, the error code
// of a duplicate key, the refusal markers of group bookings and the order readers get by
// default. Table-specific names live in BookingTables.h and AccountTables.h.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// A duplicate key on insert. A repeated appointment or booked-slot insert counts as done; on
// slot_locks it means "claimed".
inline constexpr QLatin1StringView uniqueViolationCode{"23505"};

// Calendar dates and times of day as stored (QDate / QTime format strings). Date-times travel
// as ISO-8601 text of the UTC instant.
inline constexpr QLatin1StringView dateFormat{"yyyy-MM-dd"};
inline constexpr QLatin1StringView timeFormat{"HH:mm"};

// Markers carried in the error message when the backend refuses an appointments insert.
namespace booking_refusal {
inline constexpr QLatin1StringView group_slot_full{"group_slot_full"};
inline constexpr QLatin1StringView group_already_booked{"group_already_booked"};
inline constexpr QLatin1StringView slot_taken{"slot_taken"};
} // namespace booking_refusal

// The backend's refusal of a write by its access rules (insufficient privilege), and the
// marker it carries when the row names a client the salon does not know.
inline constexpr QLatin1StringView writeRefusalCode{"42501"};
inline constexpr QLatin1StringView client_not_linked{"client_not_linked"};

// The market ids as stored in `market` columns.
namespace market_id {
inline constexpr QLatin1StringView ci{"ci"};
inline constexpr QLatin1StringView cr{"cr"};
} // namespace market_id

} // namespace brisq::shared::tables

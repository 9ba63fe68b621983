#pragma once

// Names of the catalogue tables the shared core reads and writes. Same spelling rules as
// BookingTables.h.
#include <QLatin1StringView>

namespace brisq::shared::tables {

namespace services {
inline constexpr QLatin1StringView table{"services"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
// The professional who owns the service (a staff member's own id for their services);
// `employee_id` and `created_by` hold the same id.
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView employee_id{"employee_id"};
inline constexpr QLatin1StringView created_by{"created_by"};
inline constexpr QLatin1StringView name{"name"};
inline constexpr QLatin1StringView service_group{"service_group"};
inline constexpr QLatin1StringView price_type{"price_type"};
inline constexpr QLatin1StringView duration{"duration"}; // minutes
inline constexpr QLatin1StringView buffer_time{"buffer_time"}; // minutes after the service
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
// Position inside the service's group; null until the list is reordered.
inline constexpr QLatin1StringView sort_order{"sort_order"};
} // namespace col

// The legacy keys of a service map (rowToLegacy with renames::services(); "group" is
// `service_group`). The form writes the map through toRow, so each key is its column's
// camelCase form.
namespace legacy {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView proId{"proId"};
inline constexpr QLatin1StringView name{"name"};
inline constexpr QLatin1StringView group{"group"};
inline constexpr QLatin1StringView serviceGroup{"serviceGroup"};
inline constexpr QLatin1StringView description{"description"};
inline constexpr QLatin1StringView confirmationMessage{"confirmationMessage"};
inline constexpr QLatin1StringView priceType{"priceType"};
inline constexpr QLatin1StringView price{"price"};
inline constexpr QLatin1StringView priceMin{"priceMin"};
inline constexpr QLatin1StringView priceMax{"priceMax"};
inline constexpr QLatin1StringView duration{"duration"};
inline constexpr QLatin1StringView bufferTime{"bufferTime"};
inline constexpr QLatin1StringView totalDuration{"totalDuration"};
inline constexpr QLatin1StringView requiresQuestionnaire{"requiresQuestionnaire"};
inline constexpr QLatin1StringView questionnaire{"questionnaire"};
inline constexpr QLatin1StringView availabilityRestricted{"availabilityRestricted"};
inline constexpr QLatin1StringView expandedDays{"expandedDays"};
inline constexpr QLatin1StringView customHours{"customHours"};
inline constexpr QLatin1StringView slotsPerDay{"slotsPerDay"};
inline constexpr QLatin1StringView customDates{"customDates"};
inline constexpr QLatin1StringView hasPromotion{"hasPromotion"};
inline constexpr QLatin1StringView promotionTitle{"promotionTitle"};
inline constexpr QLatin1StringView promotionDescription{"promotionDescription"};
inline constexpr QLatin1StringView promotionDiscountPercent{"promotionDiscountPercent"};
inline constexpr QLatin1StringView promotionValidUntil{"promotionValidUntil"};
inline constexpr QLatin1StringView prepaymentEnabled{"prepaymentEnabled"};
inline constexpr QLatin1StringView prepaymentType{"prepaymentType"};
inline constexpr QLatin1StringView prepaymentAmount{"prepaymentAmount"};
inline constexpr QLatin1StringView prepaymentPercent{"prepaymentPercent"};
inline constexpr QLatin1StringView prepaymentDeadlineValue{"prepaymentDeadlineValue"};
inline constexpr QLatin1StringView prepaymentDeadlineUnit{"prepaymentDeadlineUnit"};
inline constexpr QLatin1StringView prepaymentRefundable{"prepaymentRefundable"};
inline constexpr QLatin1StringView sinpePhone{"sinpePhone"};
inline constexpr QLatin1StringView cardPaymentEnabled{"cardPaymentEnabled"};
inline constexpr QLatin1StringView cardPaymentLink{"cardPaymentLink"};
inline constexpr QLatin1StringView isMultiSession{"isMultiSession"};
inline constexpr QLatin1StringView sessionCount{"sessionCount"};
inline constexpr QLatin1StringView hasQuantityLimit{"hasQuantityLimit"};
inline constexpr QLatin1StringView maxBookings{"maxBookings"};
inline constexpr QLatin1StringView lowStockThreshold{"lowStockThreshold"};
inline constexpr QLatin1StringView groupBookingEnabled{"groupBookingEnabled"};
inline constexpr QLatin1StringView slotCapacity{"slotCapacity"};
inline constexpr QLatin1StringView slotCapacityOverrides{"slotCapacityOverrides"};
inline constexpr QLatin1StringView sortOrder{"sortOrder"};
inline constexpr QLatin1StringView updatedAt{"updatedAt"};
inline constexpr QLatin1StringView createdBy{"createdBy"};
inline constexpr QLatin1StringView employeeId{"employeeId"};
} // namespace legacy

namespace price_type {
inline constexpr QLatin1StringView fixed{"fixed"}; // also what a missing value counts as
inline constexpr QLatin1StringView from{"from"};   // "from" the minimum price
inline constexpr QLatin1StringView range{"range"}; // between the minimum and the maximum
} // namespace price_type

namespace prepayment_type {
inline constexpr QLatin1StringView fixed{"fixed"};
inline constexpr QLatin1StringView percentage{"percentage"};
} // namespace prepayment_type

namespace deadline_unit {
inline constexpr QLatin1StringView hours{"hours"};
inline constexpr QLatin1StringView days{"days"};
inline constexpr QLatin1StringView weeks{"weeks"};
} // namespace deadline_unit

// Keys of a question object of `questionnaire`, in the order they are written, and its types.
namespace question {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView question{"question"};
inline constexpr QLatin1StringView type{"type"};
inline constexpr QLatin1StringView required{"required"};
inline constexpr QLatin1StringView options{"options"};
namespace kind {
inline constexpr QLatin1StringView text{"text"};
inline constexpr QLatin1StringView yes_no{"yes_no"};
inline constexpr QLatin1StringView multiple_choice{"multiple_choice"};
} // namespace kind
} // namespace question

// A weekday's own hours in `custom_hours`: {"open": "HH:mm", "close": "HH:mm"}.
namespace day_hours {
inline constexpr QLatin1StringView open{"open"};
inline constexpr QLatin1StringView close{"close"};
} // namespace day_hours

// The refusal the backend gives a service whose deposit names no means of payment.
inline constexpr QLatin1StringView deposit_without_payment_means{"deposit_without_payment_means"};
} // namespace services

} // namespace brisq::shared::tables

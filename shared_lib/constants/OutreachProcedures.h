#pragma once

// The procedures through which the salon reaches groups of its clients, and the codes their
// refusals carry in the error message.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// Offers the time of a cancelled, upcoming appointment to the salon's favourite and loyal
// clients, once per slot. Answers {"notified": number of clients told}.
namespace offer_freed_slot {
inline constexpr QLatin1StringView name{"offer_freed_slot"};
inline constexpr QLatin1StringView p_appointment_id{"p_appointment_id"};
inline constexpr QLatin1StringView notified{"notified"};
} // namespace offer_freed_slot

// Refusal codes of the outreach procedures, found in the error message.
namespace outreach_refusal {
inline constexpr QLatin1StringView campaign_quota_reached{"campaign_quota_reached"};
inline constexpr QLatin1StringView campaign_empty{"campaign_empty"};
inline constexpr QLatin1StringView slot_already_offered{"slot_already_offered"};
} // namespace outreach_refusal

} // namespace brisq::shared::tables

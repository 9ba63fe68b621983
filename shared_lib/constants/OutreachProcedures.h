#pragma once

// The procedures through which the salon reaches groups of its clients, the codes their
// refusals carry in the error message, and the table of its past sends.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// Offers the time of a cancelled, upcoming appointment to the salon's favourite and loyal
// clients, once per slot. Answers {"notified": number of clients told}.
namespace offer_freed_slot {
inline constexpr QLatin1StringView name{"offer_freed_slot"};
inline constexpr QLatin1StringView p_appointment_id{"p_appointment_id"};
inline constexpr QLatin1StringView notified{"notified"};
} // namespace offer_freed_slot

// The audiences a salon addresses: its favourite clients, or those at or above a loyalty tier.
namespace outreach_audience {
inline constexpr QLatin1StringView favorites{"favorites"};
inline constexpr QLatin1StringView tier{"tier"};
} // namespace outreach_audience

// How many clients an audience holds. Answers a number.
namespace pro_audience_size {
inline constexpr QLatin1StringView name{"pro_audience_size"};
inline constexpr QLatin1StringView p_audience{"p_audience"};
inline constexpr QLatin1StringView p_min_tier{"p_min_tier"};
} // namespace pro_audience_size

// Sends a titled offer to an audience, within the salon's quota of sends. Answers
// {"recipients": clients reached, "pushed": clients alerted at once}.
namespace send_campaign {
inline constexpr QLatin1StringView name{"send_campaign"};
inline constexpr QLatin1StringView p_audience{"p_audience"};
inline constexpr QLatin1StringView p_title{"p_title"};
inline constexpr QLatin1StringView p_body{"p_body"};
inline constexpr QLatin1StringView p_min_tier{"p_min_tier"};
inline constexpr QLatin1StringView p_reward_type{"p_reward_type"};
inline constexpr QLatin1StringView p_reward_value{"p_reward_value"};
inline constexpr QLatin1StringView p_valid_days{"p_valid_days"};
inline constexpr QLatin1StringView recipients{"recipients"};
inline constexpr QLatin1StringView pushed{"pushed"};
} // namespace send_campaign

// Reserves a time for the favourite clients (no tier) or those at or above a tier, opening to
// everyone at a moment or never. Answers {"notified": clients told}.
namespace create_exclusive_slot {
inline constexpr QLatin1StringView name{"create_exclusive_slot"};
inline constexpr QLatin1StringView p_starts_at{"p_starts_at"};
inline constexpr QLatin1StringView p_ends_at{"p_ends_at"};
inline constexpr QLatin1StringView p_min_tier{"p_min_tier"};
inline constexpr QLatin1StringView p_opens_to_all_at{"p_opens_to_all_at"};
inline constexpr QLatin1StringView p_employee_id{"p_employee_id"};
inline constexpr QLatin1StringView p_notify{"p_notify"};
inline constexpr QLatin1StringView notified{"notified"};
} // namespace create_exclusive_slot

// The salon's past sends, written by send_campaign.
namespace pro_campaigns {
inline constexpr QLatin1StringView table{"pro_campaigns"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView sent_at{"sent_at"};
inline constexpr QLatin1StringView title{"title"};
inline constexpr QLatin1StringView recipients{"recipients"};
inline constexpr QLatin1StringView pushed{"pushed"};
} // namespace col
} // namespace pro_campaigns

// Refusal codes of the outreach procedures, found in the error message.
namespace outreach_refusal {
inline constexpr QLatin1StringView campaign_quota_reached{"campaign_quota_reached"};
inline constexpr QLatin1StringView campaign_empty{"campaign_empty"};
inline constexpr QLatin1StringView slot_already_offered{"slot_already_offered"};
inline constexpr QLatin1StringView slot_in_past{"slot_in_past"};
} // namespace outreach_refusal

} // namespace brisq::shared::tables

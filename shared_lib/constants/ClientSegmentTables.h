#pragma once

// The salon's client segments and its return offers: the settings row (under the owner's id),
// the procedure that ranks the clients, the one that sends a return offer, and the codes its
// refusals carry in the error message.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// The salon's return-offer settings: one row under the owner's id (conflict key `pro_id`).
namespace reactivation_settings {
inline constexpr QLatin1StringView table{"reactivation_settings"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView inactivity_days{"inactivity_days"};
inline constexpr QLatin1StringView reward_type{"reward_type"};
inline constexpr QLatin1StringView reward_value{"reward_value"};
inline constexpr QLatin1StringView offer_validity_days{"offer_validity_days"};
inline constexpr QLatin1StringView message{"message"};
inline constexpr QLatin1StringView updated_at{"updated_at"};
} // namespace col
namespace reward_type {
inline constexpr QLatin1StringView percent{"percent"};
inline constexpr QLatin1StringView amount{"amount"};
} // namespace reward_type
} // namespace reactivation_settings

// {"best": [...], "regulars": [...], "atRisk": [...]}: rows of the fields below.
namespace get_client_segments {
inline constexpr QLatin1StringView name{"get_client_segments"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView p_employee_id{"p_employee_id"};
inline constexpr QLatin1StringView p_period_start{"p_period_start"};
inline constexpr QLatin1StringView p_period_end{"p_period_end"};
inline constexpr QLatin1StringView best{"best"};
inline constexpr QLatin1StringView regulars{"regulars"};
inline constexpr QLatin1StringView atRisk{"atRisk"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView visit_count{"visit_count"};
inline constexpr QLatin1StringView ltv{"ltv"};
inline constexpr QLatin1StringView last_booking{"last_booking"};
inline constexpr QLatin1StringView cadence_days{"cadence_days"};
inline constexpr QLatin1StringView days_since{"days_since"};
inline constexpr QLatin1StringView next_expected{"next_expected"};
inline constexpr QLatin1StringView top_service{"top_service"};
inline constexpr QLatin1StringView relance_state{"relance_state"};
inline constexpr QLatin1StringView relance_sent_at{"relance_sent_at"};
inline constexpr QLatin1StringView relance_expires_at{"relance_expires_at"};
namespace state {
inline constexpr QLatin1StringView available{"available"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView spent{"spent"};
} // namespace state
} // namespace get_client_segments

// Sends the salon's return offer to one client; answers {"offer_id", "expires_at"}.
namespace send_reactivation {
inline constexpr QLatin1StringView name{"send_reactivation"};
inline constexpr QLatin1StringView p_client_id{"p_client_id"};
} // namespace send_reactivation

// Refusal codes of send_reactivation, found in the error message (tested in this order).
namespace reactivation_refusal {
inline constexpr QLatin1StringView pending{"reactivation_pending"};
inline constexpr QLatin1StringView spent{"reactivation_spent"};
inline constexpr QLatin1StringView inactive{"reactivation_inactive"};
} // namespace reactivation_refusal

} // namespace brisq::shared::tables

#pragma once

// The two procedures that tell where a salon's clients stand on their loyalty cards, their
// parameters and the keys of their answers.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// The clients about to earn a reward: {"active", "unit", "clients": [{"client_name",
// "remaining", "ready"}]}.
namespace clients_near_reward {
inline constexpr QLatin1StringView name{"clients_near_reward"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView unit{"unit"};
inline constexpr QLatin1StringView clients{"clients"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView remaining{"remaining"};
inline constexpr QLatin1StringView ready{"ready"};
} // namespace clients_near_reward

// How the clients of a period spread over their cards: {"active", "programType", "buckets"}.
namespace get_loyalty_reward_distribution {
inline constexpr QLatin1StringView name{"get_loyalty_reward_distribution"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView p_period_start{"p_period_start"};
inline constexpr QLatin1StringView p_period_end{"p_period_end"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView programType{"programType"};
inline constexpr QLatin1StringView buckets{"buckets"};
} // namespace get_loyalty_reward_distribution

// The units of the near-reward list and the programme types.
namespace loyalty_unit {
inline constexpr QLatin1StringView visits{"visits"};
inline constexpr QLatin1StringView points{"points"};
} // namespace loyalty_unit

// The buckets of the distribution: rewards earned (visits mode), points held (points mode).
namespace loyalty_bucket {
inline constexpr QLatin1StringView zero{"zero"};
inline constexpr QLatin1StringView one{"one"};
inline constexpr QLatin1StringView two{"two"};
inline constexpr QLatin1StringView threePlus{"threePlus"};
inline constexpr QLatin1StringView low{"low"};
inline constexpr QLatin1StringView mid{"mid"};
inline constexpr QLatin1StringView high{"high"};
} // namespace loyalty_bucket

} // namespace brisq::shared::tables

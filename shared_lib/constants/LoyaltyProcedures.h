#pragma once

// The procedures of the salon's loyalty points: every client's balance, and the deduction of
// points at the counter, with the codes its refusals carry in the error message.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// One row per client of the salon holding points: {client_id, client_name, balance}.
namespace get_client_points_balances {
inline constexpr QLatin1StringView name{"get_client_points_balances"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView client_name{"client_name"};
inline constexpr QLatin1StringView balance{"balance"};
} // namespace get_client_points_balances

// Deducts points from a client of the caller's salon; answers the new balance.
namespace redeem_loyalty_points {
inline constexpr QLatin1StringView name{"redeem_loyalty_points"};
inline constexpr QLatin1StringView p_client{"p_client"};
inline constexpr QLatin1StringView p_points{"p_points"};
inline constexpr QLatin1StringView p_note{"p_note"};
} // namespace redeem_loyalty_points

// Refusal codes of the redemption, found in the error message.
namespace points_refusal {
inline constexpr QLatin1StringView points_insufficient{"points_insufficient"};
inline constexpr QLatin1StringView points_invalid{"points_invalid"};
} // namespace points_refusal

} // namespace brisq::shared::tables

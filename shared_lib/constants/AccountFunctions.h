#pragma once

// The backend functions of the account itself, with the keys of their answers and the codes
// of their refusals.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// Edge function: deletes the caller's account and its data for good. A refusal is a successful
// reply carrying {"error": code}.
namespace delete_account {
inline constexpr QLatin1StringView name{"delete-account"};
inline constexpr QLatin1StringView error{"error"};
namespace code {
inline constexpr QLatin1StringView salon_has_staff{"salon_has_staff"};
} // namespace code
} // namespace delete_account

} // namespace brisq::shared::tables

#pragma once

// What the client record reads and writes besides the appointments: the salon's notes on a
// client, the salon's loyalty settings row, and the three procedures that give a client's
// figures, identity and habits.
#include <QLatin1StringView>

namespace brisq::shared::tables {

// Notes the salon's team keeps on a client; only `text` changes after the insert.
namespace client_notes {
inline constexpr QLatin1StringView table{"client_notes"};
namespace col {
inline constexpr QLatin1StringView id{"id"};
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView client_id{"client_id"};
inline constexpr QLatin1StringView text{"text"};
inline constexpr QLatin1StringView author_id{"author_id"};
inline constexpr QLatin1StringView author_name{"author_name"};
inline constexpr QLatin1StringView created_at{"created_at"};
} // namespace col
} // namespace client_notes

// The salon's loyalty programme: one row under the owner's id (conflict key `pro_id`).
namespace loyalty_settings {
inline constexpr QLatin1StringView table{"loyalty_settings"};
namespace col {
inline constexpr QLatin1StringView pro_id{"pro_id"};
inline constexpr QLatin1StringView active{"active"};
inline constexpr QLatin1StringView program_type{"program_type"};
inline constexpr QLatin1StringView points_config{"points_config"};
inline constexpr QLatin1StringView visits_required{"visits_required"};
inline constexpr QLatin1StringView multi_session_counting{"multi_session_counting"};
inline constexpr QLatin1StringView default_reward{"default_reward"};
inline constexpr QLatin1StringView rewards{"rewards"};
inline constexpr QLatin1StringView tiers_active{"tiers_active"};
inline constexpr QLatin1StringView tiers{"tiers"};
inline constexpr QLatin1StringView reward_title{"reward_title"};
inline constexpr QLatin1StringView reward_description{"reward_description"};
inline constexpr QLatin1StringView updated_at{"updated_at"};
} // namespace col
namespace program_type {
inline constexpr QLatin1StringView visits{"visits"};
inline constexpr QLatin1StringView points{"points"};
} // namespace program_type
namespace counting {
inline constexpr QLatin1StringView each{"each"};
inline constexpr QLatin1StringView first_only{"first_only"};
inline constexpr QLatin1StringView last_only{"last_only"};
} // namespace counting
// Keys of the reward, points and tier objects held in the JSON columns.
namespace key {
inline constexpr QLatin1StringView type{"type"};
inline constexpr QLatin1StringView discountPercent{"discountPercent"};
inline constexpr QLatin1StringView eligibleServiceIds{"eligibleServiceIds"};
inline constexpr QLatin1StringView serviceName{"serviceName"};
inline constexpr QLatin1StringView servicePrice{"servicePrice"};
inline constexpr QLatin1StringView cycleNumber{"cycleNumber"};
inline constexpr QLatin1StringView pointsCost{"pointsCost"};
inline constexpr QLatin1StringView earnRate{"earnRate"};
inline constexpr QLatin1StringView rewards{"rewards"};
inline constexpr QLatin1StringView threshold{"threshold"};
// A tier: its stable `key`, the `label` clients see, its `threshold` and its `perks`.
inline constexpr QLatin1StringView tierKey{"key"};
inline constexpr QLatin1StringView label{"label"};
inline constexpr QLatin1StringView perks{"perks"};
// The perks of a tier (each optional; `discountPercent` as for rewards).
inline constexpr QLatin1StringView visitsRequired{"visitsRequired"};
inline constexpr QLatin1StringView pointsMultiplier{"pointsMultiplier"};
inline constexpr QLatin1StringView note{"note"};
} // namespace key
namespace reward_type {
inline constexpr QLatin1StringView discount{"discount"};
inline constexpr QLatin1StringView free_service{"free_service"};
} // namespace reward_type
} // namespace loyalty_settings

// A client's figures at the salon; "total" counts every appointment of the pair.
namespace client_history_summary {
inline constexpr QLatin1StringView name{"client_history_summary"};
inline constexpr QLatin1StringView p_client_id{"p_client_id"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView total{"total"};
inline constexpr QLatin1StringView spent{"spent"};
inline constexpr QLatin1StringView forecast{"forecast"};
inline constexpr QLatin1StringView confirmed{"confirmed"};
inline constexpr QLatin1StringView noShows{"noShows"};
inline constexpr QLatin1StringView avgBasket{"avgBasket"};
inline constexpr QLatin1StringView firstVisit{"firstVisit"};
inline constexpr QLatin1StringView lastVisit{"lastVisit"};
} // namespace client_history_summary

// The client's name and birthday: a list whose first row counts.
namespace client_identity {
inline constexpr QLatin1StringView name{"client_identity"};
inline constexpr QLatin1StringView p_client_id{"p_client_id"};
inline constexpr QLatin1StringView full_name{"full_name"};
inline constexpr QLatin1StringView birth_month{"birth_month"};
inline constexpr QLatin1StringView birth_day{"birth_day"};
} // namespace client_identity

// The client's habits at the salon.
namespace client_habits {
inline constexpr QLatin1StringView name{"client_habits"};
inline constexpr QLatin1StringView p_pro_id{"p_pro_id"};
inline constexpr QLatin1StringView p_client_id{"p_client_id"};
inline constexpr QLatin1StringView visits{"visits"};
inline constexpr QLatin1StringView cadenceDays{"cadenceDays"};
inline constexpr QLatin1StringView favoriteDow{"favoriteDow"};
inline constexpr QLatin1StringView favoriteDowCount{"favoriteDowCount"};
inline constexpr QLatin1StringView typicalHour{"typicalHour"};
inline constexpr QLatin1StringView topService{"topService"};
inline constexpr QLatin1StringView topServiceCount{"topServiceCount"};
inline constexpr QLatin1StringView avgSpent{"avgSpent"};
inline constexpr QLatin1StringView noShows{"noShows"};
inline constexpr QLatin1StringView cancellations{"cancellations"};
} // namespace client_habits

} // namespace brisq::shared::tables

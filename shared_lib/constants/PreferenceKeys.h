#pragma once

// Keys of the user's choices in the key-value preferences. Families take a suffix: the
// market id ("geo_regions_ci"), a tab index, or a tour name in lowerCamelCase
// ("coach_seen_calendarShare").
#include <QLatin1StringView>

namespace brisq::shared::prefs {

inline constexpr QLatin1StringView market_id{"market_id"};               // "ci" or "cr"
inline constexpr QLatin1StringView market_confirmed{"market_confirmed"}; // boolean
inline constexpr QLatin1StringView market_locale_dismissed{"market_locale_dismissed"};
inline constexpr QLatin1StringView theme_mode{"theme_mode"};
inline constexpr QLatin1StringView coach_master_done{"coach_master_done"};
inline constexpr QLatin1StringView coach_tab_seen_prefix{"coach_tab_seen_"};
inline constexpr QLatin1StringView coach_seen_prefix{"coach_seen_"};
inline constexpr QLatin1StringView geo_regions_prefix{"geo_regions_"}; // + market id

} // namespace brisq::shared::prefs

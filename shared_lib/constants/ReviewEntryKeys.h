#pragma once

// The keys of a review entry as the review service hands it to screens (the row's columns in
// camelCase, the service's name under "service").
#include <QLatin1StringView>

namespace brisq::shared::review_entry {
inline constexpr QLatin1StringView service{"service"};
inline constexpr QLatin1StringView createdAt{"createdAt"};
} // namespace brisq::shared::review_entry

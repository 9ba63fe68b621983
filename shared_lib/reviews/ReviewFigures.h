#pragma once

// What a period's reviews add up to: how many reviews (every one the page lists), how many of
// them carry a real rating, the mean of those and how they spread over one to five stars, and
// the means of the four detailed ratings. Pure, so the card and the reviews page count alike
// and the rules can be checked on hand-made rows.
//
// A rating is real when it is a number above 0. A review left without a rating (or with 0)
// counts as a review, but in no star and in no mean; a review without a detailed rating leaves
// that category's mean alone.
#include <QMap>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <optional>

namespace brisq::shared::reviews {

// The rating a value holds, when it is a real one (a number above 0).
std::optional<double> realRating(const QVariant &value);

// The star a real rating counts under: rounded to the nearest whole (halves away from zero),
// then brought into 1 to 5.
int starOf(double rating);

struct ReviewStats {
    QMap<int, int> distribution; // star (1-5) → reviews; only stars that occur
    int count = 0;               // reviews, rated or not: the number the page lists
    int rated = 0;               // reviews with a real rating: the stars' and the mean's base
    double average = 0;          // mean of the real ratings (their own values); 0 without any
    bool operator==(const ReviewStats &) const = default;
};

// rows: maps holding the overall rating under `ratingKey`.
ReviewStats reviewStatsOf(const QVariantList &rows, const QString &ratingKey);

// The detailed ratings, in the order the page shows them.
enum Category { Welcome = 0, Cleanliness, Setting, Quality };
inline constexpr int categoryCount = 4;

struct ReviewSummary {
    ReviewStats overall;
    // Mean of each category over the reviews that rated it (0 when none did).
    std::array<double, categoryCount> categories{};
};

// rows: maps holding the overall rating under `ratingKey` and the categories under
// `categoryKeys` (in Category order).
ReviewSummary reviewSummaryOf(const QVariantList &rows, const QString &ratingKey,
                              const std::array<QString, categoryCount> &categoryKeys);

} // namespace brisq::shared::reviews
